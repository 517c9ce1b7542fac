#include "run/LocalPlayer.h"

ld::RefPtr<LocalPlayer> LocalPlayer::create() {
    ld::RefPtr<LocalPlayer> p(new LocalPlayer);
    return p->init() ? p : nullptr;
}

LocalPlayer::~LocalPlayer() {
    if (defaultLocalPlayer == this) {
        defaultLocalPlayer = nullptr;
    }
}

bool LocalPlayer::init() {
    defaultLocalPlayer = this;
    return true;
}
