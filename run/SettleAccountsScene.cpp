#include "run/SettleAccountsScene.h"

#include <string>

#include "data/GameData.h"
#include "data/PayHandler.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/event/EventDispatcher.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Director.h"
#include "platform/text/Catalog.h"
#include "platform/widgets/Button.h"
#include "run/GameLogic.h"
#include "ui/BitmapNumLabel.h"
#include "ui/CustomCloseWindow.h"
#include "ui/CustomWindow.h"
#include "ui/DiversityGiftBagWin.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/GetRedPacketWin.h"
#include "ui/KeyFocus.h"
#include "ui/SceneChange.h"
#include "ui/StagePropertySelectWin.h"
#include "ui/UIManager.h"
#include "ui/WindowKeyFocus.h"
#include "world/BackgroundEffect0.h"
#include "world/GameSounds.h"
#include "world/GlobalFun.h"
#include "world/MDAnimation.h"

namespace {

constexpr int kLastLevel = 20;
constexpr float kCentreX = 400;
constexpr float kMainButtonY = 32;
constexpr float kButtonShift = 90;
constexpr float kCaptionX = 360;
constexpr float kNumberX = 372;
constexpr const char* kClick = "sounds/uiclick.mp3";
constexpr const char* kRayPicture = "ui/back/ray.png";

void sound(const char* file) {
    GameSounds::getInstance()->playEffectSound(file, false);
}

std::string levelName(int levelId) {
    return ld::trFormat("第%d关", levelId);
}

}  // namespace

ld::RefPtr<ld::Scene> SettleAccountsScene::createScene() {
    auto layer = create();
    auto scene = ld::Scene::createWith(layer.get());
    if (!scene) {
        return nullptr;
    }
    UIManager::initialize(scene.get());
    if (auto focus = KeyFocus::create(layer.get())) {
        scene->addChild(focus.get());
        layer->m_focus = focus.get();
    }
    return scene;
}

ld::RefPtr<SettleAccountsScene> SettleAccountsScene::create() {
    ld::RefPtr<SettleAccountsScene> layer(new SettleAccountsScene());
    return layer->init() ? layer : nullptr;
}

SettleAccountsScene::~SettleAccountsScene() {
    if (m_levelChosen) {
        ld::Director::getInstance()->getEventDispatcher()->removeEventListener(m_levelChosen.get());
    }
    ld::AudioEngine& audio = ld::AudioEngine::getInstance();
    audio.stopBackgroundMusic();
    audio.stopAllEffects();
}

SettleAccountsScene::Outcome SettleAccountsScene::outcomeOf(int gameMode, int levelId,
                                                            bool targetReached,
                                                            const StdLevel* level) {
    if (gameMode == 2) {
        return Outcome::Endless;
    }
    if (gameMode != 1) {
        return Outcome::None;
    }
    if (targetReached) {
        return Outcome::Won;
    }
    // Without a row of the level table there is no next level for the pass to open.
    if (level && UserData::getAccomplishLevelCount() < levelId) {
        return Outcome::MissedOpen;
    }
    return Outcome::MissedDone;
}

int SettleAccountsScene::finalScoreOf(int score, float scoreBonus) {
    return static_cast<int>(static_cast<float>(score) * scoreBonus + static_cast<float>(score));
}

