#include "platform/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace ld {
namespace {

std::unique_ptr<TextRasterizer>& installedRasterizer() {
    static std::unique_ptr<TextRasterizer> rasterizer;
    return rasterizer;
}

float g_pixelScale = 1;

}  // namespace

TextRasterizer* TextRasterizer::current() {
    return installedRasterizer().get();
}

void TextRasterizer::install(std::unique_ptr<TextRasterizer> rasterizer) {
    installedRasterizer() = std::move(rasterizer);
}

float TextRasterizer::pixelScale() {
    return g_pixelScale;
}

void TextRasterizer::setPixelScale(float scale) {
    // A hair's tolerance, so 2.0000001 stays 2.
    g_pixelScale = std::clamp(std::ceil(scale * 4 - 1e-3f) / 4, 1.0f, 4.0f);
}

}  // namespace ld
