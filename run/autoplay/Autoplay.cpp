#include "run/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "data/Role.h"
#include "data/StdRecords.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"
#include "run/CombinationKey.h"
#include "run/GameLogic.h"
#include "run/GameScene.h"
#include "run/LocalPlayer.h"
#include "run/SysTime.h"
#include "run/VirKeyLayer.h"
#include "ui/OpenWindows.h"
#include "ui/SystemMessageWin.h"
#include "world/CustomMap.h"
#include "world/GameCamera.h"
#include "world/GameMap.h"

namespace {

constexpr const char* kTimerKey = "autoplay";
// A finger of its own, so that it never meets a touch of the player's.
constexpr int kFinger = 0x41555450;

std::unique_ptr<Autoplay>& slot() {
    static std::unique_ptr<Autoplay> instance;
    return instance;
}

// The buttons that say no, or yes, to an offer, in order of preference.
constexpr std::string_view kDecline[] = {"no", "close", "ok", "continue"};
constexpr std::string_view kAccept[] = {"yes", "buy", "ok", "continue", "close"};

// Whether the level still asks for more of a target kind (2 score, 3 kills, 4 elite kills).
bool pending(const GameLogic& logic, const Role& role, int kind) {
    const StdLevel* level = logic.getCurrentLevel();
    if (!level || role.targetReached) {
        return false;
    }
    const int have = kind == 2 ? role.getScore() : kind == 3 ? role.killCount : role.eliteKillCount;
    const int pairs[3][2] = {{level->targetType, level->targetCount},
                             {level->targetType2, level->targetCount2},
                             {level->targetType3, level->targetCount3}};
    for (const auto& [type, count] : pairs) {
        if (type == kind && have < count) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<Autoplay::Skill> Autoplay::skillNamed(std::string_view name) {
    if (name == "novice") {
        return Skill::Novice;
    }
    if (name == "average") {
        return Skill::Average;
    }
    if (name == "expert") {
        return Skill::Expert;
    }
    return std::nullopt;
}

Autoplay::Tuning Autoplay::Tuning::of(Skill skill) {
    // The figures and where they come from: docs/playtest.md, "The players".
    Tuning t;
    switch (skill) {
        case Skill::Expert:
            break;
        case Skill::Average:
            t.screenOnly = true;
            t.reactionFrames = 8;  // 250 ms
            t.pressSpread = 1.3;   // 40 ms
            t.missedPresses = 0.02;
            t.missFrames = 4;
            t.idleShots = 0.3;
            break;
        case Skill::Novice:
            t.screenOnly = true;
            t.reactionFrames = 11;  // 350 ms
            t.pressSpread = 2.2;    // 70 ms
            t.missedPresses = 0.05;
            t.missFrames = 6;
            t.idleShots = 0.4;
            break;
    }
    return t;
}

Autoplay::Autoplay(Options options) : m_options(options) {
    m_outlook.setSight({options.tuning.reactionFrames, options.tuning.screenOnly});
    m_report.setReactionFrames(options.tuning.reactionFrames);
}

Autoplay::~Autoplay() = default;

void Autoplay::install(Options options) {
    uninstall();
    slot() = std::make_unique<Autoplay>(options);
    ld::Director::getInstance()->getScheduler()->schedule(
        [](float) {
            if (Autoplay* a = installed()) {
                a->tick();
            }
        },
        nullptr, 0, kTimerKey);
}

void Autoplay::uninstall() {
    if (Autoplay* a = installed()) {
        a->lift();
    }
    ld::Director::getInstance()->getScheduler()->unschedule(nullptr, kTimerKey);
    slot().reset();
}

Autoplay* Autoplay::installed() {
    return slot().get();
}

void Autoplay::startRun(GameLogic* logic) {
    m_logic = logic;
    m_frame = 0;
    m_lastDaoDan = -1000;
    m_ground.forget();
    m_report.begin();
    m_seenMap = -1;
    m_lateAt = -1;
    m_missUntil = -1;
    m_jumpDown = false;
    m_offset = drawOffset();
}

void Autoplay::tick() {
    lift();
    GameScene* scene = GameScene::defineGameScene;
    GameLogic* logic = scene ? scene->getGameLogic() : nullptr;
    if (!logic) {
        if (m_logic && !m_report.isOver()) {
            m_report.gone(m_frame);
        }
        m_logic = nullptr;
        return;
    }
    if (logic != m_logic) {
        startRun(logic);
    }
    ++m_frame;
    LocalPlayer* runner = LocalPlayer::defaultLocalPlayer;
    CombinationKey* keys = CombinationKey::DefaultCombinationKey;
    const LogicManager* world = logic->getLogicManager();
    const GameMap* map = GameMap::DefaultInstance;
    if (!runner || !keys || !world || !map) {
        return;
    }
    m_report.watch(m_frame, *runner, *world, map->getMapId(), logic->isRunOver(),
                   logic->isPaused());
    if (logic->isPaused()) {
        keys->keyRelease(kKeyJump | kKeyAttack | kKeyDaoDan);
        m_jumpDown = false;
        answerWindow();
        return;
    }
    // A player's presses do nothing while the runner is down.
    if (runner->isDead() || runner->isHeld()) {
        keys->keyRelease(kKeyJump | kKeyAttack | kKeyDaoDan);
        m_jumpDown = false;
        if (runner->isHeld() && !runner->isDead()) {
            tapLessonButton();
        }
        return;
    }
    play(*scene, *logic, *runner, *keys);
}

void Autoplay::play(GameScene& scene, GameLogic& logic, LocalPlayer& runner, CombinationKey& keys) {
    GameMap* map = GameMap::DefaultInstance;
    m_ground.follow(map->getCurrentMap(), map->getMapId());
    if (m_options.tuning.person()) {
        perceive(map->getMapId());
    }
    const Role* role = Role::getInstance();
    m_outlook.look(
        m_ground, *logic.getLogicManager(), runner, &scene, SysTime::getCurretnTime(),
        {pending(logic, *role, 3) || pending(logic, *role, 4), pending(logic, *role, 2)});
    const Tuning& tune = m_options.tuning;

    if (!runner.isStuck()) {
        Outlook::Shot shot = m_outlook.aim(runner.getMapX(), runner.getMapY());
        if (shot.target >= 0 && chance(1) >= tune.idleShots) {
            keys.keyPressed(kKeyAttack);
            m_outlook.expect(shot);
        }
    }
    bool daoDanReady = role->getDaoDan() >= 1 && m_frame - m_lastDaoDan >= tune.daoDanCoolDown;
    // A firecracker's kills score as close ones: when the level wants points, a smaller crowd
    // is worth the last one too.
    bool points = pending(logic, *role, 2);
    bool crowd = m_outlook.standing() >= (points ? tune.pointsCrowd : tune.crowd) ||
                 m_outlook.standingElites() >= tune.eliteCrowd;
    bool daoDan = daoDanReady && crowd && role->getDaoDan() > (points ? 0 : tune.spareDaoDan);

    // Rising to a sprint, sprinting or leaving for the award map, the key does nothing.
    if (runner.getSprintKind() == 0 && runner.getMainActorState() != kStateLeaveForAward &&
        !runner.isStuck()) {
        int mapEnd = role->gameMode == 1 ? map->getMapWidth() - CustomMap::kTileSize : 0;
        RunnerModel body = RunnerModel::of(runner, role->getRoleId());
        int eager = chance(2) < tune.eagerJumps ? tune.eagerWindow : -1;
        if (m_offset < 0 && !m_jumpDown) {
            eager = std::max(eager, -m_offset);
        }
        JumpPlanner::Choice choice = m_planner.decide(body, m_ground, m_outlook, mapEnd, eager);
        if (!choice.safe && m_outlook.steersClear()) {
            // Better the item than a fall.
            m_outlook.steerClear(false);
            choice = m_planner.decide(body, m_ground, m_outlook, mapEnd, eager);
        }
        if (tune.person() ? press(choice.jump) : choice.jump) {
            keys.keyPressed(kKeyJump);
        } else {
            keys.keyRelease(kKeyJump);
        }
        // A hit that cannot be avoided costs the same firecracker; set off now, it also clears
        // what would come after.
        daoDan = daoDan || (daoDanReady && !choice.safe && choice.hit);
    } else {
        m_jumpDown = false;
    }
    if (daoDan) {
        keys.keyPressed(kKeyDaoDan);
        m_lastDaoDan = m_frame;
        m_report.firedDaoDan();
    }
}

void Autoplay::perceive(int mapId) {
    // A new screen is seen whole only a reaction time after it shows.
    const int cameraX = GameCamera::getInstance()->getX();
    const int size = static_cast<int>(m_cameraAt.size());
    if (mapId != m_seenMap) {
        m_seenMap = mapId;
        m_cameraAt.fill(cameraX - 800);
        m_outlook.forgetSightings();
    }
    m_cameraAt[static_cast<size_t>(m_frame % size)] = cameraX;
    int back = std::clamp(m_options.tuning.reactionFrames, 0, size - 1);
    int seenAt = m_cameraAt[static_cast<size_t>((m_frame - back + size) % size)];
    m_planner.setSightX(seenAt + 800);
}

bool Autoplay::press(bool want) {
    const Tuning& tune = m_options.tuning;
    if (m_lateAt >= 0) {
        // Committed: a late press comes whatever the screen says by then.
        bool now = m_frame >= m_lateAt;
        if (now) {
            m_lateAt = -1;
            m_offset = drawOffset();
        }
        return m_jumpDown = now;
    }
    if (m_frame < m_missUntil) {
        return m_jumpDown = false;
    }
    if (want && !m_jumpDown) {
        if (chance(3) < tune.missedPresses) {
            m_missUntil = m_frame + tune.missFrames;
            return m_jumpDown = false;
        }
        if (m_offset > 0) {
            m_lateAt = m_frame + m_offset;
            return m_jumpDown = false;
        }
        m_offset = drawOffset();
    }
    return m_jumpDown = want;
}

int Autoplay::drawOffset() const {
    double spread = m_options.tuning.pressSpread;
    if (spread <= 0) {
        return 0;
    }
    // Box-Muller: a normal spread, cut at two deviations.
    double u = std::max(chance(4), 1e-12);
    double z = std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * chance(5));
    return static_cast<int>(std::lround(std::clamp(z, -2.0, 2.0) * spread));
}

double Autoplay::chance(int purpose) const {
    // SplitMix64 of seed, frame and purpose: the same run plays the same way every time.
    uint64_t z = static_cast<uint64_t>(m_options.seed) * 0x9e3779b97f4a7c15ull +
                 static_cast<uint64_t>(m_frame) * 0xbf58476d1ce4e5b9ull +
                 static_cast<uint64_t>(purpose) * 0x94d049bb133111ebull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

void Autoplay::answerWindow() {
    if (m_fingerDown) {
        return;
    }
    std::vector<OpenWindow> windows = listOpenWindows();
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        if (w->buttons.empty()) {
            continue;
        }
        auto names = m_options.declineOffers ? std::span<const std::string_view>(kDecline)
                                             : std::span<const std::string_view>(kAccept);
        for (std::string_view name : names) {
            for (const OpenButton& b : w->buttons) {
                if (b.name != name) {
                    continue;
                }
                if (w->id == SystemMessageWin::kRevive && m_options.declineOffers) {
                    m_report.declined(m_frame);
                }
                m_fingerAt = {b.rect.origin.x + b.rect.size.width / 2,
                              b.rect.origin.y + b.rect.size.height / 2};
                ld::Director::getInstance()->getEventDispatcher()->dispatchTouch(
                    ld::TouchPhase::Began, kFinger, m_fingerAt);
                m_fingerDown = true;
                return;
            }
        }
        return;
    }
}

void Autoplay::tapLessonButton() {
    // A tutorial lesson holds the runner until its button, the only one shown, is tapped.
    VirKeyLayer* controls = VirKeyLayer::DefaultVirKey;
    if (m_fingerDown || !controls || !GameLogic::isTutorialRun()) {
        return;
    }
    for (VirKeyButton* b :
         {controls->getJumpButton(), controls->getAttackButton(), controls->getDaoDanButton()}) {
        if (b && b->isVisible()) {
            ld::Rect r = b->hitRect();
            m_fingerAt = {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
            ld::Director::getInstance()->getEventDispatcher()->dispatchTouch(ld::TouchPhase::Began,
                                                                             kFinger, m_fingerAt);
            m_fingerDown = true;
            return;
        }
    }
}

void Autoplay::lift() {
    // Down one frame, up the next, as a finger taps.
    if (m_fingerDown) {
        m_fingerDown = false;
        ld::Director::getInstance()->getEventDispatcher()->dispatchTouch(ld::TouchPhase::Ended,
                                                                         kFinger, m_fingerAt);
    }
}
