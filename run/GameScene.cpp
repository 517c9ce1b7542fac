/*
 * Builds the run's scene and connects its parts: the map, the driver, the controls, the HUD and,
 * in the tutorial, the guide layer. Each frame goes to the driver, which calls back for windows,
 * score pictures, the missile warning and the closing effect. Keys go to the topmost window if one
 * is open, otherwise to the controls and the pause button. Opening a window pauses the driver, and
 * the window's answer arrives as a custom event that grants its bundle, resumes the run or
 * requests another scene. The order of building and teardown matters, since the parts find each
 * other through published pointers.
 */
#include "run/GameScene.h"

#include <string>

#include "data/GameEventData.h"
#include "data/Role.h"
#include "data/UserData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Assert.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "run/CombinationKey.h"
#include "run/GameGuideLayer.h"
#include "run/GameLogic.h"
#include "run/GameUILayer.h"
#include "run/LocalPlayer.h"
#include "run/LogicManager.h"
#include "run/SysTime.h"
#include "run/VirKeyLayer.h"
#include "run/replay/ReplaySession.h"
#include "ui/CustomWindow.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/OpenWindows.h"
#include "ui/SceneChange.h"
#include "ui/SystemMessageWin.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"
#include "ui/WindowKeyFocus.h"
#include "world/GameCamera.h"
#include "world/GameMap.h"
#include "world/GameSounds.h"
#include "world/MDAnimation.h"
#include "world/SkillManage.h"
#include "world/TextEffect.h"

namespace {

constexpr const char* kFireworksSound = "sounds/uiyanhua.mp3";

// The game clock, which stands still during a pause, so the missile timing waits as well.
int gameTime() {
    return SysTime::getCurretnTime();
}

bool isSystemWin(int id) {
    return id == SystemMessageWin::kSupply || id == SystemMessageWin::kPause ||
           id == SystemMessageWin::kRevive;
}

bool systemWinOpen() {
    UIBaseLayer* layer = UIManager::normalLayer;
    if (!layer) {
        return false;
    }
    for (int id : {6, 7, 8}) {
        if (layer->getChildByTag(id)) {
            return true;
        }
    }
    return false;
}

// Before every other touch listener, so that it sees each touch, whoever takes it.
constexpr int kTouchWatchPriority = -1000;

}  // namespace

ld::RefPtr<ld::Scene> GameScene::createScene() {
    // A replay records from, or puts back, the state the run starts from.
    ReplaySession::runStarting();
    auto layer = create();
    if (layer) {
        layer->setTag(kLayerTag);
    }
    auto scene = ld::Scene::createWith(layer.get());
    if (!scene) {
        return nullptr;
    }
    // The window manager must know the scene before eventDetection, which may open the supply
    // window at once.
    UIManager::initialize(scene.get());
    layer->eventDetection();
    return scene;
}

// A failed init drops the layer here, so the destructor also has to cope with a scene that is only
// partly built.
ld::RefPtr<GameScene> GameScene::create() {
    ld::RefPtr<GameScene> layer(new GameScene);
    return layer->init() ? layer : nullptr;
}

// Only ties each holder to its global pointer; init publishes the objects as they come into being.
GameScene::GameScene()
    : m_published(defineGameScene),
      m_mapPublished(GameMap::DefaultInstance),
      m_controlsPublished(VirKeyLayer::DefaultVirKey),
      m_hudPublished(GameUILayer::DefaultInstance) {}

