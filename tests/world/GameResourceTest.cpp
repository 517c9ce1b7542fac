#include "world/GameResource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "data/Role.h"
#include "world/MDAnimation.h"

namespace ld {
namespace {

using Op = RecordingAudioEngine::Call::Op;

class GameResourceTest : public test::EffectsFixture {
protected:
    void TearDown() override {
        Role::getInstance()->setRoleId(1);
        EffectsFixture::TearDown();
    }

    // Everything one load asks for, in order: atlases and pictures as the loaders report
    // them missing (the root is empty), sounds as the audio engine records them.
    std::vector<std::string> trace(bool (GameResource::*load)()) {
        clearCaches();
        audio().clearCalls();
        std::vector<std::string> events;
        size_t seen = 0;
        auto flushAudio = [&] {
            for (; seen < audio().calls().size(); ++seen) {
                const auto& c = audio().calls()[seen];
                events.push_back((c.op == Op::PreloadEffect  ? "effect "
                                  : c.op == Op::PreloadMusic ? "music "
                                                             : "other ") +
                                 c.file);
            }
        };
        onLog = [&](const std::string& line) {
            flushAudio();
            for (const char* kind : {"atlas", "picture"}) {
                const std::string head = std::string(kind) + " not loaded: ";
                if (line.rfind(head, 0) == 0) {
                    std::string rest = line.substr(head.size());
                    events.push_back(kind + (" " + rest.substr(0, rest.find(':'))));
                }
            }
        };
        EXPECT_TRUE((GameResource::getInstance()->*load)());
        flushAudio();
        onLog = nullptr;
        return events;
    }

    static std::vector<std::string> atlases(std::initializer_list<const char*> bases) {
        std::vector<std::string> out;
        for (const char* b : bases) {
            out.push_back(std::string("atlas ") + b + ".plist");
        }
        return out;
    }

    static void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }

    // Puts a real little atlas (four frames) and its picture under a game name.
    void placeAtlas(const std::string& base) {
        std::filesystem::create_directories((root() / base).parent_path());
        const std::string src = std::string(LD_TEST_FIXTURES) + "/sprite/";
        std::filesystem::copy_file(src + "hero-format2.plist", root() / (base + ".plist"));
        std::filesystem::copy_file(src + "hero.png", root() / (base + ".png"));
    }
    void placePicture(const std::string& name) {
        std::filesystem::create_directories((root() / name).parent_path());
        std::filesystem::copy_file(std::string(LD_TEST_FIXTURES) + "/sprite/rgba.png",
                                   root() / name);
    }
};

TEST_F(GameResourceTest, MainMenuListLoadsInItsOrder) {
    std::vector<std::string> expected = atlases({
        "action/role1/paobu/paobu1",
        "action/role2/paobu/paobu2",
        "action/role3/paobu/paobu3",
        "effect/paobu1/paobuEffect1",
        "effect/paobu2/paobuEffect2",
        "effect/paobu3/paobuEffect3",
        "ui/number/green",
        "ui/number/golden",
        "ui/number/yellow",
    });
    append(expected, {"effect sounds/2/01001.mp3", "effect sounds/2/01003.mp3",
                      "effect sounds/2/01002.mp3", "music sounds/uistartGameBtn.mp3"});
    EXPECT_EQ(trace(&GameResource::LoadGameMainMenuRes), expected);
}

TEST_F(GameResourceTest, RunListLoadsTheSelectedRoleOnlyInItsOrder) {
    Role::getInstance()->setRoleId(2);
    std::vector<std::string> expected = atlases({
        "effect/bombEffect/bombEffect",
        "effect/roleDaoDanEffect/roleDaoDanEffect",
        "effect/roleWuDiEffect/roleWuDiEffect",
        "effect/attackExplode/attackExplode",
        "effect/sprint/sprint",
        "action/role2/paobu/paobu2",
        "action/role2/down/down",
        "action/role2/fangun/fangun",
        "action/role2/jump/jump",
        "action/role2/attack/attack",
        "effect/paobu2/paobuEffect2",
        "action/enemy/enemyA/enemyA",
        "action/enemy/enemyB/enemyB",
        "action/enemy/enemyC/enemyC",
        "action/enemy/enemyD/enemyD",
    });
    for (int i = 1; i <= 9; ++i) {
        expected.push_back("picture skill/text_" + std::to_string(i) + ".png");
    }
    append(expected, {"picture skill/alarm.png", "picture skill/roleBack.png",
                      "picture skill/roleWuDi.png", "picture other/progress.png",
                      "picture other/skillBuff_3.png", "picture other/skillBuff_4.png"});
    for (const char* s :
         {"rolebullet", "roleDaoDan", "rolegetDaoJu", "rolegetHongBao", "roleJump", "maleDie",
          "enemyBomb", "enemyByAttack", "enemyDaoDanFire", "femaleDie", "skill_8_1", "skill_8_2",
          "2/01007", "2/01008", "2/01009", "2/01004", "2/01005", "2/01006"}) {
        expected.push_back(std::string("effect sounds/") + s + ".mp3");
    }
    append(expected, {"music sounds/backmainMenu.mp3", "music sounds/roleFly.mp3"});
    append(expected, atlases({"effect/fireworks1/fireworks1", "effect/fireworks2/fireworks2",
                              "effect/fireworks3/fireworks3"}));
    EXPECT_EQ(trace(&GameResource::LoadGameRes), expected);
}

TEST_F(GameResourceTest, ResultsListAndTheEmptyCommonList) {
    EXPECT_EQ(trace(&GameResource::LoadGameOver),
              atlases({"ui/number/golden", "effect/fireworks1/fireworks1",
                       "effect/fireworks2/fireworks2", "effect/fireworks3/fireworks3"}));
    EXPECT_TRUE(trace(&GameResource::LoadCommonRes).empty());
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(GameResourceTest, UnknownRoleLoadsNoRoleAtlasAndSaysSo) {
    Role::getInstance()->setRoleId(0);
    for (const std::string& e : trace(&GameResource::LoadGameRes)) {
        EXPECT_EQ(e.find("action/role"), std::string::npos) << e;
        EXPECT_EQ(e.find("effect/paobu"), std::string::npos) << e;
    }
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) {
                                return l.find("role 0 does not exist") != std::string::npos;
                            }),
              1);
}

