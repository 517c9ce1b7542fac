#include "menu/GameMainMenu.h"

#include "data/GameData.h"
#include "data/Role.h"
#include "data/UserData.h"
#include "data/UserLoginAward.h"
#include "data/UserQuest.h"
#include "menu/HighestScorePanel.h"
#include "menu/MenuDialogs.h"
#include "menu/QuitGameWin.h"
#include "menu/RedBagPanel.h"
#include "menu/RolePropertyPanel.h"
#include "menu/TiLiPanel.h"
#include "platform/event/EventDispatcher.h"
#include "platform/render/Label.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Director.h"
#include "ui/CustomButton.h"
#include "ui/CustomCloseWindow.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/GameRankWin.h"
#include "ui/GameSetWin.h"
#include "ui/KeyFocus.h"
#include "ui/LogInAwardWin.h"
#include "ui/MenuKeys.h"
#include "ui/QuestWin.h"
#include "ui/SelectLevelWin.h"
#include "ui/StagePropertySelectWin.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"
#include "ui/WindowKeyFocus.h"
#include "world/GameSounds.h"

namespace {

constexpr int kQuestClaimable = 2;
constexpr float kBoardWidth = 773;
constexpr float kTitleClearance = 6;  // between the title and each lantern
constexpr float kBoardHeight = 310;

GameMainMenu* g_current = nullptr;

size_t windowsOpen() {
    size_t n = 0;
    for (UIBaseLayer* layer : {UIManager::normalLayer, UIManager::secondLayer}) {
        n += layer ? layer->getChildrenCount() : 0;
    }
    return n;
}

void click() {
    GameSounds::getInstance()->playEffectSound("sounds/uiclick.mp3", false);
}

// A picture on the board; a missing one leaves a gap and is named in the log.
ld::Sprite* decorate(ld::Node* board, const char* file, ld::Vec2 anchor, float x, float y,
                     bool mirrored = false) {
    auto s = ld::Sprite::create(file);
    if (!s) {
        return nullptr;
    }
    s->setAnchorPoint(anchor);
    s->setPosition(x, y);
    s->setFlippedX(mirrored);
    board->addChild(s.get());
    return s.get();
}

}  // namespace

ld::RefPtr<ld::Scene> GameMainMenu::createScene() {
    auto menu = create();
    auto scene = ld::Scene::createWith(menu.get());
    if (!scene) {
        return nullptr;
    }
    UIManager::initialize(scene.get());
    if (auto focus = KeyFocus::create(menu.get())) {
        scene->addChild(focus.get());
        menu->m_focus = focus.get();
    }
    menu->loginAward();
    return scene;
}

ld::RefPtr<GameMainMenu> GameMainMenu::create() {
    ld::RefPtr<GameMainMenu> menu(new GameMainMenu());
    return menu->init() ? menu : nullptr;
}

GameMainMenu::GameMainMenu() : m_current(g_current) {}

GameMainMenu::~GameMainMenu() {
    GameNavigator::clear();
}

GameMainMenu* GameMainMenu::current() {
    return g_current;
}

void GameMainMenu::enterForeground() {
    if (g_current && g_current->m_tiLi) {
        g_current->m_tiLi->startDownTime(false);
    }
}

bool GameMainMenu::init() {
    if (!Layer::init()) {
        return false;
    }
    setName("GameMainMenu");
    Role* profile = Role::getInstance();
    profile->initBuyData();
    profile->clearSelectData();
    profile->initGameData();
    profile->initGameLevel();
    profile->setConfigData();
    if (GameData::pUserQuestMgr) {
        GameData::pUserQuestMgr->updateToDayQuest();
    }
    if (!buildScreen()) {
        return false;
    }
    m_listeners.add(GameEvents::SelectLevelComplete, GameEvents::kPriorityMainMenu,
                    [](GameEventData*) { GameNavigator::showWin(StagePropertySelectWin::kWinId); });
    m_listeners.add(GameEvents::OpenLoginAwardWin, GameEvents::kPriorityMainMenu,
                    [](GameEventData*) { GameNavigator::showWin(LogInAwardWin::kWinId); });
    m_listeners.add(GameEvents::CloseLoginAwardWin, GameEvents::kPriorityMainMenu,
                    [](GameEventData*) {
                        // Acted on once: later closes of the login window stay on the menu.
                        Role::getInstance()->returnToLevelSelect = false;
                        GameNavigator::showWin(SelectLevelWin::kWinId);
                    });
    GameSounds::getInstance()->playGameBackgroundMusic("sounds/uistartGameBtn.mp3", true);
    scheduleUpdate();
    m_current.publish(this);
    return true;
}

