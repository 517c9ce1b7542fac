#include "ui/SelectLevelWin.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/core/Log.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/text/Catalog.h"
#include "platform/widgets/Button.h"
#include "ui/HintLabel.h"
#include "ui/SelectLevelButton.h"
#include "ui/SelectLevelPromptWin.h"
#include "ui/UIManager.h"
#include "ui/WindowKeyFocus.h"
#include "world/GameSounds.h"

namespace {

constexpr float kCloseInset = 8;

constexpr const char* kRouteMaps[2] = {"levelBack/selectLevelBack_1.jpg",
                                       "levelBack/selectLevelBack_2.jpg"};
constexpr const char* kArrow = "ui/langBtn/langBtn_5.png";
constexpr const char* kClose = "ui/langBtn/langBtn_6.png";
constexpr float kSelectWidth = 800;
constexpr float kSelectHeight = 480;
constexpr int kLeft = -1;
constexpr int kRight = 1;

void click() {
    GameSounds::getInstance()->playEffectSound("sounds/uiclick.mp3", false);
}

std::string levelName(int id) {
    return "level" + std::to_string(id);
}

ld::RefPtr<ld::Button> windowButton(int tag, const char* name) {
    ld::RefPtr<ld::Button> b =
        ld::Button::create(tag == SelectLevelWin::kTagClose ? kClose : kArrow);
    if (b) {
        b->setPressedActionEnabled(true);
        b->setTag(tag);
        b->setName(name);
    }
    return b;
}

}  // namespace

ld::RefPtr<SelectLevelWin> SelectLevelWin::create() {
    ld::RefPtr<SelectLevelWin> w(new SelectLevelWin());
    return w->init() ? w : nullptr;
}

int SelectLevelWin::finishedLevels() {
    return std::clamp(UserData::getAccomplishLevelCount(), 0, kLevelCount);
}

int SelectLevelWin::initialRoute(int finished) {
    return std::clamp((finished - 1) / kLevelsPerRoute + 1, 1, 2);
}

bool SelectLevelWin::init() {
    if (!CustomWindow::init()) {
        return false;
    }
    setName("SelectLevelWin");
    setWinSize(static_cast<int>(kSelectWidth), static_cast<int>(kSelectHeight));
    setOpenEffect(kOpenEffectNone);

    for (int i = 0; i < 2; ++i) {
        m_routeMap[i] = ld::Sprite::create(kRouteMaps[i]);
        if (!m_routeMap[i]) {
            // Without its picture the route still offers its levels.
            ld::Log::error(std::string("level selection: route map ") + kRouteMaps[i] +
                           " is missing");
            m_routeMap[i] = ld::Sprite::create();
            m_routeMap[i]->setContentSize({kSelectWidth, kSelectHeight});
        }
        m_routeMap[i]->setAnchorPoint({0.5f, 0.5f});
        m_routeMap[i]->setPosition(kSelectWidth / 2, kSelectHeight / 2);
    }
    initRoute1();
    initRoute2();

    auto callback = [this](ld::Node* sender, ld::TouchPhase phase) { touchEvent(sender, phase); };
    if (ld::RefPtr<ld::Button> close = windowButton(kTagClose, "close")) {
        close->setAnchorPoint({0, 1});
        // Off the corner by the focus frame's width, so neither is cut by the screen's edge.
        close->setPosition(kSelectWidth - close->getContentSize().width - kCloseInset,
                           kSelectHeight - kCloseInset);
        close->addTouchEventListener(callback);
        addChild(close.get(), 2);
    }
    if (ld::RefPtr<ld::Button> previous = windowButton(kTagPrevious, "route_prev")) {
        // The button's pictures are its children: they carry the mirroring.
        for (ld::Node* n : {previous->getRendererNormal(), previous->getRendererPressed()}) {
            if (n) {
                n->setFlippedX(true);
            }
        }
        previous->setAnchorPoint({0, 0.5f});
        previous->setPosition(0, kSelectHeight * 0.5f);
        previous->addTouchEventListener(callback);
        addChild(previous.get(), 2);
    }
    if (ld::RefPtr<ld::Button> next = windowButton(kTagNext, "route_next")) {
        next->setAnchorPoint({0, 0.5f});
        next->setPosition(kSelectWidth - next->getContentSize().width, kSelectHeight * 0.5f);
        next->addTouchEventListener(callback);
        addChild(next.get(), 2);
    }

    ld::RefPtr<HintLabel> hint = HintLabel::create();
    ld::RefPtr<WindowKeyFocus> focus = WindowKeyFocus::create();
    if (!hint || !focus) {
        return false;
    }
    addChild(hint.get(), 4);
    addChild(focus.get(), 3);
    m_hint = hint.get();
    m_focus = focus.get();
    m_focus->onEdge = [this](WindowKeyFocus::Direction d) {
        if (d == WindowKeyFocus::Direction::Right && m_route == 1) {
            switchRoute(2, kLeft);
        } else if (d == WindowKeyFocus::Direction::Left && m_route == 2) {
            switchRoute(1, kRight);
        }
    };
    m_focus->onKey = [this](std::string_view key) {
        if (key == "escape") {
            click();
            dispose();
        } else if (key == "pageup" || key == "pagedown") {
            switchRoute(m_route == 1 ? 2 : 1, 0);
        } else if (key == "wheel_down" && m_route == 1) {
            switchRoute(2, 0);
        } else if (key == "wheel_up" && m_route == 2) {
            switchRoute(1, 0);
        }
    };

    // Locked levels do not take touches, but a click on one gets an answer.
    m_lockedTouches = ld::EventListenerTouchOneByOne::create();
    m_lockedTouches->setSwallowTouches(true);
    m_lockedTouches->onTouchBegan = [this](const ld::Touch& t) {
        return lockedLevelAt(t.getLocation()) > 0;
    };
    m_lockedTouches->onTouchEnded = [this](const ld::Touch& t) {
        if (int id = lockedLevelAt(t.getLocation()); id > 0) {
            lockedTapped(id);
        }
    };
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_lockedTouches.get(), this);

    selectRoute(initialRoute(m_finished));
    return true;
}

