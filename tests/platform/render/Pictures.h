#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/sprite/Texture.h"

namespace ld::test {

/// A picture painted by a function of (column, row from the top).
inline RefPtr<Texture> paint(int w, int h, const std::function<Color4B(int, int)>& fn) {
    return Texture::createPainted(w, h, fn, "painted");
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
