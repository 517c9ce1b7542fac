#pragma once

#include <cstdint>

#include "platform/core/Current.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "world/MapObject.h"
#include "world/RunHooks.h"

class GameMap;
class MDAnimation;
class RunEvents;
struct RunEvent;

/// Movement states of the runner.
enum PlayerState {
    kStateRun = 1,
    kStateJump = 2,
    kStateFall = 3,
    kStateLeaveForAward = 4,
    kStateGlide = 6,
    kStateRiseToSprint = 9,
    kStateSprint = 10,
};

/// The runner of a run: runs right at 8 px a frame, jumps two to four times by role, shoots,
/// carries the timed power-ups and counts the distance. It calls nothing above it: what the
/// run must act on goes to the events it reports to, and a revival it needs is asked of the
/// registry (takeRevivalRequest). One exists per run and is published in defaultLocalPlayer
/// while it lives.
class LocalPlayer : public MapObject {
public:
    static constexpr int kSpeed = 8;
    static constexpr int kScreenAnchor = 144;
    static constexpr int kSprintHeight = 360;
    static constexpr int kSprintLow = 336;
    static constexpr int kLeaveHeight = 528;

    /// Valid only while a run scene exists; null otherwise.
    static inline LocalPlayer* defaultLocalPlayer = nullptr;

    static ld::RefPtr<LocalPlayer> create();
    ~LocalPlayer() override;
    /// No longer the run's runner, though something may still hold it.
    void withdraw() { m_published.withdraw(); }
    bool init() override;

    /// The full reset of a new run at (144, 144).
    void initData();
    /// The per-frame step, advance then settle; the registry calls the two itself, taking a
    /// revival the runner asks for after each, while the runner is neither dead nor held.
    void update(float dt) override;
    /// The move of the frame: its state's motion, the run to the right, the camera and the
    /// map following; a map the move shows is stood on at once.
    void advance();
    /// The rest of the frame: the distance, the shadow, the power-ups' timers, a fall.
    void settle();
    /// Where the runner posts what the run acts on; null posts nothing.
    void reportTo(RunEvents* events) { m_events = events; }
    /// Whether the runner has asked to be revived since the last call (the tutorial's death,
    /// role 3's free revival); the request is taken.
    [[nodiscard]] bool takeRevivalRequest();
    [[nodiscard]] bool hasInfiniteBullets() const { return infiniteBullets; }

    void startJump();
    void startGlissade();
    void startMoveDown();
    void setGroundState();
    void startSprint(int kind);
    void startFlight();
    void setInvincible(bool on, int ms);
    void setMagnet(bool on, int ms);
    void startBullet1Attack();
    /// Whether an advanced bullet was free.
    bool startBullet3Attack();
    void startDaoDanAttack();
    void setLocalPlayerDie();
    /// type 1: a map has just been shown; type 2: a revival at (x, y).
    void setRoleMapPoint(int x, int y, int type);
    void statisticsDistance();
    [[nodiscard]] PlayerState getMainActorState() const { return state; }

    void MoveUp();
    void MoveDown();
    void MoveGlissade();
    void MoveFrontn();
    void MovePrepareSprint();
    void MoveSprint();
    void MovePrepareFlight();
    void moveRoleBack();

    /// True from taking a flight item until the award map is shown.
    [[nodiscard]] bool isInFlight() const {
        return sprintKind == 2 || state == kStateLeaveForAward;
    }
    [[nodiscard]] ld::Sprite* getBody() const { return m_body.get(); }
    [[nodiscard]] ld::Sprite* getShadow() const { return m_shadow.get(); }
    [[nodiscard]] ld::Sprite* getShield() const { return m_shield.get(); }
    [[nodiscard]] ld::Sprite* getRunPose() const { return m_runPose.get(); }
    [[nodiscard]] MDAnimation* getSprintEffect() const { return m_sprintEffect.get(); }
    [[nodiscard]] MDAnimation* getRunEffect() const { return m_runEffect.get(); }
    /// The frame animation the body shows: "paobu<role>", "jump", "fangun", "down".
    [[nodiscard]] const char* getBodyAnimation() const { return m_bodyAnimation; }

    static constexpr int kNoReturnMap = -1;

