#include "ui/GameSetWin.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Catalog.h"
#include "tests/ui/WindowFixture.h"
#include "ui/GameNavigator.h"
#include "world/GameSounds.h"

namespace {

using Op = ld::RecordingAudioEngine::Call::Op;

class GameSetWinTest : public ld::test::WindowFixture {
protected:
    GameSetWin* open() {
        auto* w = dynamic_cast<GameSetWin*>(GameNavigator::showWin(2));
        settle();
        return w;
    }
    void press(GameSetWin* w, const char* name) { tap(findNamed(w, name)); }
    static bool markOn(GameSetWin* w, bool optionB) {
        return w->getControlMark()->getPosition() ==
               w->getControlBox(optionB)->getPosition() + ld::Vec2(3, 3);
    }
    void TearDown() override {
        (void)ld::Catalog::getInstance().setLanguage(ld::Catalog::sourceLanguage);
        WindowFixture::TearDown();
    }
    // The texts of every label below root, as shown.
    static void shownTexts(ld::Node* root, std::vector<std::string>& out) {
        if (auto* label = dynamic_cast<ld::Label*>(root)) {
            out.push_back(label->getString());
        }
        for (const auto& child : root->getChildren()) {
            shownTexts(child.get(), out);
        }
    }
    static bool shows(ld::Node* root, const std::string& text) {
        std::vector<std::string> texts;
        shownTexts(root, texts);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static int clicks() {
        int n = 0;
        for (const auto& c : audio().calls()) {
            n += c.op == Op::PlayEffect && c.file == "sounds/uiclick.mp3";
        }
        return n;
    }
};

TEST_F(GameSetWinTest, TheMarksShowTheStoredSettings) {
    for (int bits = 0; bits < 16; ++bits) {
        bool music = bits & 1, sound = bits & 2, controlB = bits & 4, reduced = bits & 8;
        SCOPED_TRACE(bits);
        UserData::saveMusic(music);
        UserData::saveSound(sound);
        UserData::saveControl(controlB);
        UserData::saveReduceFlashing(reduced);
        UserData::saveMusicVolume(bits * 5);
        UserData::saveSoundVolume(100 - bits);
        GameSetWin* w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getName(), "GameSetWin");
        EXPECT_EQ(w->getMusicMark()->isVisible(), music);
        EXPECT_EQ(w->getSoundMark()->isVisible(), sound);
        EXPECT_EQ(w->getReduceFlashingMark()->isVisible(), reduced);
        EXPECT_TRUE(markOn(w, controlB));
        EXPECT_EQ(w->getMusicVolumeLabel()->getString(), std::to_string(bits * 5) + "%");
        EXPECT_EQ(w->getSoundVolumeLabel()->getString(), std::to_string(100 - bits) + "%");
        GameNavigator::closeWin(2);
    }
}

TEST_F(GameSetWinTest, TheLanguageSwitchIsStoredAndChangesTheScreenAtOnce) {
    GameSetWin* w = open();
    ASSERT_NE(w, nullptr);
    ld::Node* root = w;
    while (root->getParent()) {
        root = root->getParent();
    }
    EXPECT_TRUE(shows(root, "减少闪烁"));
    EXPECT_EQ(w->getLanguageLabel()->getString(), "EN");
    // Beneath the window: a picture with words, one without, a text made from a format and
    // one set plainly after a format.
    const std::string words = "ui/langImg/00001.png";
    auto title = ld::Sprite::create(words);
    auto plain = ld::Sprite::create("ui/back/ray.png");
    auto level = ld::Label::createWithSystemFont("", "Arial", 20);
    auto replaced = ld::Label::createWithSystemFont("", "Arial", 20);
    ASSERT_TRUE(title && plain && level && replaced);
    for (ld::Node* n :
         {static_cast<ld::Node*>(title.get()), static_cast<ld::Node*>(plain.get()),
          static_cast<ld::Node*>(level.get()), static_cast<ld::Node*>(replaced.get())}) {
        root->addChild(n, -1);
    }
    level->setFormat("第%d关", 3);
    replaced->setFormat("第%d关", 4);
    replaced->setString("减少闪烁");
    EXPECT_EQ(level->getString(), "第3关");
    const std::string plainName = plain->getTexture()->name();

    press(w, "language");
    EXPECT_EQ(ld::Catalog::getInstance().language(), "en");
    EXPECT_EQ(UserData::getLanguage(), "en");
    EXPECT_TRUE(shows(root, "Reduce flashing"));
    EXPECT_FALSE(shows(root, "减少闪烁"));
    EXPECT_EQ(w->getLanguageLabel()->getString(), "中文");
    EXPECT_EQ(title->getTexture()->name(), "lang/en/" + words);
    EXPECT_EQ(title->getContentSize().width, title->getTexture()->getContentSize().width);
    EXPECT_EQ(plain->getTexture()->name(), plainName);
    EXPECT_EQ(level->getString(), "Level 3");
    EXPECT_EQ(replaced->getString(), "Reduce flashing");

    // Opened again, the window reads the stored choice in the new language.
    GameNavigator::closeWin(2);
    settle();
    w = open();
    EXPECT_EQ(w->getLanguageLabel()->getString(), "中文");
    press(w, "language");
    EXPECT_EQ(UserData::getLanguage(), "zh");
    EXPECT_TRUE(shows(root, "减少闪烁"));
    EXPECT_EQ(w->getLanguageLabel()->getString(), "EN");
    EXPECT_EQ(title->getTexture()->name(), words);
    EXPECT_EQ(level->getString(), "第3关");
    for (ld::Node* n :
         {static_cast<ld::Node*>(title.get()), static_cast<ld::Node*>(plain.get()),
          static_cast<ld::Node*>(level.get()), static_cast<ld::Node*>(replaced.get())}) {
        n->removeFromParent();
    }
}

TEST_F(GameSetWinTest, VolumesStepByTenWithinTheirRangeAndTheMusicFollowsAtOnce) {
    GameSounds::getInstance()->playGameBackgroundMusic("sounds/uistartGameBtn.mp3", true);
    UserData::saveSoundVolume(15);
    GameSetWin* w = open();
    press(w, "music_down");
    press(w, "music_down");
    EXPECT_EQ(UserData::getMusicVolume(), 80);
    EXPECT_EQ(w->getMusicVolumeLabel()->getString(), "80%");
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.8f) << "the music playing is heard softer now";
    EXPECT_EQ(audio().currentMusic(), "sounds/uistartGameBtn.mp3");
    press(w, "music_up");
    press(w, "music_up");
    press(w, "music_up");
    EXPECT_EQ(UserData::getMusicVolume(), 100);
    EXPECT_EQ(w->getMusicVolumeLabel()->getString(), "100%");
    press(w, "sound_down");
    EXPECT_EQ(UserData::getSoundVolume(), 5);
    press(w, "sound_down");
    EXPECT_EQ(UserData::getSoundVolume(), 0);
    EXPECT_EQ(w->getSoundVolumeLabel()->getString(), "0%");
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f);
    EXPECT_TRUE(UserData::getSound()) << "the switch is not the volume";
    press(w, "sound_up");
    EXPECT_EQ(UserData::getSoundVolume(), 10);
    EXPECT_EQ(UserData::getMusicVolume(), 100);
}