bool GameScene::init() {
    if (!ld::Layer::init()) {
        return false;
    }
    Role* role = Role::getInstance();
    // The role is made ready, and the tutorial skipped if asked, before the driver is built,
    // because the driver picks its first map by whether this is a tutorial run.
    role->initGameData();
    if (skipTutorial) {
        role->skipFirstGame();
    }
    m_keys = std::make_unique<CombinationKey>();
    m_published.publish(this);

    auto map = GameMap::create();
    if (!map) {
        return false;
    }
    // Published before the driver is made: its constructor shows the first map through this
    // pointer and would show none without it.
    m_mapPublished.publish(map.get());
    addChild(map.get(), 0);
    map->setDisplayContainer(this);

    m_logic = std::make_unique<GameLogic>();

    auto controls = VirKeyLayer::create();
    auto hud = GameUILayer::create();
    if (!controls || !hud) {
        return false;
    }
    addChild(controls.get(), kControlsZ);
    addChild(hud.get(), kHudZ);
    // The layers are kept alive as children of the scene; these members only point at them.
    m_controls = controls.get();
    m_hud = hud.get();
    m_controlsPublished.publish(m_controls);
    m_hudPublished.publish(m_hud);

    m_missileY = 0;
    m_recordBroken = false;
    m_warningShown = false;
    m_blink = 0;
    m_warning = ld::Sprite::create("skill/alarm.png");
    if (!m_warning) {
        // An empty sprite stands in for a missing picture, so checkMapDaoDan can use the warning
        // without testing it. It joins the scene only when a missile is due.
        m_warning = ld::Sprite::create();
    }
    m_warning->setAnchorPoint({0.5f, 0});
    m_warning->setPositionX(ld::Director::getInstance()->getVisibleSize().width / 2);
    m_lastMissileTime = gameTime();

    ld::EventDispatcher* events = ld::Director::getInstance()->getEventDispatcher();
    // A run listens for one kind of window answer: system windows in an ordinary run, guide gifts
    // in the tutorial.
    if (!GameLogic::isTutorialRun()) {
        m_windowListener = ld::EventListenerCustom::create(
            GameEvents::SystemGiftBagWinClock, [this](ld::EventCustom& e) {
                if (auto* data = static_cast<GameEventData*>(e.getUserData())) {
                    closeMessageWin(*data);
                }
            });
    } else {
        // Remembered for the destructor, because the last gift clears the first-game flag before
        // the scene goes.
        m_tutorial = true;
        m_hud->hideUi();
        auto guide = GameGuideLayer::create();
        if (!guide) {
            return false;
        }
        addChild(guide.get(), kGuideZ);
        m_guide = guide.get();
        m_guide->showKeyHints(m_device);
        m_windowListener =
            ld::EventListenerCustom::create(GameEvents::GuideGiftWin, [this](ld::EventCustom& e) {
                if (auto* data = static_cast<GameEventData*>(e.getUserData())) {
                    closeGuideGiftBagWin(data->id);
                }
            });
    }
    // This listener is tied to no node and its callback holds this scene, so the destructor has to
    // remove it by hand. The same goes for the touch watch.
    events->addEventListenerWithFixedPriority(m_windowListener.get(), GameEvents::kPriorityWindow);
    listenToInput();

    scheduleUpdate();
    GameSounds::getInstance()->playGameBackgroundMusic("sounds/backmainMenu.mp3", true);
    return true;
}

GameScene::~GameScene() {
    Role* role = Role::getInstance();
    // A tutorial completed has stored its take already; one left half-way keeps nothing, as it
    // is played again.
    if (m_logic) {
        // Saving and counting lie between runEnding and runEnded, so the replay session encloses
        // every change made at the end of the run. Without a driver no run took place, and nothing
        // is counted.
        ReplaySession::runEnding();
        if (!m_tutorial) {
            role->saveDatas();
        }
        role->setPlayGameCount(UserData::addCounter(role->getPlayGameCount(), 1));
        ReplaySession::runEnded();
    }
    ld::AudioEngine& audio = ld::AudioEngine::getInstance();
    audio.stopBackgroundMusic();
    audio.stopAllEffects();
    ld::EventDispatcher* events = ld::Director::getInstance()->getEventDispatcher();
    for (ld::EventListener* l : {static_cast<ld::EventListener*>(m_windowListener.get()),
                                 static_cast<ld::EventListener*>(m_touchWatch.get())}) {
        if (l) {
            events->removeEventListener(l);
        }
    }
    // The controls and the HUD go before the driver: its teardown must not reach them.
    m_controlsPublished.withdraw();
    m_hudPublished.withdraw();
    m_keys.reset();
    m_logic.reset();
    // The camera and the projectile manager live for the process: a run leaves them as new.
    GameCamera::getInstance()->reset();
    SkillManage::getInstance()->clear();
}

void GameScene::listenToInput() {
    ld::EventDispatcher* events = ld::Director::getInstance()->getEventDispatcher();
    m_keyListener = ld::EventListenerKeyboard::create();
    m_keyListener->onKeyPressed = [this](std::string_view key) { keyDown(key); };
    m_keyListener->onKeyReleased = [this](std::string_view key) { keyUp(key); };
    events->addEventListenerWithSceneGraphPriority(m_keyListener.get(), this);
    // Watches which device the player uses; it takes no touch.
    m_touchWatch = ld::EventListenerTouchOneByOne::create();
    m_touchWatch->onTouchBegan = [this](const ld::Touch&) {
        useDevice(InputDevice::Touch);
        return false;
    };
    events->addEventListenerWithFixedPriority(m_touchWatch.get(), kTouchWatchPriority);
}

