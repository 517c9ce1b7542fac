#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlTextRasterizer.h"

// Every test program's main: labels set their text and pictures decode as the game's do.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ld::TextRasterizer::install(std::make_unique<ld::SdlTextRasterizer>());
    ld::SdlPictureDecoder::installIfNone();
    int rc = RUN_ALL_TESTS();
    ld::Texture::installDecoder(nullptr);
    ld::TextRasterizer::install(nullptr);
    return rc;
}
