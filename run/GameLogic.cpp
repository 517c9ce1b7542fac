#include "run/GameLogic.h"

#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/core/Random.h"
#include "run/CombinationKey.h"
#include "run/GameScene.h"
#include "run/GameUILayer.h"
#include "run/LocalPlayer.h"
#include "run/LogicManager.h"
#include "run/SysTime.h"
#include "run/VirKeyLayer.h"
#include "run/replay/Ghost.h"
#include "ui/SceneChange.h"
#include "ui/SystemMessageWin.h"
#include "world/CustomMap.h"
#include "world/GameCamera.h"
#include "world/GameItem.h"
#include "world/GameMap.h"
#include "world/GameSounds.h"
#include "world/ReducedFlashing.h"
#include "world/RunEvents.h"
#include "world/RunHooks.h"

namespace {

int64_t gameClock() {
    return SysTime::getCurretnTime();
}

int now() {
    return SysTime::getCurretnTime();
}

LocalPlayer* player() {
    return LocalPlayer::defaultLocalPlayer;
}

// The controls and the HUD may be absent (a run built without them in a test or tool).
void refreshBulletCounter() {
    if (VirKeyLayer* controls = VirKeyLayer::DefaultVirKey) {
        controls->chanageBulletNum();
    }
}

void refreshDaoDanCounter() {
    if (VirKeyLayer* controls = VirKeyLayer::DefaultVirKey) {
        controls->chanageDaoDanBulletNum();
    }
}

GameUILayer* hud() {
    return GameUILayer::DefaultInstance;
}

}  // namespace

bool GameLogic::isTutorialRun() {
    return Role::getInstance()->playsTutorial();
}

void GameLogic::setRunBullet(int n) {
    Role::getInstance()->setRunBullet(n);
}

void GameLogic::setRunDaoDan(int n) {
    Role::getInstance()->setRunDaoDan(n);
}

GameLogic::GameLogic() {
    init();
}

GameLogic::~GameLogic() {
    m_logic.reset();
    m_published.withdraw();
    m_clockPublished.withdraw();
}

void GameLogic::init() {
    m_published.publish(this);
    SysTime::setSysStartTime();
    ld::Random::seed(static_cast<uint32_t>(SysTime::getStartTime()));
    m_clockPublished.publish(gameClock);
    m_logic = std::make_unique<LogicManager>();

    Role* role = Role::getInstance();
    GameMap* map = GameMap::DefaultInstance;
    if (role->gameMode == 2) {
        m_level = GameData::pStdLevelProvider
                      ? GameData::pStdLevelProvider->getStdLevelById(kEndlessLevelId)
                      : nullptr;
        if (map) {
            map->showMap(1);
        }
    } else if (isTutorialRun()) {
        if (map) {
            map->showMap(0);
        }
    } else {
        changeLevel(role->levelId);
    }
    m_logic->followMapChanges(true);
    m_paused = false;
    m_pauseStart = 0;
    m_lastDaoDanTime = 0;
    m_shakeOn = false;
    m_shakeKind = 0;
    m_shakeAmplitude = 0;
    m_shakeEnd = 0;
    m_boughtApplied = false;
    m_runOver = false;
    m_frameClock = now();
    m_pauseFrame = 0;
    m_pausedFor = 0;
    m_nextStepTime = now() + kQuantum;
}

void GameLogic::changeLevel(int levelId) {
    if (levelId > 0) {
        m_level = GameData::pStdLevelProvider
                      ? GameData::pStdLevelProvider->getStdLevelById(levelId)
                      : nullptr;
    }
    if (GameMap::DefaultInstance) {
        GameMap::DefaultInstance->showMap(levelId);
    }
    m_logic->followMapChanges(true);
}

void GameLogic::update(float dt) {
    int32_t pass = SysTime::updateSysTime();
    if (pass >= m_nextStepTime) {
        m_frameClock = m_nextStepTime + (pass - m_nextStepTime) / kQuantum * kQuantum;
        m_nextStepTime = m_frameClock + kQuantum;
    }
    // Every run timer reads the game clock, so holding it still while paused keeps a pause
    // (or a lost focus) from eating power-ups and cool-downs.
    if (!m_paused) {
        SysTime::setSysTime(m_frameClock - m_pausedFor);
    }
    if (m_shakeOn) {
        updateMapShake();
    }
    if (m_paused) {
        return;
    }
    // The driver acts on what the world did after each of its calls into it, so a key's
    // firecracker has shown its scores before the step.
    keyEventHandle();
    actOnWorldEvents();
    m_logic->update(dt);
    actOnWorldEvents();
    LocalPlayer* runner = player();
    if (runner && !runner->isOnAwardMap() && GameScene::defineGameScene) {
        GameScene::defineGameScene->checkMapDaoDan();
    }
    Ghost::stepped();
    if (!isTutorialRun() && GameScene::defineGameScene) {
        GameScene::defineGameScene->GiftBagTriggering();
    }
    endOfMap();
    actOnWorldEvents();
    LocalPlayer* p = player();
    GameMap* map = GameMap::DefaultInstance;
    if (p && map && p->isOnAwardMap() && !GameCamera::getInstance()->scrolling &&
        !map->getIsAwardLeveConvert()) {
        map->startConvertBack(1, 1900.0f);
    }
    if (!m_boughtApplied) {
        useBuyItme();
        m_boughtApplied = true;
    }
}