// Only the last window in the list, the topmost, can answer the key. With no window open, each
// action the key is bound to is carried out, so a key shared by two actions does both.
void GameScene::keyDown(std::string_view key) {
    const Bindings* bindings = Bindings::getInstance();
    std::vector<OpenWindow> windows = listOpenWindows();
    if (!windows.empty()) {
        // A window on screen owns the key, and a window with a focus of its own answers it
        // itself: the controls and the pause never hear it as well.
        if (!WindowKeyFocus::ownsKeys(windows.back().window)) {
            if (bindings->does(key, InputAction::Confirm)) {
                pressWindowButton(kConfirmButtons);
            } else if (bindings->does(key, InputAction::Back)) {
                pressWindowButton(kCloseButtons);
            }
        }
    } else {
        for (InputAction action :
             {InputAction::Jump, InputAction::Attack, InputAction::Firecracker}) {
            if (bindings->does(key, action)) {
                m_controls->keyDown(key, action);
            }
        }
        if (bindings->does(key, InputAction::Pause)) {
            m_hud->pressPause();
        }
    }
    // After the key's own work: a window button it pressed came as a touch.
    useDevice(Bindings::deviceOf(key));
}

void GameScene::keyUp(std::string_view key) {
    // Passed on even while a window is open, so that a control pressed before the window appeared
    // is still let go.
    m_controls->keyUp(key);
}

// Runs on every key and touch, so the hints are redrawn only when the device really changes.
void GameScene::useDevice(InputDevice device) {
    if (device == m_device) {
        return;
    }
    m_device = device;
    m_controls->showKeyHints(device);
    m_hud->showKeyHints(device);
    if (m_guide) {
        m_guide->showKeyHints(device);
    }
}

void GameScene::update(float dt) {
    m_logic->update(dt);
}

// Offers supplies at the start when either kind of ammunition is used up. Game mode 1 up to level
// 1, which takes in the tutorial, starts without the offer.
void GameScene::eventDetection() {
    Role* role = Role::getInstance();
    if (role->gameMode == 1 && role->levelId <= 1) {
        return;
    }
    if (role->getBullet() == 0 || role->getDaoDan() == 0) {
        showSystemMessageWin(SystemMessageWin::kSupply);
    }
}

void GameScene::OpenPauseGameWin() {
    showSystemMessageWin(SystemMessageWin::kPause);
}

// The one way to open a system window during a run. It refuses in the tutorial, and once the level
// is reached, when the results are already on their way and a pause would only hold up the ending.
void GameScene::showSystemMessageWin(int id) {
    if (GameLogic::isTutorialRun() || Role::getInstance()->targetReached) {
        return;
    }
    // One system window at a time, and a pause only for a window that is on screen.
    if (!isSystemWin(id) || systemWinOpen()) {
        return;
    }
    if (GameNavigator::showWin(id)) {
        m_logic->setGamePause(true);
        // A control held now would act by itself when the run resumes.
        m_controls->releaseAll();
    }
}

// Carries out the answer of a system window. Result 1 accepts the offer in each of the three; an
// answer the revive window does not know leaves it open and the run paused.
void GameScene::closeMessageWin(const GameEventData& data) {
    switch (data.id) {
        case SystemMessageWin::kRevive:
            if (data.result == 1) {
                GameSounds::getInstance()->playEffectSound("sounds/2/01005.mp3", false);
                LocalPlayer* player = LocalPlayer::defaultLocalPlayer;
                LD_ASSERT(LogicManager::defineLogicManager && player);
                LogicManager::defineLogicManager->restorationMainActor(player->getMapX(),
                                                                       player->getMapY());
                // The run is still paused and update stops before its drain, so whatever the
                // revival posted has to be handled here. The bundle comes after it, so its
                // protection falls on the revived runner.
                m_logic->actOnWorldEvents();
                m_logic->addResurgenceGiftBag();
                m_logic->setGamePause(false);
                GameNavigator::closeWin(SystemMessageWin::kRevive);
            } else if (data.result == 2) {
                SceneChange::request(SceneChange::kResults, SceneChange::kRun);
            }
            break;
        case SystemMessageWin::kPause:
            if (data.result == 3) {
                // Giving up from the pause window ends the run as a declined death does.
                GameNavigator::closeWin(SystemMessageWin::kPause);
                // The pause is kept on purpose: the world stands still until the results replace
                // it.
                SceneChange::request(SceneChange::kResults, SceneChange::kRun);
                break;
            }
            if (data.result == 1) {
                m_logic->addPauseGiftBag();
            }
            GameNavigator::closeWin(SystemMessageWin::kPause);
            m_logic->setGamePause(false);
            break;
        case SystemMessageWin::kSupply:
            if (data.result == 1) {
                m_logic->addGiftBag2();
            }
            GameNavigator::closeWin(SystemMessageWin::kSupply);
            m_logic->setGamePause(false);
            break;
        default:
            break;
    }
}

