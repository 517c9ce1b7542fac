#include "world/ReducedFlashing.h"

#include "data/UserData.h"

namespace ReducedFlashing {

bool isOn() {
    return UserData::getReduceFlashing();
}

uint8_t peakOpacity() {
    return isOn() ? kPeakOpacity : 255;
}

int shakeAmplitude(int amplitude) {
    return isOn() ? amplitude / 4 : amplitude;
}

bool flashes(std::string_view animationName) {
    return animationName == "fireworks1" || animationName == "fireworks2" ||
           animationName == "fireworks3";
}

}  // namespace ReducedFlashing