TEST_F(GameSetWinTest, TheOnOffSwitchesToggleFromTheirDefaults) {
    struct Case {
        const char* button;
        ld::Sprite* (GameSetWin::*mark)() const;
        bool (*stored)();
        bool byDefault;
    };
    const Case cases[] = {
        {"reduce_flashing", &GameSetWin::getReduceFlashingMark, &UserData::getReduceFlashing,
         false},
        {"ghost", &GameSetWin::getGhostMark, &UserData::getGhost, true},
    };
    GameSetWin* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_EQ((w->*c.mark)()->isVisible(), c.byDefault);
        ASSERT_EQ(c.stored(), c.byDefault);
        for (bool want : {!c.byDefault, c.byDefault}) {
            press(w, c.button);
            EXPECT_EQ(c.stored(), want);
            EXPECT_EQ((w->*c.mark)()->isVisible(), want);
        }
    }
}

TEST_F(GameSetWinTest, MusicStopsAndStartsAtOnce) {
    GameSounds::getInstance()->playGameBackgroundMusic("sounds/uistartGameBtn.mp3", true);
    GameSetWin* w = open();
    press(w, "music");
    EXPECT_FALSE(UserData::getMusic());
    EXPECT_FALSE(w->getMusicMark()->isVisible());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    press(w, "music");
    EXPECT_TRUE(UserData::getMusic());
    EXPECT_TRUE(w->getMusicMark()->isVisible());
    EXPECT_EQ(audio().currentMusic(), "sounds/uistartGameBtn.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
}

TEST_F(GameSetWinTest, SoundOffMutesTheNextEffects) {
    GameSetWin* w = open();
    press(w, "sound");
    EXPECT_FALSE(UserData::getSound());
    EXPECT_FALSE(w->getSoundMark()->isVisible());
    int before = clicks();
    press(w, "control_left");
    EXPECT_EQ(clicks(), before);
    press(w, "sound");
    press(w, "control_left");
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(GameSetWinTest, TheControlSideIsStoredAndMarked) {
    GameSetWin* w = open();
    ASSERT_TRUE(markOn(w, true));  // default: jump on the right
    press(w, "control_left");
    EXPECT_FALSE(UserData::getControl());
    EXPECT_TRUE(markOn(w, false));
    press(w, "control_right");
    EXPECT_TRUE(UserData::getControl());
    EXPECT_TRUE(markOn(w, true));
    press(w, "close");
    EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 0u);
}

// Settings changed in the window are read by the next process and by the next window.
TEST_F(GameSetWinTest, EverySettingSurvivesARestart) {
    GameSetWin* w = open();
    press(w, "music");
    press(w, "sound");
    press(w, "control_left");
    press(w, "reduce_flashing");
    press(w, "ghost");
    press(w, "music_down");
    press(w, "sound_down");
    press(w, "sound_down");
    press(w, "close");

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ld::KeyValueStore::closeInstance();
        int wrong = (UserData::getMusic() ? 1 : 0) | (UserData::getSound() ? 2 : 0) |
                    (UserData::getControl() ? 4 : 0) | (UserData::getReduceFlashing() ? 0 : 8) |
                    (UserData::getMusicVolume() == 90 ? 0 : 16) |
                    (UserData::getSoundVolume() == 80 ? 0 : 32) | (UserData::getGhost() ? 64 : 0);
        _exit(wrong);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bits of the settings the second process read wrong";

    ld::KeyValueStore::closeInstance();
    w = open();
    EXPECT_FALSE(w->getMusicMark()->isVisible());
    EXPECT_FALSE(w->getSoundMark()->isVisible());
    EXPECT_TRUE(markOn(w, false));
    EXPECT_TRUE(w->getReduceFlashingMark()->isVisible());
    EXPECT_FALSE(w->getGhostMark()->isVisible());
    EXPECT_EQ(w->getMusicVolumeLabel()->getString(), "90%");
}

}  // namespace
