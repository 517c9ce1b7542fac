/*
 * Moves the runner frame by frame and decides when it lands, sticks, sprints, changes map or dies.
 * The start methods mostly set a state and speeds; the next update acts on them. In update,
 * advance runs the state's routine for the height and then moves forward with camera and map, and
 * settle counts distance, places the sprites, ends timed effects and checks for a fall out of the
 * world. When a new map is shown, setRoleMapPoint puts the runner on it. Results leave as posted
 * events, or as a revival request that the owner has to collect.
 */
#include "run/LocalPlayer.h"

#include <algorithm>
#include <cstdio>

#include "data/Role.h"
#include "data/UserData.h"
#include "platform/action/BasicActions.h"
#include "platform/action/Composite.h"
#include "platform/core/Random.h"
#include "run/SysTime.h"
#include "world/CustomMap.h"
#include "world/GameCamera.h"
#include "world/GameMap.h"
#include "world/GameSounds.h"
#include "world/MDAnimation.h"
#include "world/RunEvents.h"
#include "world/RunHooks.h"
#include "world/SkillManage.h"

namespace {

struct JumpStep {
    int speed;
    int slowDown;
};
// Indexed by the jump's number less one. {13, 1} climbs 13 + 12 + ... + 1 = 91. {17, 2} climbs 17
// + 15 + ... + 1 = 81 and loses 1 in its last frame at speed -1, so 80.
constexpr JumpStep kJumps[] = {{13, 1}, {17, 2}, {17, 2}, {13, 1}};

constexpr const char* kMusicRun = "sounds/backmainMenu.mp3";
constexpr const char* kMusicFly = "sounds/roleFly.mp3";

// Plain functions, so that the destructor can compare the hooks with them. They look up the
// current runner at each call and answer 0 or false when there is none.
int sprintSpeedHook() {
    return LocalPlayer::defaultLocalPlayer ? LocalPlayer::defaultLocalPlayer->getSprintKind() : 0;
}

bool holdsMapChainHook() {
    const LocalPlayer* p = LocalPlayer::defaultLocalPlayer;
    return p && (p->isInFlight() || p->isStuck());
}

void playSound(const char* file) {
    GameSounds::getInstance()->playEffectSound(file, false);
}

void playMusic(const std::string& file) {
    GameSounds::getInstance()->playGameBackgroundMusic(file, true);
}

// Made once: a sprint starts and ends the flight music often.
const std::string& runMusic() {
    static const std::string name = kMusicRun;
    return name;
}

const std::string& flyMusic() {
    static const std::string name = kMusicFly;
    return name;
}

}  // namespace

ld::RefPtr<LocalPlayer> LocalPlayer::create() {
    ld::RefPtr<LocalPlayer> p(new LocalPlayer);
    return p->init() ? p : nullptr;
}

LocalPlayer::~LocalPlayer() {
    if (m_shadow) {
        // The shadow was added to the map, not to the runner, so it would stay behind there.
        m_shadow->removeFromParent();
    }
    withdraw();
    // After the withdrawal another runner may be the published one; the hooks then serve it and
    // must stay. They are also left alone if something else has been set in their place.
    if (!defaultLocalPlayer) {
        if (RunHooks::runnerSprintKind == sprintSpeedHook) {
            RunHooks::runnerSprintKind = nullptr;
        }
        if (RunHooks::runnerHoldsMapChain == holdsMapChainHook) {
            RunHooks::runnerHoldsMapChain = nullptr;
        }
    }
    m_boostPublished.withdraw();
}

int LocalPlayer::now() {
    return SysTime::getCurretnTime();
}

int LocalPlayer::roleId() const {
    return Role::getInstance()->getRoleId();
}

// Takes map pixels and asks about the tile under them; without a map nothing is solid. The
// division truncates towards zero, so a point just below height 0 still asks about row 0.
bool LocalPlayer::solid(int px, int py, int probe) {
    GameMap* map = GameMap::DefaultInstance;
    return map && map->isCollision(px / CustomMap::kTileSize, py / CustomMap::kTileSize, probe);
}

