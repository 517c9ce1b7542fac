#include "platform/sdl/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>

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
    // The format pictures are uploaded in: SDL's software renderer blits fast only between
    // pictures of this format.
    c->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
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
    c->m_canvas->setTargetSurface(c->m_surface);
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
    uint32_t p = 0;
    std::memcpy(&p, row + x * 4, 4);
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

bool OffscreenCanvas::savePng(const std::string& path) const {
    return writePng(m_surface, path);
}

namespace {

// An SDL stream that keeps what is written in memory.
SDL_RWops* memoryWriter(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        return nullptr;
    }
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    };
    // Only to tell where it stands: the encoder writes straight through.
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto end = static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
        Sint64 to = whence == RW_SEEK_SET ? offset : end + offset;
        return to == end ? end : SDL_SetError("a screenshot is written straight through");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(c->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

bool OffscreenCanvas::writePng(SDL_Surface* surface, const std::string& path) {
    std::string png;
    SDL_RWops* memory = memoryWriter(png);
    if (!memory || IMG_SavePNG_RW(surface, memory, 1) != 0) {
        Log::error("cannot write screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    // Written here rather than by SDL, which does not tell when the last bytes fail (a full
    // disk).
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        Log::error("cannot write screenshot " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace ld