TEST_F(GameResourceTest, PresentFilesFillTheCachesAndEveryReleaseEmptiesThem) {
    using Release = void (GameResource::*)();
    const Release releases[] = {&GameResource::releaseGameMainMenuRes,
                                &GameResource::releaseGameRes, &GameResource::releaseGameOver};
    placeAtlas("effect/bombEffect/bombEffect");
    placeAtlas("action/role1/jump/jump");
    placeAtlas("action/role3/jump/jump");
    placePicture("skill/alarm.png");
    Role::getInstance()->setRoleId(3);
    auto& frames = SpriteFrameCache::getInstance();
    auto& textures = TextureCache::getInstance();

    for (Release release : releases) {
        ASSERT_TRUE(GameResource::getInstance()->LoadGameRes());
        EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("effect/bombEffect/bombEffect.plist"));
        EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("action/role3/jump/jump.plist"));
        EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("action/role1/jump/jump.plist"));
        EXPECT_TRUE(frames.hasSpriteFrame("run_01.png"));
        EXPECT_TRUE(textures.getTextureForKey("effect/bombEffect/bombEffect.png"));
        EXPECT_TRUE(textures.getTextureForKey("skill/alarm.png"));
        EXPECT_TRUE(audio().isPreloaded("sounds/roleJump.mp3"));
        EXPECT_TRUE(audio().isPreloaded("sounds/roleFly.mp3"));

        AnimationCache::getInstance().addAnimation(
            Animation::createWithFrameNames({"run_01.png"}, 0.1f), "run");
        audio().playBackgroundMusic("sounds/backmainMenu.mp3", true);
        (void)audio().playEffect("sounds/skill_8_1.mp3", true);

        (GameResource::getInstance()->*release)();
        EXPECT_EQ(frames.size(), 0u);
        EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("effect/bombEffect/bombEffect.plist"));
        EXPECT_EQ(textures.size(), 0u);
        EXPECT_FALSE(AnimationCache::getInstance().hasAnimation("run"));
        ASSERT_FALSE(audio().calls().empty());
        EXPECT_EQ(audio().calls().back().op, Op::End);
        EXPECT_FALSE(audio().isBackgroundMusicPlaying());
        EXPECT_EQ(audio().playingEffectCount(), 0u);
        EXPECT_FALSE(audio().isPreloaded("sounds/roleJump.mp3"));
    }
}

// The game's own content against the lists: every file there, and every named animation
// complete. Skipped until the art is in Resources/.
TEST_F(GameResourceTest, GameContentHasEveryListedFileAndCompleteAnimations) {
    FileUtils::getInstance().setResourceRoot(LD_SOURCE_RESOURCES);
    if (!FileUtils::getInstance().exists("effect/bombEffect/bombEffect.plist")) {
        GTEST_SKIP() << "the art has not landed in Resources/ yet";
    }
    GameResource* res = GameResource::getInstance();
    for (int role = 1; role <= 3; ++role) {
        SCOPED_TRACE(role);
        Role::getInstance()->setRoleId(role);
        logLines.clear();
        EXPECT_TRUE(res->LoadGameMainMenuRes());
        EXPECT_TRUE(res->LoadGameRes());
        EXPECT_TRUE(res->LoadGameOver());
        EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                                [](const std::string& l) {
                                    return l.find("not loaded") != std::string::npos;
                                }),
                  0)
            << (logLines.empty() ? "" : logLines.front());

        const FrameAnimation animations[] = {
            FrameAnimations::attackExplode,
            FrameAnimations::bombEffect,
            FrameAnimations::roleDaoDanEffectA,
            FrameAnimations::wudiEffect,
            {"sprint", 5, 0.048f},
            {"fireworks1", 6, 0.1f},
            {"fireworks2", 6, 0.1f},
            {"fireworks3", 6, 0.1f},
        };
        for (const FrameAnimation& a : animations) {
            EXPECT_EQ(frameAnimation(a.name, a.frameCount, a.delay, true)->getFrames().size(),
                      static_cast<size_t>(a.frameCount))
                << a.name;
        }
        const std::string trail = "paobuEffect" + std::to_string(role);
        EXPECT_EQ(frameAnimation(trail, 5, 0.05f, true)->getFrames().size(), 5u) << trail;
        res->releaseGameRes();
    }
}

}  // namespace
}  // namespace ld
