#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/sprite/Texture.h"

namespace ld::test {

/// A picture painted by a function of (column, row from the top).
inline RefPtr<Texture> paint(int w, int h, const std::function<Color4B(int, int)>& fn) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color4B c = fn(x, y);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return Texture::createWithPixels(w, h, std::move(px), "painted");
}

inline RefPtr<Texture> solid(int w, int h, Color4B c) {
    return paint(w, h, [c](int, int) { return c; });
}

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

/// Left half red, right half blue, top quarter rows green: tells every flip and turn apart.
inline RefPtr<Texture> marked(int w, int h) {
    return paint(w, h, [w, h](int x, int y) {
        if (y < h / 4) {
            return kGreen;
        }
        return x < w / 2 ? kRed : kBlue;
    });
}

}  // namespace ld::test