void GameLogic::endOfMap() {
    LocalPlayer* p = player();
    GameMap* map = GameMap::DefaultInstance;
    if (m_runOver || !p || !map) {
        return;
    }
    Role* role = Role::getInstance();
    int x = p->getMapX();
    int w = map->getMapWidth() - CustomMap::kTileSize;
    if (x > w && p->isOnAwardMap()) {
        int back = p->leaveAwardMap();
        if (back == LocalPlayer::kNoReturnMap) {
            back = role->gameMode == 2 ? 1 : role->levelId;
        }
        map->chanageGameMap(back, map->getMapId());
        m_logic->followMapChanges(true);
        return;
    }
    if (role->gameMode != 1) {
        return;
    }
    if (x <= w) {
        // Without a level record (the tutorial map, an id outside the table) there is nothing
        // to reach: the run ends at the map's end.
        if (!p->isOnAwardMap() && !role->targetReached && !isTutorialRun() && m_level) {
            targetConclude();
        }
        return;
    }
    m_runOver = true;
    if (isTutorialRun()) {
        SceneChange::request(SceneChange::kMainMenu, SceneChange::kRun);
        return;
    }
    // A level reached a moment before the map ends has been counted already.
    if (!role->targetReached) {
        UserData::saveToDayPlayGameCount(
            UserData::addCounter(UserData::getToDayPlayGameCount(), 1));
    }
    SceneChange::request(SceneChange::kResults, SceneChange::kRun);
}

void GameLogic::keyEventHandle() {
    CombinationKey* keys = CombinationKey::DefaultCombinationKey;
    LocalPlayer* p = player();
    if (!keys || !p) {
        return;
    }
    // Rising off the top towards the award map, a jump would cancel the trip.
    if (p->getSprintKind() == 0 && p->getMainActorState() != kStateLeaveForAward) {
        if (keys->isKeyDown(kKeyJump)) {
            if (Role::getInstance()->getRoleId() == 2 && p->canGlide()) {
                p->startGlissade();
            } else {
                p->startJump();
                keys->keyRelease(kKeyJump);
            }
        } else if (p->getMainActorState() != kStateFall && p->canGlide()) {
            p->startMoveDown();
        }
    }
    Role* role = Role::getInstance();
    if (keys->isKeyDown(kKeyDaoDan)) {
        keys->keyRelease(kKeyDaoDan);
        if (!p->isStuck() && now() - m_lastDaoDanTime > kDaoDanCoolDown && role->getDaoDan() >= 1) {
            m_logic->clearAllMapObject(true);
            p->startDaoDanAttack();
            m_lastDaoDanTime = now();
            setRunDaoDan(role->getDaoDan() - 1);
            refreshDaoDanCounter();
        }
    }
    if (keys->isKeyDown(kKeyAttack)) {
        keys->keyRelease(kKeyAttack);
        if (p->isStuck()) {
            return;
        }
        if (p->hasInfiniteBullets()) {
            p->startBullet3Attack();
        } else if (role->getBullet() >= 1) {
            if (p->startBullet3Attack()) {
                setRunBullet(role->getBullet() - 1);
                refreshBulletCounter();
            }
        } else {
            p->startBullet1Attack();
        }
    }
}

void GameLogic::setMapShake(bool on, int kind, int amplitude, int durationMs) {
    if (!on) {
        m_shakeOn = false;
        return;
    }
    m_shakeOn = true;
    m_shakeKind = kind;
    m_shakeAmplitude = ReducedFlashing::shakeAmplitude(amplitude);
    m_shakeEnd = m_frameClock + durationMs;
}

void GameLogic::updateMapShake() {
    GameMap* map = GameMap::DefaultInstance;
    // On the frame clock: the death shake must settle while the death window holds the run.
    if (m_frameClock >= m_shakeEnd) {
        if (map) {
            map->setMapLayerRootPoint(0, 0);
        }
        m_shakeOn = false;
        return;
    }
    int span = 2 * m_shakeAmplitude + 1;
    auto draw = [&] { return span > 0 ? ld::Random::next() % span - m_shakeAmplitude : 0; };
    int x = 0;
    int y = 0;
    switch (m_shakeKind) {
        case 1:
            x = draw();
            break;
        case 2:
            y = draw();
            break;
        case 3:
            x = draw();
            y = draw();
            break;
        default:
            break;
    }
    if (map) {
        map->setMapLayerRootPoint(x, y);
    }
}

void GameLogic::setGamePause(bool on) {
    if (on) {
        if (!m_paused) {
            m_paused = true;
            m_pauseStart = now();
            m_pauseFrame = m_frameClock;
        }
        return;
    }
    if (!m_paused) {
        return;
    }
    m_paused = false;
    m_pausedFor += m_frameClock - m_pauseFrame;
}

