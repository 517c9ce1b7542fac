#include "ui/GameSetWin.h"

#include <string>

#include "data/UserData.h"
#include "platform/core/Log.h"
#include "platform/text/Catalog.h"
#include "ui/CustomButton.h"
#include "ui/CustomPanel.h"
#include "ui/GameNavigator.h"
#include "ui/ImagePath.h"
#include "ui/WindowButtons.h"
#include "world/GameSounds.h"

namespace {

constexpr int kSetWidth = 320;
constexpr int kSetHeight = 420;
// The marks lie above the boxes they tick.
constexpr int kSetZMark = 2;
constexpr ld::Color3B kTextColour{104, 56, 24};
constexpr const char* kChineseName = "中文";

ld::RefPtr<ld::Label> addLabel(ld::Node* window, const std::string& text, float size, float x,
                               float y, ld::Vec2 anchor) {
    ld::RefPtr<ld::Label> label = ld::Label::createWithSystemFont(text, "Arial", size);
    if (label) {
        label->setTextColor(kTextColour);
        label->setAnchorPoint(anchor);
        label->setPosition(x, y);
        window->addChild(label.get(), 1);
    }
    return label;
}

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
    window->addChild(mark.get(), kSetZMark);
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
    setWinSize(kSetWidth, kSetHeight);
    setTilet(3);
    setOpenEffect(kOpenEffectPop);
    if (ld::RefPtr<Panel4> panel = Panel4::create()) {
        panel->setAnchorPoint({0, 0});
        panel->setSize(295, 120);
        panel->move((kSetWidth - 295) / 2, 92);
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

    // A volume button: the box with its sign on it.
    auto step = [&box](int tag, const char* name, const char* sign, float x, float y) {
        if (ld::Button* b = box(tag, name, x, y)) {
            ld::Size s = b->getContentSize();
            addLabel(b, sign, 26, s.width / 2, s.height / 2, {0.5f, 0.5f});
        }
    };
    // Music and sound, each with its volume, under the title; then the flashing switch.
    ld::Button* music = box(kTagMusic, "music", 24, 316);
    addText(this, 43, 66, 334);
    step(kTagMusicDown, "music_down", "－", 150, 316);
    m_musicVolume = addLabel(this, "", 20, 218, 334, {0.5f, 0.5f}).get();
    step(kTagMusicUp, "music_up", "＋", 250, 316);
    ld::Button* sound = box(kTagSound, "sound", 24, 270);
    addText(this, 44, 66, 288);
    step(kTagSoundDown, "sound_down", "－", 150, 270);
    m_soundVolume = addLabel(this, "", 20, 218, 288, {0.5f, 0.5f}).get();
    step(kTagSoundUp, "sound_up", "＋", 250, 270);
    ld::Button* flashing = box(kTagReduceFlashing, "reduce_flashing", 24, 224);
    // Set smaller where a language's words run longer than the row's room.
    if (auto label = addLabel(this, "减少闪烁", 22, 66, 242, {0, 0.5f})) {
        label->setFitWidth(100);
    }
    // The language, beside the close button: the flashing row also holds the ghost switch.
    if (ld::Button* language = box(kTagLanguage, "language", 262, 30)) {
        ld::Size s = language->getContentSize();
        m_language = addLabel(language, "", 14, s.width / 2, s.height / 2, {0.5f, 0.5f}).get();
    }
    m_musicMark = music ? addMark(this, music->getPosition() + ld::Vec2(3, 3)) : nullptr;
    m_soundMark = sound ? addMark(this, sound->getPosition() + ld::Vec2(3, 3)) : nullptr;
    m_flashMark = flashing ? addMark(this, flashing->getPosition() + ld::Vec2(3, 3)) : nullptr;
    // The best run's ghost, beside the flashing switch.
    ld::Button* ghost = box(kTagGhost, "ghost", 170, 224);
    if (auto label = addLabel(this, "幽灵赛跑", 22, 212, 242, {0, 0.5f})) {
        label->setFitWidth(92);
    }
    m_ghostMark = ghost ? addMark(this, ghost->getPosition() + ld::Vec2(3, 3)) : nullptr;

    // The controls' side, on the panel.
    addText(this, 42, kSetWidth / 2.0f, 190, {0.5f, 0.5f});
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
    close->setPosition((kSetWidth - 155) / 2.0f, 10);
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
    if (m_flashMark) {
        m_flashMark->setVisible(UserData::getReduceFlashing());
    }
    if (m_ghostMark) {
        m_ghostMark->setVisible(UserData::getGhost());
    }
    placeControlMark(UserData::getControl());
    showVolumes();
    showLanguage();
}

void GameSetWin::showLanguage() {
    if (m_language) {
        // Named in its own language, never translated: whoever cannot read the other finds it.
        const bool chinese = ld::Catalog::getInstance().language() == ld::Catalog::sourceLanguage;
        m_language->setString(chinese ? "EN" : kChineseName);
    }
}

void GameSetWin::switchLanguage() {
    auto& catalog = ld::Catalog::getInstance();
    const std::string next = catalog.language() == ld::Catalog::sourceLanguage
                                 ? "en"
                                 : std::string(ld::Catalog::sourceLanguage);
    if (auto problem = catalog.setLanguage(next)) {
        ld::Log::error(problem->text());
        return;
    }
    UserData::saveLanguage(next);
    ld::Node* root = this;
    while (root->getParent()) {
        root = root->getParent();
    }
    ld::Label::retranslateTree(*root);
    showLanguage();
}

void GameSetWin::showVolumes() {
    if (m_musicVolume) {
        m_musicVolume->setString(std::to_string(UserData::getMusicVolume()) + "%");
    }
    if (m_soundVolume) {
        m_soundVolume->setString(std::to_string(UserData::getSoundVolume()) + "%");
    }
}

void GameSetWin::changeVolume(bool music, int delta) {
    if (music) {
        UserData::saveMusicVolume(UserData::getMusicVolume() + delta);
    } else {
        UserData::saveSoundVolume(UserData::getSoundVolume() + delta);
    }
    // The music playing follows at once; the next effect plays at the new volume anyway.
    GameSounds::getInstance()->applyVolumes();
    showVolumes();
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
        case kTagReduceFlashing: {
            bool on = !(m_flashMark ? m_flashMark->isVisible() : UserData::getReduceFlashing());
            if (m_flashMark) {
                m_flashMark->setVisible(on);
            }
            UserData::saveReduceFlashing(on);
            break;
        }
        case kTagGhost: {
            bool on = !(m_ghostMark ? m_ghostMark->isVisible() : UserData::getGhost());
            if (m_ghostMark) {
                m_ghostMark->setVisible(on);
            }
            UserData::saveGhost(on);
            break;
        }
        case kTagMusicDown:
        case kTagMusicUp:
            changeVolume(true, sender->getTag() == kTagMusicUp ? kVolumeStep : -kVolumeStep);
            break;
        case kTagSoundDown:
        case kTagSoundUp:
            changeVolume(false, sender->getTag() == kTagSoundUp ? kVolumeStep : -kVolumeStep);
            break;
        case kTagControlA:
            UserData::saveControl(false);
            placeControlMark(false);
            break;
        case kTagControlB:
            UserData::saveControl(true);
            placeControlMark(true);
            break;
        case kTagLanguage:
            switchLanguage();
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
