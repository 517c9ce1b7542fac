#pragma once

#include "platform/sprite/Texture.h"

namespace ld {

/// Decodes pictures through SDL_image; needs no window.
class SdlPictureDecoder : public Texture::Decoder {
public:
    bool decode(std::string_view bytes, int& width, int& height, std::vector<uint8_t>& out,
                std::string& error) override;

    /// Installs one unless a decoder is installed already; true when it did, so the caller
    /// that installed it can take it out again.
    static bool installIfNone();
};

}  // namespace ld