// Does not go through showSystemMessageWin, which refuses everything in the tutorial. Without a
// guide layer nothing opens and the run is not paused.
void GameScene::openGuideGiftBagWin(int gift) {
    if (!m_guide) {
        return;
    }
    m_guide->openGiftBagWin(gift);
    m_logic->setGamePause(true);
    // A control held now would act by itself when the run resumes.
    m_controls->releaseAll();
}

void GameScene::closeGuideGiftBagWin(int gift) {
    switch (gift) {
        case 1:
            m_logic->setGamePause(false);
            break;
        case 2:
        case 3:
        case 4:
            m_logic->setGamePause(false);
            LD_ASSERT(LocalPlayer::defaultLocalPlayer);
            // The run goes on but the runner stays put, waiting for the button of the lesson. Both
            // must be done before the guide is told, as its lesson counts on them.
            LocalPlayer::defaultLocalPlayer->hold(true);
            // Only the tutorial run has a guide.
            if (m_guide) {
                m_guide->closeGiftBagWin(gift);
            }
            break;
        case 5:
            // The bundle has to be added before saveDatas, for the destructor saves nothing after
            // a tutorial. The run is not resumed, since the main menu comes next.
            m_logic->addNewGiftBag();
            UserData::saveFirstGame(false);
            Role::getInstance()->saveDatas();
            SceneChange::request(SceneChange::kMainMenu, SceneChange::kRun);
            break;
        default:
            break;
    }
}

// Called every unpaused frame outside the tutorial. The offer comes at a distance of exactly 50,
// and only when the play count divides by three, as 0, 3 and 6 do.
bool GameScene::GiftBagTriggering() {
    int distance = Role::getInstance()->getDistance();
    if (distance != 50 || UserData::getPlayGameCount() % 3 != 0) {
        return false;
    }
    // Once per trigger distance: the offer taken at 50 is not offered again at 50.
    if (m_offerDistance == distance) {
        return false;
    }
    m_offerDistance = distance;
    m_hud->startPlayMsgBtnAnim();
    return true;
}

// A cycle on the game clock: kWarnAt after the last missile the warning appears, at kMissileAt the
// missile is fired and the count starts again. The driver skips this call on award maps, but the
// time spent there still counts.
void GameScene::checkMapDaoDan() {
    if (GameLogic::isTutorialRun()) {
        return;
    }
    // The registry asks after stepping its runner.
    LocalPlayer* player = LocalPlayer::defaultLocalPlayer;
    LD_ASSERT(player);
    int elapsed = gameTime() - m_lastMissileTime;
    if (elapsed >= kWarnAt && !m_warningShown) {
        if (m_warning->getParent()) {
            return;
        }
        // The height is fixed now and used again for the missile, so a runner who changes height
        // after the warning is no longer in its line.
        m_missileY = player->getMapY();
        m_warning->setPositionY(static_cast<float>(m_missileY));
        addChild(m_warning.get(), static_cast<int>(getChildrenCount()) - 1);
        m_warning->setVisible(true);
        m_warningShown = true;
    } else if (m_warningShown && elapsed >= kMissileAt) {
        m_warningShown = false;
        m_warning->setVisible(false);
        // Taken off without cleanup, since the same sprite is added again for the next warning;
        // the member keeps it alive meanwhile.
        m_warning->removeFromParent(false);
        SkillManage::getInstance()->fireEnemyGMissile(player->getMapX() + 600, m_missileY);
        m_lastMissileTime = gameTime();
        return;
    }
    if (m_warningShown) {
        // Hidden on one call in five: the counter goes 1, 2, 3, 4, 0 and the picture is off at 0.
        // The pace follows frames, not time.
        m_blink = (m_blink + 1) % 5;
        m_warning->setVisible(m_blink != 0);
    }
}

