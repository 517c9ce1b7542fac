#include "run/SysTime.h"

#include "world/GlobalFun.h"

void SysTime::setSysStartTime() {
    s_passTime = 0;
    s_currentTime = 0;
    s_startTime = GlobalFun::GetmMillisecondNow();
}

int32_t SysTime::updateSysTime() {
    auto elapsed = static_cast<uint64_t>(GlobalFun::GetmMillisecondNow() - s_startTime);
    s_passTime = static_cast<int32_t>(static_cast<uint32_t>(elapsed));
    return s_passTime;
}
