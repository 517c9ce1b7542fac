#include "platform/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include "platform/sdl/AudioEngineMixer.h"

// Only platform/ gets SDL's include path.
#include <SDL2/SDL_mixer.h>
#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"

namespace ld {
namespace {

using Op = RecordingAudioEngine::Call::Op;

TEST(RecordingAudio, EffectIdsAreDistinctAndStopOnlyTheirOwnEffect) {
    RecordingAudioEngine audio;
    auto a = audio.playEffect("sounds/uiclick.mp3");
    auto b = audio.playEffect("sounds/uiclick.mp3");
    auto c = audio.playEffect("sounds/roleJump.mp3", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    audio.stopEffect(b);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_FALSE(audio.isEffectPlaying(b));
    EXPECT_TRUE(audio.isEffectPlaying(c));
    audio.stopEffect(b);     // again: nothing more happens
    audio.stopEffect(9999);  // never was
    EXPECT_EQ(audio.playingEffectCount(), 2u);
    // An id is never handed out twice, even after its effect stopped.
    EXPECT_GT(audio.playEffect("sounds/uiclick.mp3"), c);
}

TEST(RecordingAudio, KeepsEveryCallInOrder) {
    RecordingAudioEngine audio;
    audio.preloadBackgroundMusic("sounds/bg.mp3");
    audio.preloadEffect("sounds/uiclick.mp3");
    audio.playBackgroundMusic("sounds/bg.mp3", true);
    auto id = audio.playEffect("sounds/uiclick.mp3");
    audio.stopEffect(id);
    audio.playBackgroundMusic("sounds/win.mp3", false);
    EXPECT_EQ(audio.currentMusic(), "sounds/win.mp3");
    EXPECT_FALSE(audio.isMusicLooping());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playEffect("sounds/a.mp3", true);
    audio.end();
    using Call = RecordingAudioEngine::Call;
    std::vector<Call> want = {
        {Op::PreloadMusic, "sounds/bg.mp3", false, 0},
        {Op::PreloadEffect, "sounds/uiclick.mp3", false, 0},
        {Op::PlayMusic, "sounds/bg.mp3", true, 0},
        {Op::PlayEffect, "sounds/uiclick.mp3", false, id},
        {Op::StopEffect, "", false, id},
        {Op::PlayMusic, "sounds/win.mp3", false, 0},
        {Op::StopMusic, "", false, 0},
        {Op::PlayEffect, "sounds/a.mp3", true, id + 1},
        {Op::End, "", false, 0},
    };
    EXPECT_EQ(audio.calls(), want);
    // End stops and unloads everything.
    EXPECT_EQ(audio.playingEffectCount(), 0u);
    EXPECT_FALSE(audio.isPreloaded("sounds/uiclick.mp3"));
}

TEST(RecordingAudio, AnHourOfEffectsKeepsTheNewestCallsAndAFewPlaying) {
    RecordingAudioEngine audio;
    auto music = audio.playEffect("sounds/alarm.mp3", true);
    RecordingAudioEngine::EffectId last = 0;
    for (int i = 0; i < 20000; ++i) {
        last = audio.playEffect(i % 2 ? "sounds/rolebullet.mp3" : "sounds/roleJump.mp3");
    }
    EXPECT_LE(audio.calls().size(), 2 * RecordingAudioEngine::kKeptCalls);
    EXPECT_GE(audio.calls().size(), RecordingAudioEngine::kKeptCalls);
    EXPECT_EQ(audio.calls().back(),
              (RecordingAudioEngine::Call{Op::PlayEffect, "sounds/rolebullet.mp3", false, last}));
    EXPECT_EQ(audio.playingEffectCount(), RecordingAudioEngine::kMostPlaying);
    EXPECT_TRUE(audio.isEffectPlaying(last));
    EXPECT_TRUE(audio.isEffectPlaying(music)) << "a looping one is not cut for one-shots";
}

TEST(RecordingAudio, IsTheEngineUntilAnotherIsInstalled) {
    AudioEngine::install(nullptr);
    auto* rec = dynamic_cast<RecordingAudioEngine*>(&AudioEngine::getInstance());
    ASSERT_TRUE(rec);
    AudioEngine::getInstance().playEffect("sounds/uiclick.mp3");
    EXPECT_EQ(rec->calls().size(), 1u);
    AudioEngine::install(nullptr);
}

// The real mixer on SDL's dummy audio driver: MP3 decodes and ids stop their own effect.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setResourceRoot(LD_TEST_FIXTURES);
        engine = MixerAudioEngine::create("dummy");
        if (!engine) {
            GTEST_SKIP() << "SDL has no dummy audio driver here";
        }
    }
    void TearDown() override {
        engine.reset();
        FileUtils::getInstance().setResourceRoot({});
    }
    std::unique_ptr<MixerAudioEngine> engine;
};

TEST_F(MixerAudio, PlaysMp3AndStopsEffectsById) {
    auto looping = engine->playEffect("audio/beep.mp3", true);
    auto once = engine->playEffect("audio/beep.mp3");
    ASSERT_NE(looping, 0u) << "MP3 did not decode";
    ASSERT_NE(once, 0u);
    EXPECT_NE(looping, once);
    EXPECT_TRUE(engine->isEffectPlaying(looping));
    engine->stopEffect(looping);
    EXPECT_FALSE(engine->isEffectPlaying(looping));
    EXPECT_TRUE(engine->isEffectPlaying(once));

    engine->playBackgroundMusic("audio/beep.mp3", true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->end();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_FALSE(engine->isEffectPlaying(once));
}

// What the mixer is told, in its own units (0 to 128), as the volumes and the mute change.
TEST_F(MixerAudio, VolumesAndTheMuteReachTheMixer) {
    auto heard = [] { return std::pair(Mix_VolumeMusic(-1), Mix_Volume(0, -1)); };
    EXPECT_EQ(heard(), std::pair(MIX_MAX_VOLUME, MIX_MAX_VOLUME));
    engine->setMusicVolume(0.5f);
    engine->setEffectsVolume(0.25f);
    EXPECT_EQ(heard(), std::pair(64, 32));
    engine->playBackgroundMusic("audio/beep.mp3", true);
    auto id = engine->playEffect("audio/beep.mp3", true);
    EXPECT_EQ(heard(), std::pair(64, 32));  // playing keeps the volumes
    engine->setMuted(true);
    EXPECT_EQ(heard(), std::pair(0, 0));
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());  // unheard, not stopped
    EXPECT_TRUE(engine->isEffectPlaying(id));
    engine->setEffectsVolume(1.0f);  // changed while muted: heard once unmuted
    EXPECT_EQ(heard(), std::pair(0, 0));
    engine->setMuted(false);
    EXPECT_EQ(heard(), std::pair(64, MIX_MAX_VOLUME));
    engine->setMusicVolume(7.0f);
    engine->setEffectsVolume(-1.0f);
    EXPECT_EQ(heard(), std::pair(MIX_MAX_VOLUME, 0));
    engine->end();
    EXPECT_EQ(heard(), std::pair(MIX_MAX_VOLUME, 0));
}

TEST_F(MixerAudio, MissingSoundIsReportedByNameAndIsSilent) {
    std::string logged;
    auto old = Log::setSink([&](LogLevel, const std::string& m) { logged += m + "\n"; });
    Log::setQuiet(true);
    EXPECT_EQ(engine->playEffect("audio/missing.mp3"), 0u);
    engine->playBackgroundMusic("audio/missing-music.mp3", true);
    Log::setQuiet(false);
    Log::setSink(old);
    EXPECT_NE(logged.find("audio/missing.mp3"), std::string::npos);
    EXPECT_NE(logged.find("audio/missing-music.mp3"), std::string::npos);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace ld