void LocalPlayer::report(const RunEvent& event) {
    if (m_events) {
        m_events->post(event);
    }
}

void LocalPlayer::shake(int kind, int amplitude, int durationMs) {
    report({RunEvent::Kind::MapShake, kind, amplitude, durationMs});
}

// Reading the request clears it, so one request leads to one revival.
bool LocalPlayer::takeRevivalRequest() {
    bool asked = m_revivalAsked;
    m_revivalAsked = false;
    return asked;
}

void LocalPlayer::followCamera(GameMap* map) {
    if (!map) {
        return;
    }
    // Read before the move, because moveMap itself may bring up another map.
    int changes = map->getChangeCount();
    map->moveMap(GameCamera::getInstance()->getX(), 0);
    arriveIfShown(map, changes);
}

void LocalPlayer::arriveIfShown(const GameMap* map, int changesBefore) {
    // A map this move has shown: the runner stands on it before moving on there.
    if (map->getChangeCount() != changesBefore) {
        setRoleMapPoint(kScreenAnchor, mapY, 1);
    }
}

bool LocalPlayer::init() {
    if (!MapObject::init()) {
        return false;
    }
    m_published.publish(this);
    m_boostPublished.publish(&boostFlag);
    RunHooks::runnerSprintKind = sprintSpeedHook;
    RunHooks::runnerHoldsMapChain = holdsMapChainHook;
    int role = roleId();
    std::snprintf(m_runKey, sizeof m_runKey, "paobu%d", role);

    setAnchorPoint({0, 0});
    m_body = ld::Sprite::create();
    m_body->setAnchorPoint({0, 0});
    m_body->setPosition(0, 0);
    addChild(m_body.get());
    // Built once into the cache; the fall is left showing until the reset starts the run.
    playJump();
    playRoll();
    playFall();

    // The shield is made here but attached by setInvincible. An empty sprite stands in for a
    // missing picture, so the later code always has a node to turn and attach.
    m_shield = ld::Sprite::create("effect/shield_1.png");
    if (!m_shield) {
        m_shield = ld::Sprite::create();
    }
    m_shield->setAnchorPoint({0.5f, 0.5f});
    m_shield->setPosition(50, 46);

    m_shadow = ld::Sprite::create("skill/roleBack.png");
    if (!m_shadow) {
        m_shadow = ld::Sprite::create();
    }
    m_shadow->setAnchorPoint({0.5f, 0.5f});
    if (GameMap::DefaultInstance) {
        GameMap::DefaultInstance->addMapObject(m_shadow.get());
    }

    // A still picture that replaces the animated body during a sprint.
    char pose[32];
    std::snprintf(pose, sizeof pose, "paobu%d_4.png", role);
    m_runPose = ld::Sprite::createWithSpriteFrameName(pose);
    if (!m_runPose) {
        m_runPose = ld::Sprite::create();
    }
    m_runPose->setAnchorPoint({0, 0});
    m_runPose->setPosition(0, 10);

    infiniteBullets = UserData::getIsInfiniteBullet();
    // Ends in playRun, so the body sprite and the run key must be ready by now.
    initData();

    // Must not exceed the four entries of kJumps, which startJump indexes by the jump count.
    maxJumps = role == 3 ? 4 : role == 2 ? 3 : 2;
    setCollisionOffset(30, 0, 65, 70);

    char effect[32];
    std::snprintf(effect, sizeof effect, "paobuEffect%d", role);
    m_runEffect = MDAnimation::create(effect, 5, 0.05f, true, 1);
    if (m_runEffect) {
        if (role == 1) {
            m_runEffect->setPosition(0, 10);
        } else {
            m_runEffect->setPosition(-45, 60);
        }
        addChild(m_runEffect.get());
        m_runEffect->play();
    }
    return true;
}

void LocalPlayer::initData() {
    jumpCount = 0;
    distanceMark = 0;
    boostFlag = false;
    setMapXY(kScreenAnchor, kScreenAnchor);
    savedX = 0;
    savedY = 0;
    counting = true;
    awardFlag = false;
    returnMapId = kNoReturnMap;
    motionReset();
    playRun();
}

