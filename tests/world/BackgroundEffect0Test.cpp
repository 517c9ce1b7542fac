#include "world/BackgroundEffect0.h"

#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "platform/render/Sprite.h"

namespace ld {
namespace {

class BackgroundEffect0Test : public test::EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        addPicture("ui/back/ray.png", 20, 100);
    }
};

TEST_F(BackgroundEffect0Test, RaysFormARingAroundTheOrigin) {
    RefPtr<BackgroundEffect0> ring = BackgroundEffect0::create("ui/back/ray.png", 4, 150, 5);
    ASSERT_EQ(ring->getChildrenCount(), 4u);
    const Vec2 positions[] = {{0, 150}, {150, 0}, {0, -150}, {-150, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const Node* ray = ring->getChildren()[i].get();
        EXPECT_EQ(ray->getAnchorPoint(), Vec2(0.5f, 0)) << i;
        EXPECT_FLOAT_EQ(ray->getRotation(), 90.0f * static_cast<float>(i)) << i;
        EXPECT_NEAR(ray->getPositionX(), positions[i].x, 1e-3f) << i;
        EXPECT_NEAR(ray->getPositionY(), positions[i].y, 1e-3f) << i;
    }
    // The step is a whole number of degrees.
    EXPECT_EQ(BackgroundEffect0::create("ui/back/ray.png", 7, 10, 1)->getStepAngle(), 51);
    EXPECT_FLOAT_EQ(
        BackgroundEffect0::create("ui/back/ray.png", 7, 10, 1)->getChildren()[6]->getRotation(),
        306.0f);
}

TEST_F(BackgroundEffect0Test, NoCountOrNoPictureMakesAnEmptyRing) {
    for (int count : {0, -3}) {
        RefPtr<BackgroundEffect0> ring = BackgroundEffect0::create("ui/back/ray.png", count, 10, 1);
        ASSERT_TRUE(ring);
        EXPECT_EQ(ring->getChildrenCount(), 0u);
    }
    RefPtr<BackgroundEffect0> ring = BackgroundEffect0::create("ui/back/none.png", 5, 10, 1);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->getChildrenCount(), 0u);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.find("ui/back/none.png") != std::string::npos;
    }));
}

TEST_F(BackgroundEffect0Test, TurnsTwentyFourTicksASecondWrappingPastAFullTurn) {
    RefPtr<BackgroundEffect0> ring = BackgroundEffect0::create("ui/back/ray.png", 12, 100, 100);
    ring->move(400, 245);
    EXPECT_EQ(ring->getPosition(), Vec2(400, 245));
    scene->addChild(ring.get());
    ring->start();
    // A 1/24 s timer at 32 frames a second skips the first of every four frames.
    const float expected[] = {0, 100, 200, 300, 300, 0, 100, 200};
    for (float angle : expected) {
        stepFrames(1);
        EXPECT_FLOAT_EQ(ring->getRotation(), angle);
    }
    ring->stop();
    stepFrames(8);
    EXPECT_FLOAT_EQ(ring->getRotation(), 200);
    ring->start();
    EXPECT_EQ(ring->getAngle(), 0);
}

}  // namespace
}  // namespace ld
