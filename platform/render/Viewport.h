#pragma once

#include <optional>

#include "platform/core/Geometry.h"

namespace ld {

/// Where the design area lands on a target of some pixel size: scaled uniformly so that the
/// whole area shows, centred, with bars on the sides that do not fit.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float scale = 1;

    /// The letterboxed viewport of a design area on a target of the given pixel size.
    [[nodiscard]] static Viewport fit(int targetWidth, int targetHeight, Size design);

    /// Design coordinates (y up) to target pixels (y down).
    [[nodiscard]] AffineTransform designToTarget(Size design) const;

    /// Target pixels to design coordinates; nothing when the point lies in a bar.
    [[nodiscard]] std::optional<Vec2> targetToDesign(float px, float py, Size design) const;
    /// The same, with points in the bars pulled onto the nearest edge of the design area
    /// (a finger that slides into a bar keeps its touch).
    [[nodiscard]] Vec2 targetToDesignClamped(float px, float py, Size design) const;
};

}  // namespace ld