// Brings the runner back to a plain fall from wherever it stands, without shield, magnet or
// sprint. Position, jump count and distance are left to the caller; the jump count goes back to 0
// on landing.
void LocalPlayer::motionReset() {
    verticalSpeed = 0;
    speedChange = 5;
    speedCap = 30;
    state = kStateFall;
    held = false;
    shieldAngle = 0;
    setInvincible(false, 0);
    stuck = false;
    // Walls do not stop the runner until its first landing, where setGroundState clears this. A
    // placement beside a wall therefore does not stick at once.
    wallProof = true;
    dead = false;
    sprintKind = 0;
    sprintEnd = 0;
    bobDirection = 0;
    setMagnet(false, 0);
    mayGlide = false;
    endSprintLook();
}

// May be called when no sprint is on. The still pose is detached without clean-up because the next
// sprint uses it again.
void LocalPlayer::endSprintLook() {
    if (m_sprintEffect) {
        m_sprintEffect->over();
        m_sprintEffect = nullptr;
    }
    if (m_runPose && m_runPose->getParent()) {
        m_runPose->removeFromParent(false);
    }
    if (m_body) {
        m_body->setVisible(true);
    }
}

void LocalPlayer::stopBody() {
    if (m_body) {
        m_body->stopAllActions();
    }
}

void LocalPlayer::playBody(const char* key, int frames, float delay, bool forever, bool thenFall) {
    // Also cancels a roll's pending callback; otherwise a runner that lands in mid-roll would run
    // for a moment and then be switched to the fall pictures.
    stopBody();
    m_bodyAnimation = key;
    auto animation = frameAnimation(key, frames, delay, true);
    auto animate = animateFrames(m_body.get(), animation);
    if (!animate) {
        return;
    }
    if (forever) {
        m_body->runAction(ld::RepeatForever::create(animate).get());
    } else if (thenFall) {
        m_body->runAction(
            ld::Sequence::create({animate, ld::CallFunc::create([this] { playFall(); })}).get());
    } else {
        m_body->runAction(animate.get());
    }
}

void LocalPlayer::playRun() {
    playBody(m_runKey, 10, 1.0f / 24, true, false);
}

void LocalPlayer::playJump() {
    playBody("jump", 5, 1.0f / 24, false, false);
}

void LocalPlayer::playRoll() {
    playBody("fangun", 5, 1.0f / 18, false, true);
}

void LocalPlayer::playFall() {
    playBody("down", 3, 0.048f, false, false);
}

void LocalPlayer::update(float /*dt*/) {
    advance();
    settle();
}

void LocalPlayer::advance() {
    switch (state) {
        case kStateJump:
            MoveUp();
            break;
        case kStateFall:
            MoveDown();
            break;
        case kStateLeaveForAward:
            MovePrepareFlight();
            break;
        case kStateGlide:
            MoveGlissade();
            break;
        case kStateRiseToSprint:
            MovePrepareSprint();
            break;
        case kStateSprint:
            MoveSprint();
            break;
        // Running on the ground needs no routine for the height; MoveFrontn notices when the
        // ground ends.
        default:
            break;
    }
    // A placement inside the routine (the award map) has already set the camera.
    GameCamera* camera = GameCamera::getInstance();
    GameMap* map = GameMap::DefaultInstance;
    if (stuck) {
        // The runner's own x stays at the wall while lockX carries the camera on at running speed,
        // so it drifts towards the left edge.
        lockX += kSpeed;
        camera->moveCamera(lockX, mapY);
        followCamera(map);
        // Within the last screen nothing pushes the runner off, so the wall is the end.
        bool pushedOff = camera->mapToScreenX(mapX) + 60 < 0 || !camera->scrolling;
        // A screen x of -60 still holds, -61 counts as pushed off. If Role grants a resurgence, a
        // revival is requested in place of the death. Unless the runner has been moved by the next
        // update, Role is asked again.
        if (!dead && pushedOff) {
            if (Role::getInstance()->useRole3Resurgence()) {
                m_revivalAsked = true;
            } else {
                die(false);
            }
        }
    } else {
        // A sprint covers three times the ground in single steps, so the camera and a change of
        // map are handled after each. The number is fixed before the loop, even if a step changes
        // the state.
        int steps = state == kStateSprint ? 3 : 1;
        for (int i = 0; i < steps; ++i) {
            MoveFrontn();
            if (camera->mapToScreenX(mapX) >= kScreenAnchor) {
                camera->moveCamera(mapX, mapY);
            }
            // After the camera: the tiles are drawn where the runner is seen this frame.
            followCamera(map);
        }
    }
}

