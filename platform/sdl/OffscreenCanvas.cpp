#include "platform/sdl/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"

namespace ld {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("offscreen canvas: bad size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    std::unique_ptr<OffscreenCanvas> c(new OffscreenCanvas);
    c->m_width = width;
    c->m_height = height;
    c->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!c->m_surface) {
        Log::error(std::string("offscreen canvas: ") + SDL_GetError());
        return nullptr;
    }
    c->m_renderer = SDL_CreateSoftwareRenderer(c->m_surface);
    if (!c->m_renderer) {
        Log::error(std::string("offscreen canvas: ") + SDL_GetError());
        return nullptr;
    }
    c->m_canvas = std::make_unique<SdlCanvas>(c->m_renderer);
    return c;
}

OffscreenCanvas::~OffscreenCanvas() {
    m_canvas.reset();
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_surface) {
        SDL_FreeSurface(m_surface);
    }
}

SdlCanvas::FrameStats OffscreenCanvas::drawScene(Node* root) {
    SdlCanvas::FrameStats stats = m_canvas->drawScene(root, m_width, m_height);
    SDL_RenderPresent(m_renderer);
    return stats;
}

Color4B OffscreenCanvas::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {0, 0, 0, 0};
    }
    const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool OffscreenCanvas::savePng(const std::string& path) const {
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        Log::error("cannot write screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace ld
