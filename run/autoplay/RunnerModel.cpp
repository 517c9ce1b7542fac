#include "run/autoplay/RunnerModel.h"

#include <algorithm>

#include "run/LocalPlayer.h"
#include "run/autoplay/Ground.h"

namespace {

struct ModelJumpStep {
    int speed;
    int slowDown;
};
// First, second, third and fourth jump.
constexpr ModelJumpStep kModelJumps[] = {{13, 1}, {17, 2}, {17, 2}, {13, 1}};
constexpr int kModelTile = 24;
constexpr int kFallCap = 22;

}  // namespace

RunnerModel RunnerModel::of(const LocalPlayer& runner, int roleId) {
    RunnerModel m;
    m.x = runner.mapX;
    m.y = runner.mapY;
    m.vy = runner.getVerticalSpeed();
    m.change = runner.getSpeedChange();
    m.state = runner.getMainActorState();
    m.jumps = runner.getJumpCount();
    m.maxJumps = runner.getMaxJumps();
    m.glider = roleId == 2;
    m.wallProof = runner.isWallProof();
    m.mayGlide = runner.canGlide();
    // An edge box carries left, bottom, right, top in the rectangle's four slots.
    const EdgeBox box = runner.getCollisionOffset();
    m.boxLeft = static_cast<int>(box.origin.x);
    m.boxBottom = static_cast<int>(box.origin.y);
    m.boxRight = static_cast<int>(box.size.width);
    m.boxTop = static_cast<int>(box.size.height);
    return m;
}

RunnerModel::Fate RunnerModel::step(bool jumpKey, const Ground& ground) {
    // The driver reads the key first.
    if (jumpKey) {
        if (glider && mayGlide) {
            state = kStateGlide;
        } else if (jumps < maxJumps) {
            ++jumps;
            vy = kModelJumps[jumps - 1].speed;
            change = kModelJumps[jumps - 1].slowDown;
            state = kStateJump;
        }
    } else if (state != kStateFall && mayGlide) {
        vy = 0;
        state = kStateFall;
    }
    // Then the runner's own step.
    if (state == kStateJump) {
        int v = vy;
        y += v;
        if (v > 0) {
            vy = v - change;
        } else {
            mayGlide = mayGlide || (glider && jumps == maxJumps);
            vy = 0;
            state = kStateFall;
        }
    } else if (state == kStateFall || state == kStateGlide) {
        int before = y;
        if (state == kStateFall) {
            vy = std::min(vy + 2, kFallCap);
            y -= vy;
        } else {
            y -= 4;
            before = y + 4;
        }
        if (ground.solidAt(x + 55, y, Ground::kBody)) {
            y = before - before % kModelTile;
            state = kStateRun;
            mayGlide = false;
            wallProof = false;
            jumps = 0;
            vy = 0;
        }
    }
    int old = x;
    x += LocalPlayer::kSpeed;
    if (!wallProof && (ground.solidAt(old + 58, y + 20, Ground::kForward) ||
                       ground.solidAt(old + 83, y + 65, Ground::kForward))) {
        return kWall;
    }
    if (jumps == 0 && !ground.solidAt(x + 55, y - 5, Ground::kBody)) {
        state = kStateFall;
    }
    return y + 100 < 0 ? kGap : kAlive;
}