void LocalPlayer::settle() {
    statisticsDistance();
    move();
    moveRoleBack();
    if (invincible) {
        // In the tutorial the end time is ignored and the shield keeps turning.
        if (!Role::getInstance()->playsTutorial() && now() > invincibleEnd) {
            setInvincible(false, 0);
        } else {
            shieldAngle = (shieldAngle + 2) % 360;
            m_shield->setRotation(static_cast<float>(shieldAngle));
        }
    }
    if (magnet && now() > magnetEnd) {
        setMagnet(false, 0);
    }
    // Falling out of the world counts from a height of -101. Unlike being pushed off at a wall,
    // this death has a voice.
    if (!dead && mapY + 100 < 0) {
        if (Role::getInstance()->useRole3Resurgence()) {
            m_revivalAsked = true;
        } else {
            setLocalPlayerDie();
        }
    }
}

// Only the jump count is checked, so the caller decides whether a jump fits the present state. The
// first jump plays the jump pictures, further ones the roll.
void LocalPlayer::startJump() {
    if (jumpCount >= maxJumps) {
        jumpCount = maxJumps;
        return;
    }
    ++jumpCount;
    const JumpStep& step = kJumps[jumpCount - 1];
    speedCap = step.speed;
    speedChange = step.slowDown;
    verticalSpeed = step.speed;
    if (roleId() == 1 && m_runEffect) {
        m_runEffect->stop();
    }
    state = kStateJump;
    if (jumpCount == 1) {
        playJump();
    } else {
        playRoll();
    }
    playSound("sounds/roleJump.mp3");
}

// Trades the accelerating fall for the steady one of MoveGlissade. The permission, mayGlide, is
// not checked here.
void LocalPlayer::startGlissade() {
    state = kStateGlide;
}

// Breaks off a rise or a glide; the fall begins again from speed 0.
void LocalPlayer::startMoveDown() {
    verticalSpeed = 0;
    state = kStateFall;
    playFall();
}

void LocalPlayer::setGroundState() {
    playRun();
    state = kStateRun;
    mayGlide = false;
    // From this landing on walls stop the runner.
    wallProof = false;
    jumpCount = 0;
    verticalSpeed = 0;
    if (roleId() == 1 && m_runEffect) {
        m_runEffect->play();
    }
}

void LocalPlayer::MoveUp() {
    int v = verticalSpeed;
    mapY += v;
    if (v > 0) {
        verticalSpeed = v - speedChange;
        return;
    }
    // Role 2 may glide once the top of its last jump is reached, and until it lands.
    if (roleId() == 2 && jumpCount == maxJumps) {
        mayGlide = true;
    }
    verticalSpeed = 0;
    state = kStateFall;
    playFall();
}

void LocalPlayer::MoveDown() {
    int before = mapY;
    // Capped at 22, so that with tiles of 48 one frame's drop cannot pass over a whole solid row.
    verticalSpeed = std::min(verticalSpeed + 2, 22);
    mapY -= verticalSpeed;
    if (!solid(mapX + 55, mapY, kProbeBody)) {
        return;
    }
    // Snaps to the tile edge at or below the height before this step. With tiles of 48, a drop
    // from 100 to 86 into a solid tile lands on 96.
    mapY = before - before % CustomMap::kTileSize;
    if (boostFlag) {
        shake(2, 2, 200);
    }
    setGroundState();
}

