#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Node.h"

namespace ld {
class TMXTiledMap;
}

namespace tool {

/// "--name value" options and "--name" flags after a command's positional arguments. Unknown
/// names, a name without a value and a repeated name are errors.
struct ToolOptions {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::string error;

    static ToolOptions parse(const std::vector<std::string>& args,
                             const std::vector<std::string>& known,
                             const std::vector<std::string>& flags = {});
    [[nodiscard]] bool has(const std::string& name) const { return values.count(name) > 0; }
    [[nodiscard]] std::string get(const std::string& name) const;
    /// The option as a whole number in [min, max]; nothing (and `error` set) otherwise.
    std::optional<int> number(const std::string& name, int fallback, int min, int max);
};

/// Points the engine's file search at --resources when given.
void useResources(const ToolOptions& options);

/// The parallax set a map is shown with in a campaign run: the award map has its own, a
/// level map id / 11 + 1.
[[nodiscard]] int backgroundSetForMap(int id);

/// The parallax set (1, 2, 3 or 101) as it stands once the camera has scrolled to cameraX.
/// Null, with the missing picture in `error`, when a picture cannot be loaded.
ld::RefPtr<ld::Node> buildBackground(int set, int cameraX, std::string& error);
/// Moves the scrolling layers of a background built by buildBackground to where they stand
/// with the camera at cameraX.
void scrollBackground(ld::Node* back, int set, int cameraX);

/// Map `id` with every layer shown, the sky platforms too (a run hides them until a sprint).
ld::RefPtr<ld::TMXTiledMap> loadPreviewMap(int id, std::string& error);

/// The map's enemies and items as a run shows them: kinds 1-4 on the first frame of their
/// animation, kind 5 and the items on their pictures, at map coordinates (the layer moves
/// with the map). False, with what is missing in `error`, when a picture cannot be loaded.
bool addMapObjects(ld::Node* layer, const ld::TMXTiledMap& map, std::string& error);

/// A map on screen: its background, and its tiles and objects in a node that moves with the
/// camera.
struct MapPreview {
    ld::RefPtr<ld::Node> root;  // null when the preview could not be built
    ld::Node* world = nullptr;
    ld::Node* background = nullptr;
    int backgroundSet = 0;
    int maxCameraX = 0;

    /// Puts the camera at x, 0 to maxCameraX.
    void moveCamera(int x);
};

/// Background, tiles and objects of map `id` with the camera at cameraX, which must lie
/// between 0 and the map's width - 800 as a run's camera does.
MapPreview buildMapPreview(int id, int cameraX, std::string& error);

/// Draws root on an offscreen target of the given size (the 800 x 480 design area scaled to
/// fit) and writes it as PNG.
bool saveScreenshot(ld::Node* root, const std::string& path, int width, int height,
                    std::string& error);

}  // namespace tool
