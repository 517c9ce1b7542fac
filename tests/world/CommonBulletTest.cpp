#include "world/CommonBullet.h"

#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"

namespace ld {
namespace {

class CommonBulletTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        showFlatLevel(1, 200);
        bullet = CommonBullet::create(1);
        ASSERT_TRUE(bullet);
    }
    RefPtr<CommonBullet> bullet;
};

TEST_F(CommonBulletTest, TheArcTopsOut96PixelsAboveTheMuzzleAfter12StepsAndFallsEverFaster) {
    bullet->releaseSkill(100, 200, 18);
    ASSERT_TRUE(bullet->getIsAppear());
    EXPECT_EQ(bullet->getGravity(), 1.5f);
    std::vector<int> rises;
    int y = 200;
    for (int i = 0; i < 12; ++i) {
        bullet->update(0);
        rises.push_back(bullet->getMapY() - y);
        y = bullet->getMapY();
    }
    EXPECT_EQ(rises, (std::vector<int>{16, 15, 13, 12, 10, 9, 7, 6, 4, 3, 1, 0}));
    EXPECT_EQ(bullet->getMapY(), 296);
    std::vector<int> falls;
    for (int i = 0; i < 4; ++i) {
        bullet->update(0);
        falls.push_back(y - bullet->getMapY());
        y = bullet->getMapY();
    }
    EXPECT_EQ(falls, (std::vector<int>{2, 3, 5, 6}));
    EXPECT_EQ(bullet->getMapX(), 100 + 16 * 17);  // 14 + 3.6 px a step, truncated
    EXPECT_EQ(bullet->getSpin(), (16 * 36) % 360);
    EXPECT_EQ(bullet->getRotation(), static_cast<float>((16 * 36) % 360));
}

TEST_F(CommonBulletTest, ABulletFiredWhileTheRunnerSprintsOrFliesGains18PixelsAStep) {
    struct Case {
        int kind;
        int step;
    };
    for (const Case& c : {Case{0, 17}, Case{1, 35}, Case{2, 35}}) {
        sprintKind = c.kind;
        bullet->releaseSkill(100, 200, 18);
        bullet->update(0);
        EXPECT_EQ(bullet->getMapX(), 100 + c.step) << c.kind;
        sprintKind = 0;
        bullet->update(0);
        EXPECT_EQ(bullet->getMapX(), 100 + 2 * c.step) << "kept for the whole flight";
        bullet->disappear();
    }
}

TEST_F(CommonBulletTest, SolidTerrainStopsItWithAnExplosionAndLeavesTheBoostAlone) {
    bool boost = true;
    RunHooks::boostFlag = &boost;
    bullet->releaseSkill(100, 20, 0);  // no lift, inside the ground row
    bullet->update(0);
    EXPECT_FALSE(bullet->getIsAppear());
    EXPECT_EQ(explosions("attackExplode"), 1);
    EXPECT_TRUE(boost);
}

TEST_F(CommonBulletTest, ItGoesIdleWhenItLeavesTheScreen) {
    bullet->releaseSkill(790, 300, 18);
    for (int i = 0; i < 4 && bullet->getIsAppear(); ++i) {
        bullet->update(0);
    }
    EXPECT_FALSE(bullet->getIsAppear());
    EXPECT_EQ(explosions("attackExplode"), 0);
}

TEST_F(CommonBulletTest, WithoutTheSkillTableItStillFliesAtTheLaunchSpeed) {
    GameData::install<StdSkillProvider>(GameData::pStdSkillProvider, nullptr);
    RefPtr<CommonBullet> b = CommonBullet::create(1);
    b->releaseSkill(100, 200, 18);
    EXPECT_FLOAT_EQ(b->getHorizontalSpeed(), 3.6f);
    EXPECT_FALSE(logLines.empty());
}

}  // namespace
}  // namespace ld
