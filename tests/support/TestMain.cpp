#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/SdlTextRasterizer.h"

// Every test program's main: labels set their text as the game's do.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ld::TextRasterizer::install(std::make_unique<ld::SdlTextRasterizer>());
    int rc = RUN_ALL_TESTS();
    ld::TextRasterizer::install(nullptr);
    return rc;
}
