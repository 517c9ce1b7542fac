#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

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
    /// How well it plays: the expert sees the whole run at once and presses on the frame; the
    /// others play as people do (see Tuning).
    enum class Skill { Novice, Average, Expert };
    /// "novice", "average", "expert"; nothing for any other name.
    [[nodiscard]] static std::optional<Skill> skillNamed(std::string_view name);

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
        // A person: knows only what is on screen (`screenOnly`), each new thing there only
        // `reactionFrames` after it came into view; a jump lands `pressSpread` frames early or
        // late (one standard deviation); a share `missedPresses` of the jumps it needs is not
        // pressed, and the key then stays up for `missFrames`.
        bool screenOnly = false;
        int reactionFrames = 0;
        double pressSpread = 0;
        double missedPresses = 0;
        int missFrames = 0;

        [[nodiscard]] static Tuning of(Skill skill);
        [[nodiscard]] bool person() const { return screenOnly || reactionFrames > 0; }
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
    /// What the seen ground and new sights are as a person knows them this frame.
    void perceive(int mapId);
    /// Whether a person who wants the key down (`want`) has it down this frame: a new press lands
    /// early (drawn before, see play()), late, or not at all.
    bool press(bool want);
    /// The next press's offset in frames (negative: early), drawn from the spread.
    [[nodiscard]] int drawOffset() const;
    /// A draw in [0, 1) for this frame and purpose, fixed by the seed.
    [[nodiscard]] double chance(int purpose) const;

    Options m_options;
    GameLogic* m_logic = nullptr;
    int m_frame = 0;
    int m_lastDaoDan = -1000;
    bool m_fingerDown = false;
    ld::Vec2 m_fingerAt;
    // A person's state: the camera's x in the last frames (what of the ground it has seen), the
    // offset of its next press, a late press waiting, a missed one.
    std::array<int, 64> m_cameraAt{};
    int m_seenMap = -1;
    int m_offset = 0;
    int m_lateAt = -1;
    int m_missUntil = -1;
    bool m_jumpDown = false;
    Ground m_ground;
    Outlook m_outlook;
    JumpPlanner m_planner;
    PlayReport m_report;
};
