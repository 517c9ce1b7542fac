#include "world/GameEffect.h"

#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "world/GameCamera.h"
#include "world/MDAnimation.h"

namespace ld {
namespace {

class GameEffectTest : public test::EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        addFrames("roleDaoDanEffectA", 6, 120, 120);
        addFrames("wudiEffect", 6, 240, 240);
    }
    void TearDown() override {
        GameCamera::getInstance()->setCamera(0, 0, 800, 480);
        EffectsFixture::TearDown();
    }
};

TEST_F(GameEffectTest, BothKindsBuildAndCacheTheirAnimationsHidden) {
    struct Case {
        void (GameEffect::*make)();
        const FrameAnimation& table;
    };
    const Case cases[] = {
        {&GameEffect::createRoleGMBlastEffect, FrameAnimations::roleDaoDanEffectA},
        {&GameEffect::createClearScreenAnimation, FrameAnimations::wudiEffect}};
    for (const Case& c : cases) {
        RefPtr<GameEffect> e = GameEffect::create();
        ((*e).*c.make)();
        EXPECT_FALSE(e->isVisible());
        EXPECT_FALSE(e->loop);
        EXPECT_EQ(e->getAnimationName(), c.table.name);
        RefPtr<Animation> a = AnimationCache::getInstance().getAnimation(c.table.name);
        ASSERT_TRUE(a) << c.table.name;
        EXPECT_EQ(a->getFrames().size(), 6u);
        EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 1.0f / 16);
    }
}

TEST_F(GameEffectTest, StartNeedsAParentThenPlaysOnceAndRemovesItself) {
    RefPtr<GameEffect> e = GameEffect::create();
    e->createRoleGMBlastEffect();
    e->start();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->getNumberOfRunningActions(), 0u);

    scene->addChild(Node::create().get());
    scene->addChild(e.get());
    e->start();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->getLocalZOrder(), 1);
    // Six frames of 1/16 s: twelve frame intervals after the first frame.
    stepFrames(12);
    EXPECT_TRUE(isChild(e.get()));
    stepFrames(1);
    EXPECT_FALSE(e->getParent());
    EXPECT_FALSE(e->isVisible());
}

TEST_F(GameEffectTest, LoopingEffectPlaysOnAndOnlyHidesAtItsEnd) {
    RefPtr<GameEffect> e = GameEffect::create();
    e->createClearScreenAnimation();
    e->loop = true;
    scene->addChild(e.get());
    e->start();
    stepFrames(40);
    EXPECT_TRUE(isChild(e.get()));
    EXPECT_EQ(e->getNumberOfRunningActions(), 1u);
    e->end();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(isChild(e.get()));
}

TEST_F(GameEffectTest, AnimationDroppedByAReleaseIsBuiltAgainAtStart) {
    RefPtr<GameEffect> e = GameEffect::create();
    e->createRoleGMBlastEffect();
    AnimationCache::getInstance().removeAllAnimations();
    scene->addChild(e.get());
    e->start();
    EXPECT_TRUE(AnimationCache::getInstance().hasAnimation("roleDaoDanEffectA"));
    EXPECT_EQ(e->getNumberOfRunningActions(), 1u);
}

TEST_F(GameEffectTest, MoveTakesTheScreenPointOfAMapPointOnce) {
    GameCamera* camera = GameCamera::getInstance();
    camera->setCamera(2400, 480, 800, 480);
    camera->setX(544);  // camera at 400
    ASSERT_EQ(camera->getX(), 400);
    RefPtr<GameEffect> e = GameEffect::create();
    e->move(1000, 130);
    EXPECT_EQ(e->getPosition(), Vec2(600, 130));
    camera->setX(644);
    EXPECT_EQ(e->getPosition(), Vec2(600, 130));
}

}  // namespace
}  // namespace ld
