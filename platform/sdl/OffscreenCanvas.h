#pragma once

#include <memory>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/sdl/SdlCanvas.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace ld {

class Node;

/// Draws into memory with SDL's software renderer: needs no display, so headless runs and
/// tests can draw real frames and look at or save their pixels.
class OffscreenCanvas {
public:
    /// A target of the given pixel size (800 × 480 shows the design area without bars).
    /// Null, with the reason logged, when SDL cannot make one.
    static std::unique_ptr<OffscreenCanvas> create(int width = 800, int height = 480);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    SdlCanvas::FrameStats drawScene(Node* root);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    /// The pixel at column x, row y from the top; transparent black outside.
    [[nodiscard]] Color4B pixelAt(int x, int y) const;
    /// Writes the last frame as PNG; false, with the file named in the log, on failure.
    [[nodiscard]] bool savePng(const std::string& path) const;
    /// Writes a surface as PNG; false, with the file named in the log, when it cannot be
    /// encoded or any of it does not reach the file.
    [[nodiscard]] static bool writePng(SDL_Surface* surface, const std::string& path);

    [[nodiscard]] SdlCanvas& canvas() { return *m_canvas; }

private:
    OffscreenCanvas() = default;

    int m_width = 0;
    int m_height = 0;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlCanvas> m_canvas;
};

}  // namespace ld
