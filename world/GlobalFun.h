#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Geometry.h"

/// Edge box: an ld::Rect whose four slots carry left, bottom, right, top (not a size).
/// Every collision box of the game is built this way.
using EdgeBox = ld::Rect;

inline EdgeBox makeEdgeBox(float left, float bottom, float right, float top) {
    return EdgeBox(left, bottom, right, top);
}

/// Stateless helpers: overlap tests, the wall clock, the local date, 64-bit splitting.
class GlobalFun {
public:
    GlobalFun() = delete;

    /// Edges are inclusive: boxes that only share an edge or a corner overlap.
    static bool GetIsCollisionRect(const EdgeBox& a, const EdgeBox& b);
    /// Edges are inclusive.
    static bool GetIsPointAndRectCollis(const EdgeBox& box, int x, int y);
    /// Wall-clock milliseconds through the platform clock.
    static int64_t GetmMillisecondNow();
    /// The local date as "%d%02d%02d", e.g. "20270105".
    static std::string GetCurrentDate();

    static int64_t MakeLonglong(int lo, int hi);
    static int LoInt(int64_t v);
    static int HiInt(int64_t v);
};