bool GameMainMenu::buildScreen() {
    const ld::Size screen = ld::Director::getInstance()->getVisibleSize();
    decorate(this, "ui/back/00000.jpg", {0, 0}, 0, 0);
    decorate(this, "ui/other/other_31.png", {0.5f, 1}, screen.width / 2, screen.height);

    auto tiLi = TiLiPanel::create();
    auto redBag = RedBagPanel::create();
    if (!tiLi || !redBag) {
        return false;
    }
    tiLi->setAnchorPoint({0, 1});
    tiLi->setPosition(12, screen.height - 8);
    addChild(tiLi.get());
    m_tiLi = tiLi.get();
    redBag->setAnchorPoint({0, 1});
    redBag->setPosition(12 + 458, screen.height - 8);
    addChild(redBag.get());
    m_redBag = redBag.get();
    return buildBoard() && buildBottomRow();
}

bool GameMainMenu::buildBoard() {
    const ld::Size screen = ld::Director::getInstance()->getVisibleSize();
    auto board = ld::Scale9Sprite::create("ui/other/other_0.png", {0, 0, 65, 76}, {25, 53, 15, 7});
    auto rolePanel = RolePropertyPanel::create();
    auto scorePanel = HighestScorePanel::create();
    if (!board || !rolePanel || !scorePanel) {
        return false;
    }
    board->setContentSize({kBoardWidth, kBoardHeight});
    board->setAnchorPoint({0.5f, 0});
    board->setPosition(screen.width / 2, 100);
    addChild(board.get());
    // The top band carries the title between two lanterns, with an ornament at each end; a
    // longer title is set smaller to stand clear of the lanterns.
    const float band = kBoardHeight - 27;
    decorate(board.get(), "ui/other/other_2.png", {0, 0.5f}, 14, band);
    decorate(board.get(), "ui/other/other_2.png", {1, 0.5f}, kBoardWidth - 14, band, true);
    ld::Sprite* title =
        decorate(board.get(), "ui/langImg/00006.png", {0.5f, 0.5f}, kBoardWidth / 2, band);
    ld::Sprite* lantern =
        decorate(board.get(), "ui/other/other_3.png", {0.5f, 0.5f}, kBoardWidth / 2 - 120, band);
    decorate(board.get(), "ui/other/other_3.png", {0.5f, 0.5f}, kBoardWidth / 2 + 120, band);
    if (title) {
        const float lanternWidth = lantern ? lantern->getContentSize().width : 0;
        title->setFitWidth(2 * (120 - lanternWidth / 2 - kTitleClearance));
    }

    rolePanel->setAnchorPoint({0, 0});
    rolePanel->setPosition(102, 250);
    board->addChild(rolePanel.get());
    m_rolePanel = rolePanel.get();
    scorePanel->setAnchorPoint({0, 1});
    scorePanel->setPosition(590, 250);
    board->addChild(scorePanel.get());
    m_scorePanel = scorePanel.get();
    return true;
}

bool GameMainMenu::buildBottomRow() {
    auto touch = [this](ld::Node* s, ld::TouchPhase p) { touchEvent(s, p); };
    struct Small {
        int tag;
        int icon;
        const char* name;
    } smalls[] = {
        {kTagSettings, 3, "settings"}, {kTagRanking, 4, "ranking"}, {kTagQuest, 5, "quest"}};
    float x = 15;
    const float y = 15;
    for (const Small& s : smalls) {
        auto b = Button0::create();
        if (!b) {
            return false;
        }
        b->setSize(133, 76);
        b->setTitleIcon(-1, s.icon);
        b->setTag(s.tag);
        b->getButton()->setName(s.name);
        b->setPosition(x, y);
        b->addTouchEventListener(touch);
        addChild(b.get());
        m_buttons[s.tag - kTagSettings] = b->getButton();
        x += 133 + 15;
    }
    const float thirdX = x - 148;
    if (auto badge = ld::Sprite::create("ui/other/other_30.png")) {
        badge->setPosition(thirdX + 130, y + 70);
        addChild(badge.get());
        m_questBadge = badge.get();
        refreshQuestBadge();
    }
    x = thirdX + 133 + 20;
    struct Big {
        int tag;
        const char* file;
        const char* name;
    } bigs[] = {{kTagEndless, "ui/langBtn/langBtn_0.png", "endless"},
                {kTagCampaign, "ui/langBtn/langBtn_1.png", "start"}};
    for (const Big& m : bigs) {
        auto b = ld::Button::create(m.file);
        if (!b) {
            return false;
        }
        b->setPressedActionEnabled(true);
        b->setTag(m.tag);
        b->setName(m.name);
        ld::Size size = b->getContentSize();
        b->setPosition(x + size.width / 2, y + size.height / 2);
        b->addTouchEventListener(touch);
        addChild(b.get());
        m_buttons[m.tag - kTagSettings] = b.get();
        x += size.width + 15;
    }
    // Locked, the endless button must not look like the main action: greyed, with a lock and
    // the level that opens it. It still answers a touch with why.
    ld::Button* endless = m_buttons[kTagEndless - kTagSettings];
    auto lock = ld::Node::create();
    auto padlock = ld::Sprite::create("ui/selectLevel/selectLevelBtn_2.png");
    auto caption = ld::Label::createWithSystemFont("第10关开启", "Arial", 16);
    if (!lock || !padlock || !caption) {
        return false;
    }
    ld::Rect box = endless->getBoundingBox();
    // On the corner, clear of the button's words.
    padlock->setScale(0.75f);
    padlock->setPosition(box.minX() + 8, box.maxY() - 6);
    caption->setColor({255, 244, 214});
    caption->setAnchorPoint({0.5f, 0});
    caption->setPosition(box.minX() + box.size.width / 2, box.minY() + 6);
    lock->addChild(padlock.get());
    lock->addChild(caption.get());
    addChild(lock.get());
    m_endlessLock = lock.get();
    refreshEndlessLock();
    return true;
}