void LocalPlayer::MoveGlissade() {
    mapY -= 4;
    if (!solid(mapX + 55, mapY, kProbeBody)) {
        return;
    }
    int top = mapY + 4;
    mapY = top - top % CustomMap::kTileSize;
    setGroundState();
}

void LocalPlayer::MoveFrontn() {
    int old = mapX;
    mapX += kSpeed;
    // No walls and no ground while sprinting, including the rise to it. MoveSprint clears
    // sprintKind before the climb to the award map, so that state is asked for separately.
    if (sprintKind > 0 || state == kStateLeaveForAward) {
        return;
    }
    if (!wallProof &&
        (solid(old + 58, mapY + 20, kProbeForward) || solid(old + 83, mapY + 65, kProbeForward))) {
        stopAtWall();
        return;
    }
    // The runner has walked off an edge. The jump count stays 0, so the full number of jumps is
    // still available in the air.
    if (jumpCount == 0 && !solid(mapX + 55, mapY - 5, kProbeBody)) {
        state = kStateFall;
    }
}

void LocalPlayer::stopAtWall() {
    stuck = true;
    wallProof = false;
    // The camera's own x starts at the runner's; advance moves it on from here.
    lockX = mapX;
    shake(1, 5, 500);
}

void LocalPlayer::MovePrepareSprint() {
    mapY += verticalSpeed;
    if (mapY < kSprintHeight) {
        // From 4 the speed goes 8, 12, up to 28 and then stays at 32, since the cap is applied
        // before the change is added.
        verticalSpeed = std::min(verticalSpeed, speedCap) + speedChange;
        return;
    }
    mapY = kSprintHeight;
    state = kStateSprint;
    // Kind 2 lasts one second. Kind 1 lasts five seconds plus the role's bonus share of five more:
    // a bonus of 0.5 gives 7500 ms. The time starts here, at the top, not when the sprint was
    // asked for.
    int d = 0;
    if (sprintKind == 2) {
        d = 1000;
    } else if (sprintKind == 1) {
        d = static_cast<int>(5000 * Role::getInstance()->getSprintTimeBonus() + 5000);
    }
    sprintEnd = now() + d;
    bobDirection = 1;
    setMagnet(true, d);
    stopBody();
    m_body->setVisible(false);
    if (m_runPose->getParent()) {
        m_runPose->removeFromParent(false);
    }
    addChild(m_runPose.get());
    if (m_sprintEffect) {
        m_sprintEffect->over();
    }
    m_sprintEffect = MDAnimation::create("sprint", 5, 0.048f, true, 1);
    if (m_sprintEffect) {
        m_sprintEffect->setPosition(7, 45);
        addChild(m_sprintEffect.get());
        m_sprintEffect->play();
    }
    playMusic(flyMusic());
}

void LocalPlayer::MoveSprint() {
    if (now() < sprintEnd) {
        // Bobs by 2 a frame between the two sprint heights.
        if (bobDirection == 2) {
            mapY -= 2;
            if (mapY <= kSprintLow) {
                mapY = kSprintLow;
                bobDirection = 1;
            }
        } else {
            mapY += 2;
            if (mapY >= kSprintHeight) {
                mapY = kSprintHeight;
                bobDirection = 2;
            }
        }
        boostFlag = true;
        return;
    }
    // A flight goes on climbing and keeps its music; a plain sprint drops back into the run. The
    // kind is cleared only after this choice has been made.
    if (sprintKind == 2) {
        state = kStateLeaveForAward;
    } else {
        state = kStateFall;
        sprintEnd = 0;
        playMusic(runMusic());
    }
    sprintKind = 0;
    endSprintLook();
}

void LocalPlayer::MovePrepareFlight() {
    mapY += 12;
    if (mapY < kLeaveHeight) {
        return;
    }
    setInvincible(false, 0);
    setMagnet(false, 0);
    if (GameMap* map = GameMap::DefaultInstance) {
        int changes = map->getChangeCount();
        // Showing the award map lets setRoleMapPoint reset the motion and so end this state. If no
        // new map was shown, the state stays and the next frame tries again.
        map->chanageGameMap(CustomMap::kAwardMapId, map->getMapId());
        arriveIfShown(map, changes);
    }
}