bool SettleAccountsScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setName("SettleAccountsScene");
    Role* profile = Role::getInstance();
    // The run's own record: the level selection may change the profile's level later.
    m_gameMode = profile->gameMode;
    m_levelId = m_gameMode == 2 ? GameLogic::kEndlessLevelId : profile->levelId;
    if (m_levelId >= 1 && GameData::pStdLevelProvider) {
        m_level = GameData::pStdLevelProvider->getStdLevelById(m_levelId);
    }
    m_award = m_level ? m_level->awardCount : 0;
    m_outcome = outcomeOf(m_gameMode, m_levelId, profile->targetReached, m_level);

    const ld::Size visible = ld::Director::getInstance()->getVisibleSize();
    picture("ui/back/00000.jpg", visible.width / 2, visible.height / 2);
    if (auto rays = BackgroundEffect0::create(kRayPicture, 12, 40, 1)) {
        rays->move(static_cast<int>(visible.width / 2), 245);
        addChild(rays.get());
        rays->start();
    }

    picture("ui/langImg/00029.png", kCaptionX, 240, {1, 0.5f});
    m_scoreLabel = numberLabel(kNumberX, 240);
    picture("ui/langImg/00028.png", kCaptionX, 195, {1, 0.5f});
    m_distanceLabel = numberLabel(kNumberX, 195);
    if (!m_scoreLabel || !m_distanceLabel) {
        return false;
    }
    buildOutcome();

    scheduleOnce([this](float dt) { openDiversityGiftBag(dt); }, kBundleDelay, "bundle");
    pictureButton("ui/langBtn/langBtn_6.png", kTagClose, "close", 750, 430);
    if (ld::Button* bundle =
            pictureButton("ui/langBtn/langBtn_7.png", kTagBundle, "bundle", 625, 45)) {
        float right = 625 + bundle->getContentSize().width;
        picture("ui/langImg/00013.png", right + 4, 45 + bundle->getContentSize().height / 2,
                {0, 0.5f});
    }

    updateData();

    profile->initBuyData();
    profile->initGameData();
    profile->initGameLevel();
    profile->returnToLevelSelect = false;
    listen();
    return true;
}

void SettleAccountsScene::buildOutcome() {
    const float top = 440;
    const float middle = 345;
    switch (m_outcome) {
        case Outcome::Won:
            picture("ui/other/other_27.png", kCentreX, middle);
            picture("ui/langImg/00049.png", kCentreX, top);
            mainButton(kTagMenu, 25, "menu", kCentreX);
            break;
        case Outcome::MissedOpen:
            picture("ui/other/other_26.png", kCentreX, middle);
            picture("ui/langImg/00050.png", kCentreX, top);
            picture("ui/langImg/00052.png", kCentreX - kButtonShift, 125);
            mainButton(kTagContinue, 51, "continue", kCentreX - kButtonShift);
            mainButton(kTagRetry, 68, "retry", kCentreX + kButtonShift);
            break;
        case Outcome::MissedDone:
            picture("ui/other/other_26.png", kCentreX, middle);
            picture("ui/langImg/00050.png", kCentreX, top);
            mainButton(kTagMenu, 25, "menu", kCentreX);
            break;
        case Outcome::Endless:
            picture("ui/other/other_19.png", kCentreX, middle);
            picture("ui/langImg/00027.png", kCentreX, top);
            mainButton(kTagMenu, 25, "menu", kCentreX);
            break;
        case Outcome::None:
            mainButton(kTagMenu, 25, "menu", kCentreX);
            break;
    }
    if (m_outcome == Outcome::Won || m_outcome == Outcome::Endless) {
        picture("ui/other/other_16.png", kCaptionX, 150, {1, 0.5f});
        m_awardLabel = numberLabel(kNumberX, 150);
        if (m_awardLabel) {
            m_awardLabel->setNumber("+" + std::to_string(m_award));
        }
        // Paid as the screen is built: the player keeps it whichever button follows.
        UserData::saveRedBag(UserData::addCounter(UserData::getRedBag(), m_award));
        sound("sounds/uiyanhua.mp3");
    }
    // Only the campaign's own levels are reported: a designer's map 0 or 101 is none of them.
    switch (m_outcome) {
        case Outcome::Won:
            playEffect1();
            if (m_level) {
                PayHandler::getInstange()->finishLevel(levelName(m_levelId));
            }
            break;
        case Outcome::MissedOpen:
        case Outcome::MissedDone:
            if (m_level) {
                PayHandler::getInstange()->failLevel(levelName(m_levelId));
            }
            sound("sounds/uiscoreCalculate.mp3");
            break;
        default:
            break;
    }
}

void SettleAccountsScene::picture(const char* file, float x, float y, ld::Vec2 anchor) {
    if (auto s = ld::Sprite::create(file)) {
        s->setAnchorPoint(anchor);
        s->setPosition(x, y);
        addChild(s.get());
    }
}

BitmapNumLabel* SettleAccountsScene::numberLabel(float x, float y) {
    auto label = BitmapNumLabel::create();
    if (!label) {
        return nullptr;
    }
    label->setFontSize(22, 26);
    label->setFontName("golden");
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    addChild(label.get());
    return label.get();
}