void GameMainMenu::refreshEndlessLock() {
    ld::Button* endless = m_buttons[kTagEndless - kTagSettings];
    if (!endless || !m_endlessLock) {
        return;
    }
    bool locked = UserData::getAccomplishLevelCount() < kEndlessAfterLevels;
    m_endlessLock->setVisible(locked);
    const ld::Color3B look = locked ? ld::Color3B{140, 140, 140} : ld::Color3B{};
    for (ld::Node* picture : {endless->getRendererNormal(), endless->getRendererPressed()}) {
        if (picture) {
            picture->setColor(look);
        }
    }
}

ld::Button* GameMainMenu::getMenuButton(int tag) const {
    return tag >= kTagSettings && tag <= kTagCampaign ? m_buttons[tag - kTagSettings] : nullptr;
}

void GameMainMenu::loginAward() {
    if (UserLoginAwardMgr* awards = GameData::pUserLoginAwardMgr) {
        awards->setTodayMayAward();
        // The level selection waits for the login window's close when that one opens.
        if (awards->mayAward && GameNavigator::showWin(LogInAwardWin::kWinId)) {
            return;
        }
    }
    Role* profile = Role::getInstance();
    if (profile->returnToLevelSelect) {
        profile->returnToLevelSelect = false;
        GameNavigator::showWin(SelectLevelWin::kWinId);
    }
}

void GameMainMenu::touchEvent(ld::Node* sender, ld::TouchPhase phase) {
    const int tag = sender->getTag();
    if (tag != kTagCampaign || phase != ld::TouchPhase::Ended) {
        click();
    }
    if (phase != ld::TouchPhase::Ended) {
        return;
    }
    Role* profile = Role::getInstance();
    switch (tag) {
        case kTagSettings:
            GameNavigator::showWin(GameSetWin::kWinId);
            break;
        case kTagRanking:
            GameNavigator::showWin(GameRankWin::kWinId);
            break;
        case kTagQuest:
            GameNavigator::showWin(QuestWin::kWinId);
            break;
        case kTagEndless:
            if (UserData::getAccomplishLevelCount() < kEndlessAfterLevels) {
                MenuDialogs::showMessage(kEndlessLockedText);
            } else {
                profile->gameMode = 2;
                GameNavigator::showWin(StagePropertySelectWin::kWinId);
            }
            break;
        case kTagCampaign:
            profile->gameMode = 1;
            GameNavigator::showWin(SelectLevelWin::kWinId);
            break;
        default:
            break;
    }
}

bool GameMainMenu::onEscape() {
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
    if (auto quit = QuitGameWin::create()) {
        UIManager::show(quit.get());
    }
    return true;
}

void GameMainMenu::onEnter() {
    Layer::onEnter();
    refreshEndlessLock();
    if (m_keys && m_keys->isRegistered()) {
        return;
    }
    m_keys = ld::EventListenerKeyboard::create();
    m_keys->onKeyPressed = [this](std::string_view key) {
        if (menuKey(key) == "escape") {
            onEscape();
        }
    };
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_keys.get(), this);
}

void GameMainMenu::update(float dt) {
    (void)dt;
    size_t open = windowsOpen();
    if (open != m_windowCount) {
        m_windowCount = open;
        afterWindowsChanged();
    }
}

void GameMainMenu::afterWindowsChanged() {
    if (m_rolePanel) {
        m_rolePanel->refresh(m_windowCount > 0);
    }
    if (GameData::pUserQuestMgr) {
        GameData::pUserQuestMgr->updateToDayQuest();
    }
    refreshQuestBadge();
}

void GameMainMenu::refreshQuestBadge() {
    if (m_questBadge) {
        m_questBadge->setVisible(UserData::getUserQuestState() == kQuestClaimable);
    }
}

void GameMainMenu::cleanup() {
    m_listeners.removeAll();
    Layer::cleanup();
}
