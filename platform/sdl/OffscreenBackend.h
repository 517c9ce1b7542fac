#pragma once

#include <memory>
#include <string>

#include "platform/app/Backend.h"
#include "platform/sdl/OffscreenCanvas.h"

namespace ld {

/// Puts real drawing into a run without a window: wraps another backend (the headless one)
/// and draws every frame into an offscreen canvas with the software renderer, so the last
/// frame can be saved as a picture.
class OffscreenBackend : public Backend {
public:
    /// Null when the canvas cannot be made (logged).
    static std::unique_ptr<OffscreenBackend> create(Backend& inner, int width = 800,
                                                    int height = 480);

    void pollInput(std::vector<InputEvent>& out) override { m_inner.pollInput(out); }
    void draw(Scene* scene) override;
    float waitNextFrame(double interval) override { return m_inner.waitNextFrame(interval); }

    [[nodiscard]] OffscreenCanvas& canvas() { return *m_canvas; }
    /// Writes the last frame drawn; false (logged) when nothing was drawn or on failure.
    bool savePng(const std::string& path) const;

private:
    OffscreenBackend(Backend& inner, std::unique_ptr<OffscreenCanvas> canvas)
        : m_inner(inner), m_canvas(std::move(canvas)) {}

    Backend& m_inner;
    std::unique_ptr<OffscreenCanvas> m_canvas;
    int64_t m_drawn = 0;
};

}  // namespace ld
