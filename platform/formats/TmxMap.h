#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Result.h"
#include "platform/formats/Value.h"

namespace ld {

/// Flip bits Tiled stores in the top of a tile id.
inline constexpr uint32_t kTmxFlipHorizontal = 0x80000000u;
inline constexpr uint32_t kTmxFlipVertical = 0x40000000u;
inline constexpr uint32_t kTmxFlipDiagonal = 0x20000000u;
inline constexpr uint32_t kTmxFlipMask = kTmxFlipHorizontal | kTmxFlipVertical | kTmxFlipDiagonal;

struct TmxTileset {
    uint32_t firstGid = 1;
    std::string name;
    /// The .tsx path as written in the map; empty for an embedded tileset.
    std::string source;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    Vec2 tileOffset;
    /// The image as written, and the same path resolved against the file that names it.
    std::string image;
    std::string imagePath;
    int imageWidth = 0;
    int imageHeight = 0;
    /// Custom properties by local tile id (only tiles that have some).
    std::map<int, ValueMap> tileProperties;
    /// Per-tile images of an image-collection tileset, resolved paths by local id.
    std::map<int, std::string> tileImages;

    /// The tile's rectangle in the tileset image, origin top left.
    [[nodiscard]] Rect tileRect(int localId) const;
};

/// A tile layer. Ids run row by row from the top row and keep their flip bits.
struct TmxLayer {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1;
    Vec2 offset;
    ValueMap properties;
    std::vector<uint32_t> tiles;

    /// The tile id at (column, row), row 0 at the top, without flip bits; 0 outside.
    [[nodiscard]] uint32_t gidAt(int column, int row) const {
        return rawGidAt(column, row) & ~kTmxFlipMask;
    }
    /// The tile id with its flip bits; 0 outside.
    [[nodiscard]] uint32_t rawGidAt(int column, int row) const {
        if (column < 0 || row < 0 || column >= width || row >= height) {
            return 0;
        }
        return tiles[static_cast<size_t>(row) * width + column];
    }
};

/// An object as written in the file, with y already turned into the game's frame.
struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;
    /// Map pixels; y counts upwards from the bottom of the map to the object's bottom edge.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    /// Tile objects only: the tile id without flip bits, and the flip bits.
    uint32_t gid = 0;
    uint32_t flipBits = 0;
    ValueMap properties;
};

struct TmxObjectGroup {
    std::string name;
    ValueMap properties;
    /// The objects as the game reads them: "id", "name", "type", "x", "y", "width", "height",
    /// "gid" (tile objects), then the custom properties, which win over those keys (the
    /// game's enemy and item codes live in a custom "id").
    std::vector<ValueMap> objects;
    /// The same objects with the file's own fields kept apart from the custom properties.
    std::vector<TmxObject> records;
};

/// A parsed orthogonal Tiled map.
struct TmxMapInfo {
    std::string file;
    /// Where the <map> element starts, for messages about the map as a whole.
    int line = 0;
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    ValueMap properties;
    /// Ordered by first gid.
    std::vector<TmxTileset> tilesets;
    std::vector<TmxLayer> layers;
    std::vector<TmxObjectGroup> objectGroups;

    [[nodiscard]] const TmxLayer* layer(std::string_view name) const;
    [[nodiscard]] const TmxObjectGroup* objectGroup(std::string_view name) const;
    /// The tileset a tile id (flip bits ignored) belongs to; null for 0 or an id below every
    /// tileset.
    [[nodiscard]] const TmxTileset* tilesetForGid(uint32_t gid) const;
    /// The tile's custom properties as a map value; a null value when it has none.
    [[nodiscard]] const Value& propertiesForGid(uint32_t gid) const;

    /// Filled by the parser from the tilesets' tile properties.
    std::unordered_map<uint32_t, Value> gidProperties;
};

class TmxParser {
public:
    /// Returns the text of an external tileset given its resolved path, or an error message.
    using TilesetReader = std::function<Result<std::string>(const std::string& path)>;

    /// Reads a map file; external tilesets are read relative to it.
    [[nodiscard]] static Result<TmxMapInfo> loadFile(const std::string& path);
    /// Parses map text. `path` names the map in errors and anchors relative tileset and image
    /// paths; `readTileset` defaults to reading the file system.
    [[nodiscard]] static Result<TmxMapInfo> parse(std::string_view text, const std::string& path,
                                                  const TilesetReader& readTileset = {});
};

}  // namespace ld