    /// What the run reads of the runner.
    [[nodiscard]] bool isDead() const { return dead; }
    /// Held: the registry skips the runner's step (the tutorial's pauses).
    [[nodiscard]] bool isHeld() const { return held; }
    void hold(bool on) { held = on; }
    [[nodiscard]] bool isStuck() const { return stuck; }
    [[nodiscard]] bool isInvincible() const { return invincible; }
    [[nodiscard]] int getInvincibleEnd() const { return invincibleEnd; }
    [[nodiscard]] bool hasMagnet() const { return magnet; }
    [[nodiscard]] int getMagnetEnd() const { return magnetEnd; }
    /// 0 none, 1 sprint, 2 flight.
    [[nodiscard]] int getSprintKind() const { return sprintKind; }
    [[nodiscard]] int getSprintEnd() const { return sprintEnd; }
    [[nodiscard]] bool isOnAwardMap() const { return awardFlag; }
    /// The award map's end is reached: the flag is cleared and the map to go back to given
    /// (kNoReturnMap when none).
    [[nodiscard]] int leaveAwardMap() {
        awardFlag = false;
        return returnMapId;
    }
    [[nodiscard]] int getReturnMapId() const { return returnMapId; }
    [[nodiscard]] int getJumpCount() const { return jumpCount; }
    [[nodiscard]] int getMaxJumps() const { return maxJumps; }
    [[nodiscard]] int getVerticalSpeed() const { return verticalSpeed; }
    [[nodiscard]] int getSpeedChange() const { return speedChange; }
    /// Role 2 at the top of her last jump.
    [[nodiscard]] bool canGlide() const { return mayGlide; }
    [[nodiscard]] bool isWallProof() const { return wallProof; }
    [[nodiscard]] bool isCountingDistance() const { return counting; }
    [[nodiscard]] int getSavedX() const { return savedX; }
    [[nodiscard]] bool isBoosted() const { return boostFlag; }
    /// As a sprint does: the next map moves reveal the sky platforms.
    void boost() { boostFlag = true; }
    /// Advanced shots use no bullets; read from the store when the runner is made.
    void setInfiniteBullets(bool on) { infiniteBullets = on; }
    /// Stopped by a wall: the camera runs on and pushes the runner off, or the run ends.
    void stopAtWall();

protected:
    LocalPlayer() = default;

private:
    int jumpCount = 0;
    int maxJumps = 2;
    int verticalSpeed = 0;
    int speedChange = 0;
    int speedCap = 0;
    bool mayGlide = false;
    PlayerState state = kStateFall;
    int lockX = 0;
    int distanceMark = 0;
    bool counting = true;
    bool stuck = false;
    bool wallProof = true;
    bool dead = false;
    bool held = false;
    bool infiniteBullets = false;
    int shieldAngle = 0;
    bool invincible = false;
    int invincibleEnd = 0;
    int sprintKind = 0;
    int sprintEnd = 0;
    int bobDirection = 0;
    /// Set by a sprint or a flight; while set, map moves reveal sky platforms. A body probe
    /// that meets solid ground clears it (the map reaches it through RunHooks::boostFlag).
    bool boostFlag = false;
    bool magnet = false;
    int magnetEnd = 0;
    bool awardFlag = false;
    /// The map to go back to after the award map; kNoReturnMap when none (map 0 is the
    /// tutorial's).
    int returnMapId = kNoReturnMap;
    int savedX = 0;
    int savedY = 0;

    void motionReset();
    void playRun();
    void playJump();
    void playRoll();
    void playFall();
    void playBody(const char* key, int frames, float delay, bool forever, bool thenFall);
    void stopBody();
    void endSprintLook();
    void die(bool withSound);
    void shake(int kind, int amplitude, int durationMs);
    void report(const RunEvent& event);
    void followCamera(GameMap* map);
    void arriveIfShown(const GameMap* map, int changesBefore);
    [[nodiscard]] int roleId() const;
    [[nodiscard]] static int now();
    [[nodiscard]] static bool solid(int px, int py, int probe);

    ld::Current<LocalPlayer*> m_published{defaultLocalPlayer};
    ld::Current<bool*> m_boostPublished{RunHooks::boostFlag};
    ld::RefPtr<ld::Sprite> m_body;
    ld::RefPtr<MDAnimation> m_runEffect;
    ld::RefPtr<MDAnimation> m_sprintEffect;
    ld::RefPtr<ld::Sprite> m_shadow;
    ld::RefPtr<ld::Sprite> m_shield;
    ld::RefPtr<ld::Sprite> m_runPose;
    const char* m_bodyAnimation = "";
    RunEvents* m_events = nullptr;
    bool m_revivalAsked = false;
    char m_runKey[16] = "paobu1";
};
