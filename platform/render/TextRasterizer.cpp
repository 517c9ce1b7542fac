#include "platform/render/TextRasterizer.h"

namespace ld {
namespace {

std::unique_ptr<TextRasterizer>& installed() {
    static std::unique_ptr<TextRasterizer> rasterizer;
    return rasterizer;
}

}  // namespace

TextRasterizer* TextRasterizer::current() {
    return installed().get();
}

void TextRasterizer::install(std::unique_ptr<TextRasterizer> rasterizer) {
    installed() = std::move(rasterizer);
}

}  // namespace ld
