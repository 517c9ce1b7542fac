#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Geometry.h"
#include "run/autoplay/Ground.h"
#include "run/autoplay/JumpPlanner.h"
#include "run/autoplay/Outlook.h"
#include "run/autoplay/PlayReport.h"

class CombinationKey;
class GameLogic;
class GameScene;
class LocalPlayer;

/// A player for play-testing (`lantern-dash --autoplay`). Once a frame, while a run is on
/// screen, it looks at what a player sees (the tiles ahead, the enemies, bombs, missiles and
/// the warning sign, its own runner and ammunition) and presses what a player presses: the
/// run's key bits, as the on-screen buttons set them, and the buttons of the windows that
/// open, with a finger of its own through the touch path. It never moves the runner or
/// changes a counter.
///
/// Its choices: shoot whenever a bullet fired now would fell an enemy that nothing else will;
/// jump only when keeping on the ground leaves no way through (JumpPlanner); set off a
/// firecracker when a hit cannot be avoided, or on a crowd while it has firecrackers to spare.
/// The windows: with `declineOffers` it says no to every offer (the revival, the supply, the
/// pause bundle), as a player who buys nothing; otherwise it takes them and plays on.
class Autoplay {
public:
    struct Tuning {
        int crowd = 5;            // enemies standing on screen worth a firecracker
        int pointsCrowd = 3;      // the same while the level wants points
        int eliteCrowd = 2;       // or elites
        int spareDaoDan = 1;      // firecrackers always kept back for a hit
        int daoDanCoolDown = 20;  // frames between two of the autoplay's own firecrackers
        // A player is not a machine: in this share of frames it takes a jump it will need within
        // `eagerWindow` frames already now, and in `idleShots` of them it does not shoot. The
        // seed decides which frames; so different seeds play a level differently.
        double eagerJumps = 0.25;
        int eagerWindow = 6;
        double idleShots = 0.2;
    };
    struct Options {
        bool declineOffers = false;
        int64_t seed = 0;
        Tuning tuning;
    };

    explicit Autoplay(Options options);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// Plays every run of the process from the next frame on (an engine-wide timer).
    static void install(Options options);
    static void uninstall();
    /// The installed one, or null.
    [[nodiscard]] static Autoplay* installed();

    /// One frame: called after the run's own step, so what it presses acts in the next one.
    void tick();

    [[nodiscard]] const PlayReport& report() const { return m_report; }
    [[nodiscard]] const JumpPlanner& planner() const { return m_planner; }
    [[nodiscard]] int frame() const { return m_frame; }

private:
    void startRun(GameLogic* logic);
    void play(GameScene& scene, GameLogic& logic, LocalPlayer& runner, CombinationKey& keys);
    void answerWindow();
    void tapLessonButton();
    void lift();
    /// A draw in [0, 1) for this frame and purpose, fixed by the seed.
    [[nodiscard]] double chance(int purpose) const;

    Options m_options;
    GameLogic* m_logic = nullptr;
    int m_frame = 0;
    int m_lastDaoDan = -1000;
    bool m_fingerDown = false;
    ld::Vec2 m_fingerAt;
    Ground m_ground;
    Outlook m_outlook;
    JumpPlanner m_planner;
    PlayReport m_report;
};
