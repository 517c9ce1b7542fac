#pragma once

class Ground;
class LocalPlayer;

/// How the runner moves, as a player learns it: one frame of its step on foot (running,
/// jumping, falling, gliding), without touching the runner. The autoplay tries its choices
/// on copies of it; a test holds it to the real runner frame by frame.
struct RunnerModel {
    enum Fate { kAlive, kWall, kGap };

    int x = 0;
    int y = 0;
    int vy = 0;
    int change = 0;
    int state = 0;  // the runner's states on foot: 1 run, 2 rise, 3 fall, 6 glide
    int jumps = 0;
    int maxJumps = 2;
    bool glider = false;  // role 2: the last jump may end in a glide
    bool wallProof = false;
    bool mayGlide = false;
    // The runner's collision box about its position, as the runner itself gives it.
    int boxLeft = 0;
    int boxBottom = 0;
    int boxRight = 0;
    int boxTop = 0;

    /// The runner as it stands now.
    [[nodiscard]] static RunnerModel of(const LocalPlayer& runner, int roleId);

    /// One frame with the jump key down or up, as the driver and the runner's step play it.
    Fate step(bool jumpKey, const Ground& ground);

    [[nodiscard]] bool grounded() const { return state == 1; }
    /// The runner's collision box: left, bottom, right, top.
    [[nodiscard]] int left() const { return x + boxLeft; }
    [[nodiscard]] int right() const { return x + boxRight; }
    [[nodiscard]] int bottom() const { return y + boxBottom; }
    [[nodiscard]] int top() const { return y + boxTop; }
    /// Whether the jump key would change anything now.
    [[nodiscard]] bool canPress() const { return jumps < maxJumps || (glider && mayGlide); }

    bool operator==(const RunnerModel&) const = default;
};