ld::RefPtr<Button0> SettleAccountsScene::mainButton(int tag, int icon, const char* name, float x) {
    auto b = Button0::create();
    if (!b) {
        return nullptr;
    }
    b->setSize(160, 76);
    b->setTitleIcon(-1, icon);
    b->setTag(tag);
    b->setName(name);
    b->setAnchorPoint({0.5f, 0});
    b->setPosition(x, kMainButtonY);
    b->addTouchEventListener([this](ld::Node* s, ld::TouchPhase p) { touchEvent(s, p); });
    addChild(b.get());
    m_buttons[tag - 1] = b->getButton();
    return b;
}

ld::Button* SettleAccountsScene::pictureButton(const char* file, int tag, const char* name, float x,
                                               float y) {
    auto b = ld::Button::create(file);
    if (!b) {
        return nullptr;
    }
    b->setPressedActionEnabled(true);
    b->setTag(tag);
    b->setName(name);
    b->setAnchorPoint({0, 0});
    b->setPosition(x, y);
    b->addTouchEventListener([this](ld::Node* s, ld::TouchPhase p) { touchEvent(s, p); });
    addChild(b.get());
    m_buttons[tag - 1] = b.get();
    return b.get();
}

ld::Button* SettleAccountsScene::getButton(int tag) const {
    return tag >= kTagMenu && tag <= kTagRetry ? m_buttons[tag - 1] : nullptr;
}

void SettleAccountsScene::updateData() {
    const Role* profile = Role::getInstance();
    m_distanceLabel->setNumber(std::to_string(profile->getDistance()) + "m");
    m_finalScore = finalScoreOf(profile->getScore(), profile->getScoreBonus());
    UserData::addInRanking(m_finalScore);
    UserData::saveToDayBestScore(m_finalScore);
    m_countDuration = m_finalScore < 999 ? 1000 : 2000;
    m_countRate = static_cast<float>(m_finalScore) / static_cast<float>(m_countDuration);
    m_countStart = GlobalFun::GetmMillisecondNow();
    m_shown = 0;
    m_scoreLabel->setNumber("0");
    m_counting = true;
    schedule([this](float dt) { runScore(dt); }, kCountInterval, "runScore");
}

void SettleAccountsScene::runScore(float /*dt*/) {
    if (!m_counting) {
        return;
    }
    int64_t elapsed = GlobalFun::GetmMillisecondNow() - m_countStart;
    auto shown = static_cast<int64_t>(m_countRate * static_cast<float>(elapsed));
    // Reaching the final score ends the count: a score of 0 would otherwise count for ever.
    if (shown >= m_finalScore) {
        finishCount();
        return;
    }
    m_shown = static_cast<int32_t>(shown < 0 ? 0 : shown);
    m_scoreLabel->setNumber(std::to_string(m_shown));
}

void SettleAccountsScene::finishCount() {
    if (!m_counting) {
        return;
    }
    m_counting = false;
    unschedule("runScore");
    m_shown = m_finalScore;
    m_scoreLabel->setNumber(std::to_string(m_shown));
}

void SettleAccountsScene::touchEvent(ld::Node* button, ld::TouchPhase type) {
    sound(kClick);
    if (!m_presses.pressed(button, type) || m_leaving) {
        return;
    }
    Role* profile = Role::getInstance();
    switch (button->getTag()) {
        case kTagMenu:
            if (m_gameMode == 1) {
                profile->returnToLevelSelect = true;
            } else if (m_gameMode == 2) {
                profile->returnToLevelSelect = false;
            } else {
                return;
            }
            goToMenu();
            break;
        case kTagContinue:
            payToPass();
            break;
        case kTagBundle:
            openDiversityGiftBag(0);
            break;
        case kTagClose:
            profile->returnToLevelSelect = false;
            goToMenu();
            break;
        case kTagRetry:
            GameNavigator::showWin(StagePropertySelectWin::kWinId);
            break;
        default:
            break;
    }
}

void SettleAccountsScene::payToPass() {
    if (!Role::getInstance()->economy().canPay(1, kContinuePrice)) {
        GameNavigator::showWin(GetRedPacketWin::kWinId);
        return;
    }
    if (!Role::getInstance()->economy().payToPass(m_levelId, 1, kContinuePrice)) {
        return;
    }
    Role::getInstance()->returnToLevelSelect = true;
    goToMenu();
}

