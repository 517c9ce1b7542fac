#include "platform/sdl/OffscreenBackend.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace ld {

std::unique_ptr<OffscreenBackend> OffscreenBackend::create(Backend& inner, int width, int height) {
    auto canvas = OffscreenCanvas::create(width, height);
    if (!canvas) {
        return nullptr;
    }
    return std::unique_ptr<OffscreenBackend>(new OffscreenBackend(inner, std::move(canvas)));
}

void OffscreenBackend::draw(Scene* scene) {
    m_inner.draw(scene);
    m_canvas->drawScene(scene);
    ++m_drawn;
}

bool OffscreenBackend::savePng(const std::string& path) const {
    if (m_drawn == 0) {
        Log::error("no frame was drawn; screenshot " + path + " not written");
        return false;
    }
    return m_canvas->savePng(path);
}

}  // namespace ld
