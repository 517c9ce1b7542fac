#include "world/GlobalFun.h"

#include <cstdio>

#include "platform/core/Clock.h"

namespace {

float left(const EdgeBox& b) {
    return b.origin.x;
}
float bottom(const EdgeBox& b) {
    return b.origin.y;
}
float right(const EdgeBox& b) {
    return b.size.width;
}
float top(const EdgeBox& b) {
    return b.size.height;
}

}  // namespace

bool GlobalFun::GetIsCollisionRect(const EdgeBox& a, const EdgeBox& b) {
    return !(right(a) < left(b) || left(a) > right(b) || top(a) < bottom(b) || bottom(a) > top(b));
}

bool GlobalFun::GetIsPointAndRectCollis(const EdgeBox& box, int x, int y) {
    float fx = static_cast<float>(x);
    float fy = static_cast<float>(y);
    return !(left(box) > fx || fx > right(box) || bottom(box) > fy || fy > top(box));
}

int64_t GlobalFun::GetmMillisecondNow() {
    return ld::Clock::nowMillis();
}

std::string GlobalFun::GetCurrentDate() {
    ld::Date d = ld::Clock::today();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d%02d%02d", d.year, d.month, d.day);
    return buf;
}

int64_t GlobalFun::MakeLonglong(int lo, int hi) {
    uint64_t v = (static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32) |
                 static_cast<uint64_t>(static_cast<uint32_t>(lo));
    return static_cast<int64_t>(v);
}

int GlobalFun::LoInt(int64_t v) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFULL));
}

int GlobalFun::HiInt(int64_t v) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}
