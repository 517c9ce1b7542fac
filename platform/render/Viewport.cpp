#include "platform/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace ld {

Viewport Viewport::fit(int targetWidth, int targetHeight, Size design) {
    Viewport v;
    if (targetWidth <= 0 || targetHeight <= 0 || design.width <= 0 || design.height <= 0) {
        return v;
    }
    v.scale = std::min(targetWidth / design.width, targetHeight / design.height);
    v.width = static_cast<int>(std::lround(design.width * v.scale));
    v.height = static_cast<int>(std::lround(design.height * v.scale));
    v.x = (targetWidth - v.width) / 2;
    v.y = (targetHeight - v.height) / 2;
    return v;
}

AffineTransform Viewport::designToTarget(Size design) const {
    // Scale, then turn y downwards and move into the viewport.
    AffineTransform t;
    t.a = scale;
    t.d = -scale;
    t.tx = static_cast<float>(x);
    t.ty = static_cast<float>(y) + design.height * scale;
    return t;
}

std::optional<Vec2> Viewport::targetToDesign(float px, float py, Size design) const {
    if (width <= 0 || height <= 0 || px < x || py < y || px > x + width || py > y + height) {
        return std::nullopt;
    }
    return targetToDesignClamped(px, py, design);
}

Vec2 Viewport::targetToDesignClamped(float px, float py, Size design) const {
    if (scale <= 0) {
        return {};
    }
    float dx = (px - static_cast<float>(x)) / scale;
    float dy = design.height - (py - static_cast<float>(y)) / scale;
    return {std::clamp(dx, 0.0f, design.width), std::clamp(dy, 0.0f, design.height)};
}

}  // namespace ld
