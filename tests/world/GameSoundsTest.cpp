#include "world/GameSounds.h"

#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "data/UserData.h"

namespace ld {
namespace {

using Op = RecordingAudioEngine::Call::Op;
using Call = RecordingAudioEngine::Call;

using GameSoundsTest = test::EffectsFixture;

TEST_F(GameSoundsTest, MusicFollowsTheStoredSwitchAtEachCall) {
    GameSounds* sounds = GameSounds::getInstance();
    sounds->playGameBackgroundMusic("sounds/uistartGameBtn.mp3", true);  // fresh store: on
    EXPECT_EQ(audio().currentMusic(), "sounds/uistartGameBtn.mp3");
    EXPECT_TRUE(audio().isMusicLooping());

    UserData::saveMusic(false);
    audio().preloadBackgroundMusic("sounds/backmainMenu.mp3");
    sounds->playGameBackgroundMusic("sounds/backmainMenu.mp3", true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Stopped, not unloaded: turning music on again needs no new preload.
    EXPECT_TRUE(audio().isPreloaded("sounds/backmainMenu.mp3"));

    UserData::saveMusic(true);
    sounds->playGameBackgroundMusic("sounds/roleFly.mp3", false);
    EXPECT_EQ(audio().currentMusic(), "sounds/roleFly.mp3");
    EXPECT_FALSE(audio().isMusicLooping());

    const std::vector<Call> expected = {
        {Op::PlayMusic, "sounds/uistartGameBtn.mp3", true, 0},
        {Op::PreloadMusic, "sounds/backmainMenu.mp3", false, 0},
        {Op::StopMusic, "", false, 0},
        {Op::PlayMusic, "sounds/roleFly.mp3", false, 0},
    };
    EXPECT_EQ(audio().calls(), expected);
}

TEST_F(GameSoundsTest, EffectsFollowTheStoredSwitchAtEachCallAndReturnTheirIds) {
    using Play = unsigned (GameSounds::*)(const std::string&, bool);
    for (Play play : {static_cast<Play>(&GameSounds::playEffectSound),
                      static_cast<Play>(&GameSounds::playSound)}) {
        GameSounds* sounds = GameSounds::getInstance();
        UserData::saveSound(true);
        audio().clearCalls();

        unsigned alarm = (sounds->*play)("sounds/skill_8_1.mp3", true);
        ASSERT_NE(alarm, 0u);
        EXPECT_TRUE(audio().isEffectPlaying(alarm));
        EXPECT_EQ(audio().calls().back(),
                  (Call{Op::PlayEffect, "sounds/skill_8_1.mp3", true, alarm}));

        UserData::saveSound(false);
        EXPECT_EQ((sounds->*play)("sounds/roleJump.mp3", false), 0u);
        EXPECT_EQ(audio().calls().size(), 1u);

        UserData::saveSound(true);
        unsigned jump = (sounds->*play)("sounds/roleJump.mp3", false);
        EXPECT_NE(jump, 0u);
        EXPECT_NE(jump, alarm);
        // The id is what stops the long one and only it.
        audio().stopEffect(alarm);
        EXPECT_FALSE(audio().isEffectPlaying(alarm));
        EXPECT_TRUE(audio().isEffectPlaying(jump));
        audio().stopAllEffects();
    }
}

TEST_F(GameSoundsTest, TheStoredVolumesReachTheEngineAndLeaveItsMuteAlone) {
    GameSounds* sounds = GameSounds::getInstance();
    UserData::saveMusicVolume(40);
    UserData::saveSoundVolume(70);
    sounds->playGameBackgroundMusic("sounds/backmainMenu.mp3", true);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.4f);
    UserData::saveSoundVolume(10);
    sounds->playEffectSound("sounds/roleJump.mp3", false);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.1f);

    // A change while the music plays is heard at once.
    UserData::saveMusicVolume(0);
    sounds->applyVolumes();
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.0f);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // A game left for another window stays silent whatever it plays meanwhile.
    audio().setMuted(true);
    UserData::saveMusicVolume(100);
    sounds->playGameBackgroundMusic("sounds/backmainMenu.mp3", true);
    sounds->playEffectSound("sounds/roleJump.mp3", false);
    EXPECT_TRUE(audio().isMuted());
    EXPECT_FLOAT_EQ(audio().heardMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().heardEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 1.0f);
}

TEST_F(GameSoundsTest, ALiteralNamePlaysTheSameFileEveryTimeAndFollowsTheSwitch) {
    GameSounds* sounds = GameSounds::getInstance();
    UserData::saveSound(true);
    audio().clearCalls();
    // Two names kept side by side must not be mixed up, however often each is played.
    unsigned a = sounds->playEffectSound("sounds/roleJump.mp3", false);
    unsigned b = sounds->playSound("sounds/rolebullet.mp3", false);
    unsigned c = sounds->playEffectSound("sounds/roleJump.mp3", true);
    ASSERT_EQ(audio().calls().size(), 3u);
    EXPECT_EQ(audio().calls()[0], (Call{Op::PlayEffect, "sounds/roleJump.mp3", false, a}));
    EXPECT_EQ(audio().calls()[1], (Call{Op::PlayEffect, "sounds/rolebullet.mp3", false, b}));
    EXPECT_EQ(audio().calls()[2], (Call{Op::PlayEffect, "sounds/roleJump.mp3", true, c}));
    UserData::saveSound(false);
    EXPECT_EQ(sounds->playSound("sounds/rolebullet.mp3", false), 0u);
    EXPECT_EQ(audio().calls().size(), 3u);
    audio().stopAllEffects();
}

}  // namespace
}  // namespace ld