void SelectLevelWin::initRoute1() {
    fillRoute(1);
}

void SelectLevelWin::initRoute2() {
    fillRoute(2);
}

void SelectLevelWin::fillRoute(int route) {
    m_finished = finishedLevels();
    ld::Sprite* map = m_routeMap[route - 1].get();
    map->removeAllChildren();
    int first = (route - 1) * kLevelsPerRoute + 1;
    for (int id = first; id < first + kLevelsPerRoute; ++id) {
        if (ld::RefPtr<ld::Node> node = createLevelBtn(id)) {
            map->addChild(node.get());
        }
    }
}

ld::RefPtr<ld::Node> SelectLevelWin::createLevelBtn(int levelId) {
    const StdSelectLevel* row =
        GameData::pStdSelectLevelProvider
            ? GameData::pStdSelectLevelProvider->getStdSelectLevelById(levelId)
            : nullptr;
    if (!row) {
        ld::Log::error("level selection: config/selectLevel.plist has no row for level " +
                       std::to_string(levelId));
        return nullptr;
    }
    bool home = levelId % 10 == 0;
    ld::Vec2 at(static_cast<float>(row->x), static_cast<float>(row->y));
    if (!isOpen(levelId, m_finished)) {
        ld::RefPtr<ld::Sprite> locked = ld::Sprite::create(SelectLevelButton::imagePath(
            home ? SelectLevelButton::kLockedHome : SelectLevelButton::kLocked));
        if (!locked) {
            return nullptr;
        }
        locked->setAnchorPoint({0.5f, 0.5f});
        locked->setPosition(at);
        locked->setTag(levelId);
        locked->setName(levelName(levelId));
        return locked;
    }
    ld::RefPtr<SelectLevelButton> button = SelectLevelButton::create(
        home ? SelectLevelButton::kOpenHome : SelectLevelButton::kOpen, levelId);
    if (!button) {
        return nullptr;
    }
    button->setSize(45, 43);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(at);
    if (!home) {
        button->setTitleIcon(row->order, -1);
    }
    if (levelId <= m_finished) {
        const StdLevel* level = GameData::pStdLevelProvider
                                    ? GameData::pStdLevelProvider->getStdLevelById(levelId)
                                    : nullptr;
        button->setStars(level ? level->star : 0);
    }
    button->setTag(levelId);
    button->getButton()->setName(levelName(levelId));
    button->addTouchEventListener(
        [this](ld::Node* sender, ld::TouchPhase phase) { levelBtnTouchEvent(sender, phase); });
    return button.get();
}

