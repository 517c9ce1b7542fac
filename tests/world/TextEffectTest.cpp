#include "world/TextEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "EffectsFixture.h"
#include "world/GameCamera.h"

namespace ld {
namespace {

class TextEffectTest : public test::EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        addPicture("skill/text_5.png", 200, 40);
    }
    void TearDown() override {
        GameCamera::getInstance()->setCamera(0, 0, 800, 480);
        EffectsFixture::TearDown();
    }

    RefPtr<TextEffect> attached() {
        RefPtr<TextEffect> e = TextEffect::create("skill/text_5.png");
        scene->addChild(e.get());
        return e;
    }
};

TEST_F(TextEffectTest, PopGrowsEverFasterAndGoesAFewTenthsAfterPassingOneAndAHalf) {
    RefPtr<TextEffect> e = attached();
    e->play(300, 200, 0.5f);
    EXPECT_EQ(e->getPosition(), Vec2(280, 300));
    EXPECT_FLOAT_EQ(e->getScale(), 0.1f);

    std::vector<float> scales{e->getScale()};
    int framesSinceGrowth = 0;
    while (e->getParent() && framesSinceGrowth < 40) {
        stepFrames(1);
        if (e->getScale() != scales.back()) {
            scales.push_back(e->getScale());
            framesSinceGrowth = 0;
        } else {
            ++framesSinceGrowth;
        }
    }
    ASSERT_GE(scales.size(), 3u);
    for (size_t i = 1; i < scales.size(); ++i) {
        EXPECT_NEAR(scales[i] - scales[i - 1], 0.05f * static_cast<float>(i), 1e-5f) << i;
    }
    // It stops at the first tick past 1.5: the tick before was not past it. In float the
    // seventh tick lands a hair above 1.5.
    EXPECT_GT(scales.back(), 1.5f);
    EXPECT_LE(scales[scales.size() - 2], 1.5f);
    EXPECT_EQ(scales.size() - 1, 7u);
    EXPECT_NEAR(e->getGrowth(), 0.35f, 1e-5f);
    // Removed 0.3 s after the last tick: in the tenth frame at 32 per second.
    EXPECT_FALSE(e->getParent());
    EXPECT_EQ(framesSinceGrowth, 10);
}

// A kill at an edge pops where all of it, at its largest, is on screen.
TEST_F(TextEffectTest, APopAtTheScreensEdgeStaysInside) {
    const Vec2 kills[] = {{0, 200}, {-60, 0}, {820, 420}, {790, 30}};
    for (Vec2 at : kills) {
        RefPtr<TextEffect> e = attached();
        e->play(static_cast<int>(at.x), static_cast<int>(at.y), 0.5f);
        float largest = 0;
        while (e->getParent()) {
            Rect box = e->getWorldBoundingBox();
            EXPECT_GE(box.minX(), 0) << at.x << "," << at.y;
            EXPECT_GE(box.minY(), 0) << at.x << "," << at.y;
            EXPECT_LE(box.maxX(), 800) << at.x << "," << at.y;
            EXPECT_LE(box.maxY(), 480) << at.x << "," << at.y;
            largest = std::max(largest, e->getScale());
            stepFrames(1);
        }
        EXPECT_GT(largest, 1.5f) << "grown all the way";
    }
}

TEST_F(TextEffectTest, FlyingVariantsEndWhereAndWhenTheyShould) {
    GameCamera* camera = GameCamera::getInstance();
    camera->setCamera(2400, 480, 800, 480);
    camera->setX(344);  // camera at 200
    ASSERT_EQ(camera->getX(), 200);
    struct Case {
        const char* name;
        std::function<void(TextEffect&)> start;
        Vec2 anchor;
        Vec2 from;
        Vec2 to;
        int removedInFrame;  // the frame (from 1) that removes it
    };
    const Case cases[] = {
        // 0.9 s to the right edge less its 200 px width.
        {"play2", [](TextEffect& e) { e.play2(); }, {0, 0}, {0, 240}, {600, 240}, 30},
        {"play3",
         [](TextEffect& e) { e.play3(50, 60, 230, 470); },
         {0.5f, 0.5f},
         {50, 60},
         {230, 470},
         8},
        // To the player's screen point: map x 700 + 50 less the camera's 200, map y 90 + 20.
        {"play4",
         [](TextEffect& e) { e.play4(10, 20, 700, 90); },
         {0.5f, 0.5f},
         {10, 20},
         {550, 110},
         5},
        // 0.3 s, then 1.5 s more.
        {"play5",
         [](TextEffect& e) { e.play5(-80, 300); },
         {0.5f, 0.5f},
         {-80, 300},
         {400, 300},
         59},
        {"play6",
         [](TextEffect& e) { e.play6(710, 325, 1.5f); },
         {0.5f, 0.5f},
         {710, 325},
         {710, 325},
         48},
        // 1 s, then 1.5 s more.
        {"play7", [](TextEffect& e) { e.play7(); }, {0.5f, 0.5f}, {-100, 400}, {400, 400}, 81},
        {"play8", [](TextEffect& e) { e.play8(); }, {0.5f, 0.5f}, {-100, 240}, {400, 240}, 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TextEffect> e = attached();
        c.start(*e);
        EXPECT_EQ(e->getAnchorPoint(), c.anchor);
        EXPECT_EQ(e->getPosition(), c.from);
        stepFrames(c.removedInFrame - 1);
        EXPECT_TRUE(isChild(e.get()));
        stepFrames(1);
        EXPECT_FALSE(e->getParent());
        EXPECT_NEAR(e->getPositionX(), c.to.x, 0.01f);
        EXPECT_NEAR(e->getPositionY(), c.to.y, 0.01f);
        EXPECT_FLOAT_EQ(e->getScale(), 1.0f);
    }
}

TEST_F(TextEffectTest, MissingPictureIsNamedAndTheEffectStillEnds) {
    RefPtr<TextEffect> e = TextEffect::create("skill/text_404.png");
    ASSERT_TRUE(e);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.find("skill/text_404.png") != std::string::npos;
    }));
    scene->addChild(e.get());
    e->play6(0, 0, 0.5f);
    stepFrames(16);
    EXPECT_FALSE(e->getParent());
}

}  // namespace
}  // namespace ld
