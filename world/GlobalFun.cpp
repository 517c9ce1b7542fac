#include "world/GlobalFun.h"

#include "data/TimeStamp.h"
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
    return TimeStamp::todayText();
}

int64_t GlobalFun::MakeLonglong(int lo, int hi) {
    return TimeStamp::makeLonglong(lo, hi);
}

int GlobalFun::LoInt(int64_t v) {
    return TimeStamp::loInt(v);
}

int GlobalFun::HiInt(int64_t v) {
    return TimeStamp::hiInt(v);
}