ld::Sprite* SelectLevelWin::getRouteMap(int route) const {
    return route == 1 || route == 2 ? m_routeMap[route - 1].get() : nullptr;
}

ld::Node* SelectLevelWin::getLevelNode(int levelId) const {
    if (levelId < 1 || levelId > kLevelCount) {
        return nullptr;
    }
    return m_routeMap[routeOf(levelId) - 1]->getChildByTag(levelId);
}

void SelectLevelWin::selectRoute(int route) {
    route = std::clamp(route, 1, 2);
    m_route = route;
    ld::Sprite* shown = m_routeMap[route - 1].get();
    ld::Sprite* hidden = m_routeMap[2 - route].get();
    if (hidden->getParent() == this) {
        removeChild(hidden, false);
    }
    if (shown->getParent() != this) {
        addChild(shown, -1);
    }
    refocus(0);
}

void SelectLevelWin::switchRoute(int route, int enterFromSide) {
    click();
    selectRoute(route);
    refocus(enterFromSide);
}

// Keys start from the next level to play, or from the side the player came in from.
void SelectLevelWin::refocus(int enterFromSide) {
    if (!m_focus) {
        return;
    }
    m_focus->clear();
    SelectLevelButton* pick = nullptr;
    for (const auto& child : m_routeMap[m_route - 1]->getChildren()) {
        auto* button = dynamic_cast<SelectLevelButton*>(child.get());
        if (!button) {
            continue;
        }
        int id = button->getTag();
        m_focus->add(button, [this, id] {
            click();
            chooseLevel(id);
        });
        bool better = !pick;
        if (pick && enterFromSide == kLeft) {
            better = button->getPositionX() < pick->getPositionX();
        } else if (pick && enterFromSide == kRight) {
            better = button->getPositionX() > pick->getPositionX();
        } else if (pick) {
            better = !pick->getMarker() && (button->getMarker() || id > pick->getTag());
        }
        if (better) {
            pick = button;
        }
    }
    m_focus->focus(pick);
}

void SelectLevelWin::touchEvent(ld::Node* sender, ld::TouchPhase phase) {
    click();
    if (!m_presses.pressed(sender, phase)) {
        return;
    }
    switch (sender->getTag()) {
        case kTagClose:
            dispose();
            return;
        case kTagPrevious:
            selectRoute(m_route == 1 ? 2 : m_route - 1);
            return;
        case kTagNext:
            selectRoute(m_route == 2 ? 1 : m_route + 1);
            return;
        default:
            return;
    }
}

void SelectLevelWin::levelBtnTouchEvent(ld::Node* sender, ld::TouchPhase phase) {
    click();
    if (m_presses.pressed(sender, phase)) {
        chooseLevel(sender->getTag());
    }
}

void SelectLevelWin::chooseLevel(int levelId) {
    Role* role = Role::getInstance();
    role->levelId = levelId;
    // A level chosen here is a campaign run, even when the player came from the endless mode.
    role->gameMode = 1;
    if (m_prompt && m_prompt->getParent()) {
        return;
    }
    ld::RefPtr<SelectLevelPromptWin> prompt = SelectLevelPromptWin::create();
    if (!prompt) {
        ld::Log::error("level selection: the level prompt could not be built");
        return;
    }
    prompt->setData(levelId);
    if (UIManager::showSecond(prompt.get())) {
        m_prompt = prompt;
    }
}

int SelectLevelWin::lockedLevelAt(ld::Vec2 worldPoint) const {
    for (const auto& child : m_routeMap[m_route - 1]->getChildren()) {
        if (dynamic_cast<SelectLevelButton*>(child.get()) || !child->isVisible()) {
            continue;
        }
        ld::Size s = child->getContentSize();
        ld::Vec2 p = child->convertToNodeSpace(worldPoint);
        if (ld::Rect(0, 0, s.width, s.height).containsPoint(p)) {
            return child->getTag();
        }
    }
    return 0;
}

void SelectLevelWin::lockedTapped(int levelId) {
    click();
    ld::Node* node = getLevelNode(levelId);
    ld::Vec2 at = node ? node->getPosition() : ld::Vec2(kSelectWidth / 2, kSelectHeight / 2);
    m_hint->show(ld::trFormat("通过第%d关后开启", levelId - 1));
    // Above the level, kept on the map.
    m_hint->setPosition(std::clamp(at.x, 120.0f, kSelectWidth - 120),
                        std::min(at.y + 42, kSelectHeight - 30));
}