void SettleAccountsScene::goToMenu() {
    m_leaving = true;
    SceneChange::request(SceneChange::kMainMenu, SceneChange::kResults);
}

void SettleAccountsScene::openDiversityGiftBag(float /*dt*/) {
    if (m_leaving || GameNavigator::openWin(DiversityGiftBagWin::kWinId)) {
        return;
    }
    auto* bundle =
        dynamic_cast<DiversityGiftBagWin*>(GameNavigator::showWin(DiversityGiftBagWin::kWinId));
    if (bundle) {
        bundle->initData(m_outcome == Outcome::Won ? 1 : 2);
    }
}

void SettleAccountsScene::fireworks(const char* name, float x, float y) {
    auto anim = MDAnimation::create(name, 6, 0.1f, false, 1);
    if (!anim) {
        return;
    }
    anim->setAnchorPoint({0.5f, 0.5f});
    anim->setPosition(x, y);
    addChild(anim.get(), 100);
    anim->play();
}

void SettleAccountsScene::playEffect1() {
    const bool last = m_levelId == kLastLevel;
    fireworks("fireworks1", last ? 240 : 430, last ? 310 : 280);
    scheduleOnce([this](float dt) { playEffect3(dt); }, 0.2f, "fireworks2");
}

void SettleAccountsScene::playEffect3(float /*dt*/) {
    const bool last = m_levelId == kLastLevel;
    fireworks("fireworks2", last ? 395 : 430, last ? 190 : 140);
    scheduleOnce([this](float dt) { playEffect2(dt); }, 0.4f, "fireworks3");
}

void SettleAccountsScene::playEffect2(float /*dt*/) {
    const bool last = m_levelId == kLastLevel;
    fireworks("fireworks3", last ? 560 : 430, last ? 310 : 230);
}

void SettleAccountsScene::listen() {
    // The retry's item selection can go back to the level selection, whose start asks for
    // the item selection again: here, as on the main menu.
    m_levelChosen =
        ld::EventListenerCustom::create(GameEvents::SelectLevelComplete, [this](ld::EventCustom&) {
            if (!m_leaving) {
                GameNavigator::showWin(StagePropertySelectWin::kWinId);
            }
        });
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        m_levelChosen.get(), GameEvents::kPriorityMainMenu);
}

void SettleAccountsScene::onEnter() {
    Layer::onEnter();
    ld::EventDispatcher* events = ld::Director::getInstance()->getEventDispatcher();
    if (!m_keys || !m_keys->isRegistered()) {
        m_keys = ld::EventListenerKeyboard::create();
        m_keys->onKeyPressed = [this](std::string_view key) {
            if (key == "enter") {
                finishCount();
            } else if (key == "escape") {
                onEscape();
            }
        };
        events->addEventListenerWithSceneGraphPriority(m_keys.get(), this);
    }
    if (!m_touches || !m_touches->isRegistered()) {
        // Below the buttons, which take their own touches first.
        m_touches = ld::EventListenerTouchOneByOne::create();
        m_touches->onTouchBegan = [this](const ld::Touch&) {
            finishCount();
            return false;
        };
        events->addEventListenerWithSceneGraphPriority(m_touches.get(), this);
    }
}

bool SettleAccountsScene::onEscape() {
    if (m_leaving) {
        return false;
    }
    if (CustomWindow* top = KeyFocus::topWindow()) {
        if (WindowKeyFocus::ownsKeys(top)) {
            return false;  // the window answers its own keys
        }
        if (ld::Button* close = KeyFocus::findButton(top, "close")) {
            KeyFocus::tap(close);
        } else if (auto* closable = dynamic_cast<CustomCloseWindow*>(top)) {
            closable->closeBtnEvent(nullptr);
        } else {
            top->dispose();
        }
        return true;
    }
    Role::getInstance()->returnToLevelSelect = false;
    goToMenu();
    return true;
}

void SettleAccountsScene::cleanup() {
    if (m_levelChosen) {
        ld::Director::getInstance()->getEventDispatcher()->removeEventListener(m_levelChosen.get());
        m_levelChosen = nullptr;
    }
    Layer::cleanup();
}