void LocalPlayer::statisticsDistance() {
    if (!counting || mapX <= savedX) {
        return;
    }
    int t = mapX / CustomMap::kTileSize;
    // Two tiles make one unit of distance and 10 points: with the mark at 10, column 11 gives
    // nothing and column 12 counts. The mark then moves to the current column.
    if (t - distanceMark < 2) {
        return;
    }
    Role* role = Role::getInstance();
    role->setScore(role->getScore() + 10);
    role->setDistance(role->getDistance() + 1);
    distanceMark = t;
    report({RunEvent::Kind::DistanceGained});
    if (role->getDistance() % 200 == 0) {
        static constexpr const char* kCheers[] = {"sounds/2/01007.mp3", "sounds/2/01008.mp3",
                                                  "sounds/2/01009.mp3"};
        playSound(kCheers[ld::Random::below(3)]);
    }
}

void LocalPlayer::moveRoleBack() {
    if (!m_shadow) {
        return;
    }
    GameCamera* camera = GameCamera::getInstance();
    m_shadow->setPositionX(static_cast<float>(camera->mapToScreenX(mapX) + 40));
    int column = (mapX + 50) / CustomMap::kTileSize;
    GameMap* map = GameMap::DefaultInstance;
    // Looks down from the feet for the first ground tile and lays the shadow on its top. The
    // shadow shrinks with height: top 96 under a runner at 192 gives 0.5. Over a gap, or with the
    // runner below 0, it is hidden.
    for (int probeY = mapY; map && probeY >= 0; probeY -= CustomMap::kTileSize) {
        int row = probeY / CustomMap::kTileSize;
        if (map->isCollision(column, row, kProbeGround)) {
            int top = row * CustomMap::kTileSize + CustomMap::kTileSize;
            m_shadow->setVisible(true);
            m_shadow->setPositionY(static_cast<float>(top));
            // Standing on the ground (or below it) is full size.
            float scale = mapY <= 0
                              ? 1.0f
                              : std::min(1.0f, static_cast<float>(top) / static_cast<float>(mapY));
            m_shadow->setScale(scale);
            return;
        }
    }
    m_shadow->setVisible(false);
}

void LocalPlayer::startSprint(int kind) {
    // A second sprint during the first sets a new end counted from now; what was left is not
    // added. If the runner is still rising, MovePrepareSprint sets the end again at the top.
    if (sprintKind == 1 && kind == 1) {
        int end =
            static_cast<int>((now() + 5000) + 5000 * Role::getInstance()->getSprintTimeBonus());
        sprintEnd = end;
        // The sprint's magnet lasts as long as the sprint.
        if (magnet) {
            magnetEnd = end;
        }
        return;
    }
    boostFlag = true;
    sprintKind = kind;
    verticalSpeed = 4;
    speedChange = 4;
    speedCap = 28;
    state = kStateRiseToSprint;
    // The shield's seven seconds count from here, the sprint's time from the top of the rise.
    setInvincible(true, 7000);
}

void LocalPlayer::startFlight() {
    boostFlag = true;
    sprintKind = 2;
    verticalSpeed = 4;
    speedChange = 4;
    speedCap = 28;
    state = kStateRiseToSprint;
    setInvincible(true, 7000);
    GameMap* map = GameMap::DefaultInstance;
    if (map) {
        map->startConvertBack(1, 1600.0f);
    }
    // Map and place are kept so that setRoleMapPoint can put the runner back when this map is
    // shown again.
    returnMapId = map ? map->getMapId() : kNoReturnMap;
    savedX = mapX;
    savedY = mapY;
}

void LocalPlayer::setInvincible(bool on, int ms) {
    if (!on) {
        invincible = false;
        invincibleEnd = 0;
        if (m_shield && m_shield->getParent()) {
            m_shield->removeFromParent(false);
        }
        return;
    }
    if (!invincible) {
        shieldAngle = 0;
        invincible = true;
        if (m_shield && !m_shield->getParent()) {
            addChild(m_shield.get());
        }
    }
    // The end is replaced, not extended: 5000 ms granted while 6000 are left shortens the shield.
    // The picture and its angle carry on unchanged.
    invincibleEnd = now() + ms;
}