// The band picks the row and the kind the column: below 3, 3 to 4, and 5 upwards. Band 2 with kind
// 4 reads row 1, column 1 and gives 300. A band outside 1 to 3 gives 50 whatever the kind.
int GameScene::killPoints(int band, int kind) {
    int column = kind >= 5 ? 2 : kind >= 3 ? 1 : 0;
    static constexpr int kPoints[3][3] = {{300, 500, 600}, {200, 300, 400}, {100, 100, 200}};
    if (band < 1 || band > 3) {
        return 50;
    }
    return kPoints[band - 1][column];
}

// For callers that hold a map position; the world's score events bring a screen x already and go
// straight to playScoreEffectAt.
void GameScene::playGetScoreEffect(int band, int kind, int x, int y) {
    playScoreEffectAt(band, kind, GameCamera::getInstance()->mapToScreenX(x), y);
}

// Adds the points as well as showing them, so it must run once per kill. Bands outside 1 to 3
// share the fourth picture.
void GameScene::playScoreEffectAt(int band, int kind, int screenX, int y) {
    Role* role = Role::getInstance();
    // Made once: a kill must not build its picture's name on the heap.
    static const std::string kPictures[] = {"skill/text_1.png", "skill/text_2.png",
                                            "skill/text_3.png", "skill/text_4.png"};
    int picture = band >= 1 && band <= 3 ? band : 4;
    int s = role->getScore() + killPoints(band, kind);
    ld::RefPtr<TextEffect>& text = m_scorePopUps[static_cast<size_t>(picture - 1)];
    // Each picture has one slot: a pop-up still on screen gives way to the new one, while those of
    // other bands stay.
    if (text && text->getParent()) {
        text->removeFromParent(true);
    }
    text = TextEffect::create(kPictures[picture - 1]);
    map().addMapEffect(text.get());
    text->play(screenX, y, 0.5f);
    if (!m_recordBroken) {
        // Compared with the new total, which is stored just below; the role still holds the old
        // score here.
        cutTheRecord(s);
    }
    role->setScore(s);
}

void GameScene::cutTheRecord(int score) {
    int ranking[4];
    UserData::getRankListData(ranking);
    // An empty ranking holds no record to beat: the first game's first kill is no news.
    if (ranking[0] <= 0 || ranking[0] >= score) {
        return;
    }
    auto text = TextEffect::create("skill/text_5.png");
    map().addMapEffect(text.get());
    text->play2();
    m_recordBroken = true;
}

GameMap& GameScene::map() const {
    // Published by init for as long as the scene lives.
    LD_ASSERT(GameMap::DefaultInstance);
    return *GameMap::DefaultInstance;
}

void GameScene::fireworks(const char* name, float x, float y) {
    auto anim = MDAnimation::create(name, 6, 0.1f, false, 1);
    if (anim) {
        anim->setAnchorPoint({0.5f, 0.5f});
        anim->setPosition(x, y);
        addChild(anim.get());
        anim->play();
    }
    // The sound does not depend on the animation and plays even if that could not be made.
    GameSounds::getInstance()->playEffectSound(kFireworksSound, false);
}

void GameScene::playLevelReachedEffect() {
    auto text = TextEffect::create("skill/text_9.png");
    text->setScale(1.5f);
    map().addMapObject(text.get());
    text->play8();
    float half = ld::Director::getInstance()->getVisibleSize().width / 2;
    // One burst is three fireworks, at 0, 0.3 and 0.4 seconds. It runs now and again after one
    // second, so the last starts at 1.4, well before the results are requested at 2.5.
    auto burst = [this, half](float) {
        fireworks("fireworks1", half, 350);
        // The game time in the key tells the second burst's timers from those of the first.
        scheduleOnce([this](float) { fireworks("fireworks3", 300, 300); }, 0.3f,
                     "fireworks2-" + std::to_string(gameTime()));
        scheduleOnce([this](float) { fireworks("fireworks2", 500, 300); }, 0.4f,
                     "fireworks3-" + std::to_string(gameTime()));
    };
    burst(0);
    scheduleOnce(burst, 1.0f, "fireworks1");
    scheduleOnce([this](float dt) { toGameOverScene(dt); }, 2.5f, "levelReached");
}

// Takes the unused time step so that it can be called by the timer, and leads to the same results
// scene as the end of the map.
void GameScene::toGameOverScene(float /*dt*/) {
    SceneChange::request(SceneChange::kResults, SceneChange::kRun);
}
