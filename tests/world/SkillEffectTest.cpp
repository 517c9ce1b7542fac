#include "world/SkillEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "EffectsFixture.h"
#include "platform/scene/Scheduler.h"
#include "world/RunHooks.h"

namespace ld {
namespace {

int64_t g_gameMs = 0;
int64_t testClock() {
    return g_gameMs;
}

class SkillEffectTest : public test::EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        addPicture("other/progress.png", 63, 7);
        addPicture("other/skillBuff_3.png", 24, 26);
        addPicture("other/skillBuff_4.png", 24, 26);
        addPicture("skill/roleWuDi.png", 100, 100);
        g_gameMs = 64000;
        RunHooks::gameClock = &testClock;
    }
    void TearDown() override {
        RunHooks::gameClock = nullptr;
        EffectsFixture::TearDown();
    }
};

TEST_F(SkillEffectTest, IconAndBarSitWhereTheHudExpects) {
    RefPtr<SkillEffect> e = SkillEffect::create(4);
    EXPECT_EQ(e->getIcon()->getTexture(),
              TextureCache::getInstance().getTextureForKey("other/skillBuff_4.png").get());
    EXPECT_EQ(e->getIcon()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(e->getIcon()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(e->getBar()->getTexture(),
              TextureCache::getInstance().getTextureForKey("other/progress.png").get());
    EXPECT_EQ(e->getBar()->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(e->getBar()->getPosition(), Vec2(25, 13));
}

TEST_F(SkillEffectTest, BarShrinksWithTheGameClockAndTheEffectGoesAtTheEnd) {
    RefPtr<SkillEffect> e = SkillEffect::create(3);
    scene->addChild(e.get());
    const int64_t start = g_gameMs;
    e->setSkillEffect(5000);
    EXPECT_EQ(e->getBar()->getTextureRect(), Rect(0, 0, 63, 7));

    struct Case {
        int elapsedMs;
        float width;  // 0: removed
    };
    // width = 63 − trunc(elapsed / 5000 × 63)
    const Case cases[] = {{0, 63}, {79, 63}, {80, 62}, {2500, 32}, {4968, 1}, {4999, 1}, {5000, 0}};
    for (const Case& c : cases) {
        g_gameMs = start + c.elapsedMs;
        stepFrames(2);  // a 1/24 s timer ticks in every two frames
        if (c.width > 0) {
            ASSERT_TRUE(isChild(e.get())) << c.elapsedMs;
            EXPECT_EQ(e->getBar()->getTextureRect(), Rect(0, 0, c.width, 7)) << c.elapsedMs;
        } else {
            EXPECT_FALSE(e->getParent()) << c.elapsedMs;
        }
    }
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);

    // Kept by its owner, it comes back full for the next buff.
    scene->addChild(e.get());
    e->setSkillEffect(1000);
    stepFrames(2);
    EXPECT_EQ(e->getBar()->getTextureRect(), Rect(0, 0, 63, 7));
    g_gameMs += 1000;
    stepFrames(2);
    EXPECT_FALSE(e->getParent());
}

TEST_F(SkillEffectTest, WithoutARunClockThePlatformClockStandsIn) {
    RunHooks::gameClock = nullptr;
    RefPtr<SkillEffect> e = SkillEffect::create(4);
    scene->addChild(e.get());
    e->setSkillEffect(5000);
    Clock::advance(2500);
    stepFrames(2);
    EXPECT_EQ(e->getBar()->getTextureRect(), Rect(0, 0, 32, 7));
    Clock::advance(2500);
    stepFrames(2);
    EXPECT_FALSE(e->getParent());
}

TEST_F(SkillEffectTest, RingGrowsEverFasterAndGoesPastSevenTimesItsSize) {
    RefPtr<SkillEffectA> ring = SkillEffectA::create();
    EXPECT_EQ(ring->getContentSize(), Size(100, 100));
    EXPECT_FLOAT_EQ(ring->getScale(), 1.0f);
    ring->move(480, 140);
    EXPECT_EQ(ring->getPosition(), Vec2(480, 140));
    scene->addChild(ring.get());
    ring->start();

    // 1/36 s is shorter than a frame, so it grows once a frame: by 0.1, 0.2, 0.3, ...
    const std::vector<float> expected = {1.1f, 1.3f, 1.6f, 2.0f, 2.5f, 3.1f,
                                         3.8f, 4.6f, 5.5f, 6.5f, 7.6f};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(isChild(ring.get())) << i;
        stepFrames(1);
        EXPECT_NEAR(ring->getScale(), expected[i], 1e-4f) << i;
    }
    EXPECT_FALSE(ring->getParent());
}

}  // namespace
}  // namespace ld
