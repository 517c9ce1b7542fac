#include "run/LocalPlayer.h"

#include "world/RunHooks.h"

ld::RefPtr<LocalPlayer> LocalPlayer::create() {
    ld::RefPtr<LocalPlayer> p(new LocalPlayer);
    return p->init() ? p : nullptr;
}

LocalPlayer::~LocalPlayer() {
    if (defaultLocalPlayer == this) {
        defaultLocalPlayer = nullptr;
    }
    if (RunHooks::boostFlag == &boostFlag) {
        RunHooks::boostFlag = nullptr;
    }
}

bool LocalPlayer::init() {
    defaultLocalPlayer = this;
    RunHooks::boostFlag = &boostFlag;
    return true;
}
