#include "ui/GameSetWin.h"

#include "data/UserData.h"
#include "ui/CustomButton.h"
#include "ui/CustomPanel.h"
#include "ui/GameNavigator.h"
#include "ui/ImagePath.h"
#include "ui/WindowButtons.h"
#include "world/GameSounds.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 315;
// The marks lie above the boxes they tick.
constexpr int kZMark = 2;

void addText(ld::Node* window, int textId, float x, float y, ld::Vec2 anchor = {0, 0.5f}) {
    if (ld::RefPtr<ld::Sprite> s = ld::Sprite::create(langImgPath(textId))) {
        s->setAnchorPoint(anchor);
        s->setPosition(x, y);
        window->addChild(s.get(), 1);
    }
}

ld::Sprite* addMark(ld::Node* window, ld::Vec2 at) {
    ld::RefPtr<ld::Sprite> mark = ld::Sprite::create("ui/other/other_24.png");
    if (!mark) {
        return nullptr;
    }
    mark->setAnchorPoint({0, 0});
    mark->setPosition(at);
    window->addChild(mark.get(), kZMark);
    return mark.get();
}

}  // namespace

ld::RefPtr<GameSetWin> GameSetWin::create() {
    ld::RefPtr<GameSetWin> w(new GameSetWin());
    return w->init() ? w : nullptr;
}

bool GameSetWin::init() {
    if (!CloseWindow0::init()) {
        return false;
    }
    setName("GameSetWin");
    setWinSize(kWidth, kHeight);
    setTilet(3);
    setOpenEffect(kOpenEffectPop);
    if (ld::RefPtr<Panel4> panel = Panel4::create()) {
        panel->setAnchorPoint({0, 0});
        panel->setSize(295, 120);
        panel->move((kWidth - 295) / 2, 92);
        addChild(panel.get());
    }

    auto box = [this](int tag, const char* name, float x, float y) -> ld::Button* {
        ld::RefPtr<ld::Button> b = ld::Button::create("ui/other/other_25.png");
        if (!b) {
            return nullptr;
        }
        b->setAnchorPoint({0, 0});
        b->setPosition(x, y);
        b->setTag(tag);
        b->setName(name);
        b->addTouchEventListener(
            [this](ld::Node* sender, ld::TouchPhase phase) { btnEvent(sender, phase); });
        addChild(b.get(), 1);
        return b.get();
    };

    // Music and sound, side by side under the title.
    ld::Button* music = box(kTagMusic, "music", 42, 220);
    addText(this, 43, 86, 238);
    ld::Button* sound = box(kTagSound, "sound", 172, 220);
    addText(this, 44, 216, 238);
    m_musicMark = music ? addMark(this, music->getPosition() + ld::Vec2(3, 3)) : nullptr;
    m_soundMark = sound ? addMark(this, sound->getPosition() + ld::Vec2(3, 3)) : nullptr;

    // The controls' side, on the panel.
    addText(this, 42, kWidth / 2.0f, 190, {0.5f, 0.5f});
    m_boxA = box(kTagControlA, "control_left", 30, 115);
    addText(this, 46, 72, 133);
    m_boxB = box(kTagControlB, "control_right", 168, 115);
    addText(this, 45, 210, 133);
    m_controlMark = addMark(this, {0, 0});

    ld::RefPtr<Button0> close = Button0::create();
    if (!close) {
        return false;
    }
    setUpTextButton(*close, 155, 76, 25, kTagClose, "close",
                    [this](ld::Node* sender, ld::TouchPhase phase) { btnEvent(sender, phase); });
    close->setPosition((kWidth - 155) / 2.0f, 10);
    addChild(close.get());
    return true;
}

void GameSetWin::onAddedToStage() {
    CloseWindow0::onAddedToStage();
    initData();
}

void GameSetWin::initData() {
    if (m_musicMark) {
        m_musicMark->setVisible(UserData::getMusic());
    }
    if (m_soundMark) {
        m_soundMark->setVisible(UserData::getSound());
    }
    placeControlMark(UserData::getControl());
}

void GameSetWin::placeControlMark(bool optionB) {
    ld::Node* box = optionB ? m_boxB : m_boxA;
    if (m_controlMark && box) {
        m_controlMark->setPosition(box->getPosition() + ld::Vec2(3, 3));
    }
}

void GameSetWin::btnEvent(ld::Node* sender, ld::TouchPhase phase) {
    if (phase == ld::TouchPhase::Began) {
        playUiClick();
        return;
    }
    if (phase != ld::TouchPhase::Ended || !sender) {
        return;
    }
    switch (sender->getTag()) {
        case kTagMusic: {
            bool on = !(m_musicMark ? m_musicMark->isVisible() : UserData::getMusic());
            if (m_musicMark) {
                m_musicMark->setVisible(on);
            }
            UserData::saveMusic(on);
            // Starts the menu's music again, or stops it when the switch is now off.
            GameSounds::getInstance()->playGameBackgroundMusic("sounds/uistartGameBtn.mp3", true);
            break;
        }
        case kTagSound: {
            bool on = !(m_soundMark ? m_soundMark->isVisible() : UserData::getSound());
            if (m_soundMark) {
                m_soundMark->setVisible(on);
            }
            UserData::saveSound(on);
            break;
        }
        case kTagControlA:
            UserData::saveControl(false);
            placeControlMark(false);
            break;
        case kTagControlB:
            UserData::saveControl(true);
            placeControlMark(true);
            break;
        case kTagClose:
            if (getWinId() > 0) {
                GameNavigator::closeWin(getWinId());
            } else {
                dispose();  // not opened by its id
            }
            break;
        default:
            break;
    }
}
