#include "platform/sprite/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace ld {

namespace {

uint64_t nextSerial() {
    static uint64_t made = 0;
    return ++made;
}

}  // namespace

Texture::Texture() : m_serial(nextSerial()) {}

uint8_t* Texture::remake(int width, int height, std::string_view name) {
    m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    m_width = width;
    m_height = height;
    m_name.assign(name);
    m_serial = nextSerial();
    m_backend.reset();
    return m_pixels.data();
}

namespace {

// Pictures beyond this are refused rather than decoded into gigabytes.
constexpr int kMaxSide = 16384;

bool looksLikePngOrJpeg(std::string_view b) {
    static const char png[] = "\x89PNG\r\n\x1a\n";
    return (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) ||
           (b.size() >= 3 && std::memcmp(b.data(), "\xff\xd8\xff", 3) == 0);
}

}  // namespace

Result<RefPtr<Texture>> Texture::decode(std::string_view bytes, const std::string& name) {
    // SDL_image also reads BMP, GIF, TGA and more; the game ships PNG and JPEG only, and
    // TGA has no signature, so anything else is refused before it reaches a decoder.
    if (!looksLikePngOrJpeg(bytes)) {
        return LoadError{name, 0, "not a PNG or JPEG picture"};
    }
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        return LoadError{name, 0, "picture file too large"};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        return LoadError{name, 0, std::string("cannot read picture: ") + SDL_GetError()};
    }
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) {
        return LoadError{name, 0, std::string("broken picture: ") + IMG_GetError()};
    }
    if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > kMaxSide || decoded->h > kMaxSide) {
        SDL_FreeSurface(decoded);
        return LoadError{name, 0, "picture size out of range"};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return LoadError{name, 0, std::string("cannot convert picture: ") + SDL_GetError()};
    }
    RefPtr<Texture> t(new Texture());
    t->m_width = rgba->w;
    t->m_height = rgba->h;
    t->m_name = name;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    t->m_pixels.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            t->m_pixels.data() + row * static_cast<size_t>(y),
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

RefPtr<Texture> Texture::createPainted(int width, int height,
                                       const std::function<Color4B(int x, int y)>& painter,
                                       std::string name) {
    std::vector<uint8_t> px(static_cast<size_t>(width > 0 ? width : 0) *
                            static_cast<size_t>(height > 0 ? height : 0) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color4B c = painter(x, y);
            uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return createWithPixels(width, height, std::move(px), std::move(name));
}

RefPtr<Texture> Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                          std::string name) {
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return nullptr;
    }
    RefPtr<Texture> t(new Texture());
    t->m_width = width;
    t->m_height = height;
    t->m_pixels = std::move(rgba);
    t->m_name = std::move(name);
    return t;
}

Color4B Texture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return Color4B{0, 0, 0, 0};
    }
    const uint8_t* p = m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * 4;
    return Color4B{p[0], p[1], p[2], p[3]};
}

}  // namespace ld