int GameLogic::targetProgress(int type, const Role& role) {
    switch (type) {
        case 1:
            return role.getDistance();
        case 2:
            return role.getScore();
        case 3:
            return role.killCount;
        case 4:
            return role.eliteKillCount;
        default:
            return -1;
    }
}

void GameLogic::targetConclude() {
    if (!m_level) {
        return;
    }
    Role* role = Role::getInstance();
    const int pairs[3][2] = {{m_level->targetType, m_level->targetCount},
                             {m_level->targetType2, m_level->targetCount2},
                             {m_level->targetType3, m_level->targetCount3}};
    for (const auto& [type, value] : pairs) {
        int counter = targetProgress(type, *role);
        if (counter >= 0 && counter < value) {
            return;
        }
    }
    role->targetReached = true;
    if (m_level->id > UserData::getAccomplishLevelCount()) {
        UserData::saveAccomplishLevelCount(m_level->id);
    }
    UserData::saveToDayPlayGameCount(UserData::addCounter(UserData::getToDayPlayGameCount(), 1));
    if (GameScene::defineGameScene) {
        GameScene::defineGameScene->playLevelReachedEffect();
    }
}

void GameLogic::useBuyItme() {
    LocalPlayer* p = player();
    Role* role = Role::getInstance();
    if (role->useMagnet() && p) {
        p->setMagnet(true, 5000);
        if (hud()) {
            hud()->setMagnetEffect();
        }
    }
    if (role->useShield() && p) {
        p->setInvincible(true, 5000);
        if (hud()) {
            hud()->setInvincibleEffect();
        }
    }
}

void GameLogic::getItem(int kind) {
    m_logic->applyPickUp(kind);
    itemTaken(kind);
}

void GameLogic::actOnWorldEvents() {
    m_logic->events().drain([this](const RunEvent& event) { worldEvent(event); });
}

void GameLogic::worldEvent(const RunEvent& event) {
    GameScene* scene = GameScene::defineGameScene;
    switch (event.kind) {
        case RunEvent::Kind::ItemTaken:
            itemTaken(event.a);
            break;
        case RunEvent::Kind::RunnerDied:
            if (scene) {
                scene->showSystemMessageWin(SystemMessageWin::kRevive);
            }
            break;
        case RunEvent::Kind::RunnerRevived:
            setGamePause(false);
            break;
        case RunEvent::Kind::DistanceGained:
            if (hud()) {
                hud()->chanageGameDistance();
            }
            break;
        case RunEvent::Kind::MapShake:
            setMapShake(true, event.a, event.b, event.c);
            break;
        case RunEvent::Kind::ScoreEarned:
            if (scene) {
                scene->playScoreEffectAt(event.a, event.b, event.c, event.d);
            }
            break;
        case RunEvent::Kind::FirecrackerSpent:
            refreshDaoDanCounter();
            break;
    }
}

void GameLogic::itemTaken(int kind) {
    LocalPlayer* p = player();
    Role* role = Role::getInstance();
    GameScene* scene = GameScene::defineGameScene;
    bool tutorial = isTutorialRun();
    switch (kind) {
        case kItemSpreadBullets:
            if (tutorial && scene) {
                scene->openGuideGiftBagWin(3);
            }
            if (!p || !p->hasInfiniteBullets()) {
                refreshBulletCounter();
                if (hud()) {
                    hud()->setGetSanDanTextEffect();
                }
            }
            break;
        case kItemFirecracker:
            if (tutorial && scene) {
                scene->openGuideGiftBagWin(4);
            }
            refreshDaoDanCounter();
            if (hud()) {
                hud()->setGetDaoDanTextEffect();
            }
            break;
        case kItemMagnet:
            UserData::saveToDayUseMagnetCount(
                UserData::addCounter(UserData::getToDayUseMagnetCount(), 1));
            break;
        case kItemRedPacket:
            role->setRedBag(static_cast<int>(10 * role->getRedBagBonus() + 10));
            if (hud()) {
                hud()->changeGameRedBagCount();
            }
            break;
        case kItemScoreBonus:
            role->setScore(role->getScore() + 100);
            break;
        case kItemShield:
            if (tutorial && scene) {
                scene->openGuideGiftBagWin(1);
            }
            if (hud()) {
                hud()->setInvincibleEffect();
            }
            break;
        case kItemSmallScoreBonus:
            role->setScore(role->getScore() + 50);
            break;
        default:
            break;
    }
}

void GameLogic::addBullets(int n) {
    Role::getInstance()->addRunBullets(n);
    refreshBulletCounter();
}

void GameLogic::addDaoDan(int n) {
    Role::getInstance()->addRunDaoDan(n);
    refreshDaoDanCounter();
}

void GameLogic::addNewGiftBag() {
    addBullets(30);
    addDaoDan(2);
}

void GameLogic::addGiftBag2() {
    addBullets(100);
    addDaoDan(6);
}

void GameLogic::addPauseGiftBag() {
    addBullets(200);
    addDaoDan(10);
}

void GameLogic::addResurgenceGiftBag() {
    if (player()) {
        player()->setInvincible(true, 5000);
    }
    addBullets(20);
    addDaoDan(2);
}
