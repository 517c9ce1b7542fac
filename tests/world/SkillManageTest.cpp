#include "world/SkillManage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "WorldFixture.h"
#include "platform/core/Random.h"

namespace ld {
namespace {

class SkillManageTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        showFlatLevel(1, 200);
        skills->createCommomBullet();
        skills->createAdvancedBullet();
        skills->createBomb();
        skills->createEnemyGMissile();
    }
    SkillManage* skills = SkillManage::getInstance();
};

TEST_F(SkillManageTest, PoolsHoldTheirFixedNumberAndAFullPoolFiresNothing) {
    EXPECT_EQ(skills->getCommomBullets().size(), 18u);
    EXPECT_EQ(skills->getAdvancedBullets().size(), 18u);
    EXPECT_EQ(skills->getBombs().size(), 4u);
    ASSERT_EQ(skills->getEnemyGMissiles().size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(skills->getEnemyGMissiles()[static_cast<size_t>(k)]->getKind(), k + 1);
    }
    for (int i = 0; i < 18; ++i) {
        EXPECT_TRUE(skills->fireCommomBullet(200, 200)) << i;
        EXPECT_TRUE(skills->fireAdvancedBullet(200, 200)) << i;
    }
    EXPECT_FALSE(skills->fireCommomBullet(200, 200));
    EXPECT_FALSE(skills->fireAdvancedBullet(200, 200));
    for (int i = 0; i < 5; ++i) {
        skills->fireBomb(100 + 50 * i, 300);
    }
    EXPECT_EQ(skills->countInFlight(), 18 + 18 + 4);
    for (const auto& b : skills->getCommomBullets()) {
        EXPECT_TRUE(hasChild(map->getEffectLayer(), b.get()));
        EXPECT_TRUE(b->getIsExist());
    }
}

TEST_F(SkillManageTest, AMemberBackFromFlightIsFiredAgainAndNothingIsMade) {
    const auto& bullets = skills->getCommomBullets();
    std::set<const void*> members;
    for (const auto& b : bullets) {
        members.insert(b.get());
    }
    ASSERT_TRUE(skills->fireCommomBullet(200, 200));
    ASSERT_TRUE(skills->fireCommomBullet(200, 200));
    bullets[0]->disappear();  // landed
    ASSERT_TRUE(skills->fireCommomBullet(300, 250));
    EXPECT_TRUE(bullets[0]->getIsAppear());
    EXPECT_EQ(bullets[0]->getMapX(), 300);
    EXPECT_FALSE(bullets[2]->getIsAppear());
    std::set<const void*> after;
    for (const auto& b : bullets) {
        after.insert(b.get());
    }
    EXPECT_EQ(after, members);
}

TEST_F(SkillManageTest, BulletPicturesFollowTheRoleChosenWhenThePoolsAreBuilt) {
    struct Case {
        int role, common, advanced;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{2, 5, 6}, Case{3, 3, 4}, Case{7, 1, 1}}) {
        Role::getInstance()->setRoleId(c.role);
        skills->createCommomBullet();
        skills->createAdvancedBullet();
        auto texture = [](int n) {
            return TextureCache::getInstance()
                .getTextureForKey("skill/skill_" + std::to_string(n) + ".png")
                .get();
        };
        EXPECT_EQ(skills->getCommomBullets()[0]->getTexture(), texture(c.common)) << c.role;
        EXPECT_EQ(skills->getAdvancedBullets()[17]->getTexture(), texture(c.advanced)) << c.role;
        EXPECT_EQ(skills->getCommomBullets()[0]->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
    EXPECT_EQ(skills->getBombs()[0]->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(skills->getEnemyGMissiles()[0]->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(SkillManageTest, AMissingPictureLeavesThatMemberOutAndTheOthersStillFire) {
    TextureCache::getInstance().removeTextureForKey("skill/skill_8_1.png");
    std::filesystem::remove(root() / "skill/skill_8_1.png");
    skills->createEnemyGMissile();
    ASSERT_EQ(skills->getEnemyGMissiles().size(), 2u);
    EXPECT_EQ(skills->getEnemyGMissiles()[1]->getKind(), 3);
    TextureCache::getInstance().removeTextureForKey("skill/skill_7.png");
    skills->createBomb();
    EXPECT_TRUE(skills->getBombs().empty());
    skills->fireBomb(100, 100);  // nothing to fire, nothing breaks
    EXPECT_EQ(skills->countInFlight(), 0);
}

TEST_F(SkillManageTest, AMissileIsPickedAtRandomAndOneInFlightFiresNothing) {
    const auto& missiles = skills->getEnemyGMissiles();
    Random::seed(77);
    const size_t pick = static_cast<size_t>(Random::next()) % 3;
    Random::seed(77);
    missiles[pick]->releaseSkill(700, 200);
    skills->fireEnemyGMissile(800, 150);
    EXPECT_EQ(skills->countInFlight(), 1);  // the others stay idle

    std::set<int> kinds;
    for (int i = 0; i < 60; ++i) {
        skills->resetEnemyGMissile();
        skills->fireEnemyGMissile(800, 150);
        ASSERT_EQ(skills->countInFlight(), 1);
        for (const auto& m : missiles) {
            if (m->getIsAppear()) {
                kinds.insert(m->getKind());
                EXPECT_EQ(m->getMapX(), 800);
            }
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3}));
    skills->resetEnemyGMissile();
    EXPECT_EQ(skills->countInFlight(), 0);
}

TEST_F(SkillManageTest, UpdateStepsOnlyMembersInFlight) {
    ASSERT_TRUE(skills->fireCommomBullet(200, 200));
    skills->fireBomb(400, 400);
    skills->update(1.0f / 32);
    EXPECT_EQ(skills->getCommomBullets()[0]->getMapX(), 217);
    EXPECT_EQ(skills->getBombs()[0]->getMapY(), 387);
    EXPECT_EQ(skills->getCommomBullets()[1]->getMapX(), 0);
    EXPECT_EQ(skills->getBombs()[1]->getMapY(), 0);
}

TEST_F(SkillManageTest, AfterAMapChangeProjectilesKeepTheirPlaceOnScreen) {
    GameCamera* camera = GameCamera::getInstance();
    ASSERT_TRUE(skills->fireCommomBullet(camera->getX() + 500, 200));
    skills->fireBomb(camera->getX() + 300, 400);
    const auto& bullet = skills->getCommomBullets()[0];
    const auto& bomb = skills->getBombs()[0];

    // A new map with the camera back at 0.
    camera->x = 0;
    skills->reset();
    EXPECT_EQ(bullet->getMapX(), 500);
    EXPECT_EQ(bomb->getMapX(), 300);
    EXPECT_EQ(bomb->getMapY(), 400);

    // The return from the award map leaves the camera where the runner was.
    camera->x = 1200;
    skills->reset();
    EXPECT_EQ(bullet->getMapX(), 1700);
    EXPECT_EQ(bomb->getMapX(), 1500);
    EXPECT_EQ(skills->getCommomBullets()[1]->getMapX(), 0);  // idle members stay where they are
}

}  // namespace
}  // namespace ld
