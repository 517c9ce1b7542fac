#include "platform/sdl/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace ld {

bool SdlPictureDecoder::decode(std::string_view bytes, int& width, int& height,
                               std::vector<uint8_t>& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = std::string("cannot read picture: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) {
        error = std::string("broken picture: ") + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = std::string("cannot convert picture: ") + SDL_GetError();
        return false;
    }
    width = rgba->w;
    height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    out.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            out.data() + row * static_cast<size_t>(y),
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool SdlPictureDecoder::installIfNone() {
    if (Texture::decoder()) {
        return false;
    }
    Texture::installDecoder(std::make_unique<SdlPictureDecoder>());
    return true;
}

}  // namespace ld