void LocalPlayer::setMagnet(bool on, int ms) {
    magnet = on;
    magnetEnd = on ? now() + ms : 0;
}

void LocalPlayer::startBullet1Attack() {
    if (SkillManage::getInstance()->fireCommomBullet(mapX + 80, mapY + 40)) {
        playSound("sounds/rolebullet.mp3");
    }
}

bool LocalPlayer::startBullet3Attack() {
    return SkillManage::getInstance()->fireAdvancedBullet(mapX + 80, mapY + 40);
}

// Plays the sound and launches nothing itself.
void LocalPlayer::startDaoDanAttack() {
    playSound("sounds/roleDaoDan.mp3");
}

void LocalPlayer::setLocalPlayerDie() {
    die(true);
}

void LocalPlayer::die(bool withSound) {
    // dead stays set until motionReset, so a second call neither shakes nor reports again.
    if (dead) {
        return;
    }
    stopBody();
    dead = true;
    shake(1, 5, 500);
    if (withSound) {
        playSound(roleId() == 2 ? "sounds/femaleDie.mp3" : "sounds/maleDie.mp3");
    }
    // The tutorial has no death window to come back from: it revives at once.
    if (Role::getInstance()->playsTutorial()) {
        m_revivalAsked = true;
        return;
    }
    report({RunEvent::Kind::RunnerDied});
}

// Type 1 places the runner on a map that has just been shown, type 2 brings it back to life at x,
// y with a sprint. For type 1 the way back from a flight is tested first and ignores x and y in
// favour of the saved place.
void LocalPlayer::setRoleMapPoint(int x, int y, int type) {
    GameMap* map = GameMap::DefaultInstance;
    int shownId = map ? map->getMapId() : 0;
    Role* role = Role::getInstance();
    if (type == 1) {
        if (returnMapId != kNoReturnMap && returnMapId == shownId) {
            setMapXY(savedX, savedY);
            savedX = 0;
            savedY = 0;
            returnMapId = kNoReturnMap;
            counting = true;
            motionReset();
            playRun();
            playMusic(runMusic());
        } else if (shownId == CustomMap::kAwardMapId) {
            setMapXY(kScreenAnchor, kScreenAnchor);
            // Distance run on the award map does not count; the return to the former map switches
            // counting on again.
            counting = false;
            motionReset();
            playRun();
            awardFlag = true;
            UserData::saveToDayInToAwardLevelCount(
                UserData::addCounter(UserData::getToDayInToAwardLevelCount(), 1));
        } else if (role->gameMode == 1) {
            // The motion is not reset here, so a jump or a sprint goes on across the change of
            // map.
            setMapXY(kScreenAnchor, kScreenAnchor);
        } else if (role->gameMode == 2) {
            setMapXY(x, y);
            savedX = 0;
            savedY = 0;
        }
    } else if (type == 2) {
        // A flight that does not reach the award map leaves nothing to come back to.
        if (isInFlight()) {
            returnMapId = kNoReturnMap;
        }
        counting = true;
        // Must come before startSprint: with sprintKind still 1 that call would merely prolong the
        // old sprint.
        motionReset();
        // The place of death is kept as the limit for counting. Revived at x 900 after dying at
        // 1200, the runner gains no distance until it is past 1200.
        savedX = mapX;
        savedY = mapY;
        setMapXY(x, y);
        playRun();
        startSprint(1);
    }
    GameCamera* camera = GameCamera::getInstance();
    camera->reset();
    camera->moveCamera(mapX, mapY);
    move();
    if (m_shadow) {
        m_shadow->setPosition(50, static_cast<float>(y - 20));
    }
    // A mark left from further along would hold back the count until the runner had passed it
    // again.
    distanceMark = camera->getX() / 48;
    statisticsDistance();
    if (map) {
        // Calls moveMap directly, because followCamera could lead back into this method.
        map->moveMap(camera->getX(), 0);
    }
}
