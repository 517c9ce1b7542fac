#include "world/Enemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "platform/action/Animate.h"

namespace ld {
namespace {

class EnemyTest : public test::WorldFixture {
protected:
    RefPtr<Enemy> makeEnemy(int kind, int x, int y) {
        RefPtr<Enemy> e = Enemy::create();
        EXPECT_TRUE(e->initEnemy(kind, 3, x, y, 1));
        return e;
    }
    // One frame of the run: the clock moves on a quantum and the enemy takes its step.
    void frame(Enemy& e) {
        gameMs += 32;
        e.update(1.0f / 32);
    }
};

TEST_F(EnemyTest, EveryKindAppearsWithItsLookAndBoxAndDiesWithItsSoundAndCount) {
    struct Case {
        int kind;
        EdgeBox offsets;
        const char* firstFrame;  // null: the still picture of kind 5
        const char* deathSound;  // null: silent
        bool elite;
    };
    const Case cases[] = {
        {1, makeEdgeBox(25, 0, 55, 85), "enemyA_1.png", "sounds/enemyByAttack.mp3", false},
        {2, makeEdgeBox(10, 0, 45, 85), "enemyB_1.png", "sounds/enemyByAttack.mp3", false},
        {3, makeEdgeBox(0, 15, 65, 60), "enemyC_1.png", "sounds/femaleDie.mp3", true},
        {4, makeEdgeBox(68, 80, 180, 170), "enemyD_1.png", "sounds/enemyBomb.mp3", true},
        {5, makeEdgeBox(28, 0, 68, 97), nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        Role* role = Role::getInstance();
        role->killCount = 4;
        role->eliteKillCount = 2;
        audio().clearCalls();
        RefPtr<Enemy> e = makeEnemy(c.kind, 400, 72);
        EXPECT_EQ(e->getAnchorPoint(), Vec2(0, 0));
        e->update(0);
        ASSERT_TRUE(e->getIsAppear());
        EXPECT_TRUE(hasChild(map->getObjectLayer(), e.get()));
        EXPECT_EQ(e->getCollisionOffset(), c.offsets);
        if (c.firstFrame) {
            EXPECT_EQ(e->getNumberOfRunningActions(), 1u);
            stepFrames(1);
            EXPECT_TRUE(e->isFrameDisplayed(
                SpriteFrameCache::getInstance().getSpriteFrameByName(c.firstFrame).get()));
            EXPECT_TRUE(
                AnimationCache::getInstance().hasAnimation(std::string(c.firstFrame).substr(0, 6)));
        } else {
            ASSERT_EQ(e->getChildrenCount(), 1u);
            auto* still = dynamic_cast<Sprite*>(e->getChildren()[0].get());
            ASSERT_NE(still, nullptr);
            EXPECT_EQ(still->getContentSize(), Size(96, 100));
            EXPECT_EQ(still->getAnchorPoint(), Vec2(0.5f, 0));
        }
        e->setDie(0);
        EXPECT_TRUE(e->isDying());
        EXPECT_EQ(e->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(role->killCount, 5);
        EXPECT_EQ(role->eliteKillCount, c.elite ? 3 : 2);
        std::vector<std::string> expected;
        if (c.deathSound) {
            expected.push_back(c.deathSound);
        }
        EXPECT_EQ(effectsPlayed(), expected);
        e->disappear();
    }
}

TEST_F(EnemyTest, ADeadEnemyBlinksEverySecondFrameAndIsGoneAfterMoreThan300Ms) {
    RefPtr<Enemy> e = makeEnemy(1, 400, 72);
    e->setIsExist(true);
    gameMs = 1000;
    e->update(0);
    e->setDie(0);
    EXPECT_EQ(e->getDeathTime(), 1000);
    std::vector<bool> shown;
    for (int i = 0; i < 9; ++i) {  // up to 1288 ms: 288 ms after the death
        frame(*e);
        ASSERT_TRUE(e->getIsAppear()) << gameMs;
        shown.push_back(e->isVisible());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, true, true, false, false}));
    EXPECT_EQ(e->getCollisionRect(), makeEdgeBox(425, 72, 455, 157));  // the box stays
    frame(*e);                                                         // 320 ms
    EXPECT_FALSE(e->getIsAppear());
    EXPECT_FALSE(e->getIsExist());
    EXPECT_FALSE(e->getReappearSign());
    frame(*e);
    EXPECT_FALSE(e->getIsAppear());  // never attached again until its map is reset
}

TEST_F(EnemyTest, AResetBringsItBackAliveVisibleAndAtItsStart) {
    RefPtr<Enemy> e = makeEnemy(2, 400, 72);
    e->update(0);
    e->setDie(0);
    frame(*e);
    frame(*e);
    frame(*e);
    frame(*e);
    ASSERT_FALSE(e->isVisible());
    e->setMapXY(10, 10);
    e->disappear();
    e->reset();
    EXPECT_FALSE(e->isDying());
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->getIsExist());
    EXPECT_EQ(e->getMapX(), 400);
    EXPECT_EQ(e->getMapY(), 72);
    EXPECT_EQ(e->getLastBombTime(), 0);
    // Scrolling in again rebuilds its animation, so it moves.
    e->update(0);
    EXPECT_EQ(e->getNumberOfRunningActions(), 1u);
}

TEST_F(EnemyTest, KindThreeThrowsABombEverySecondWhileAliveAndOnScreen) {
    SkillManage* skills = SkillManage::getInstance();
    skills->createBomb();
    const auto& bombs = skills->getBombs();
    RefPtr<Enemy> e = makeEnemy(3, 300, 200);

    gameMs = 992;  // less than 1001 ms into the run: no bomb yet
    e->update(0);
    EXPECT_EQ(skills->countInFlight(), 0);

    e->disappear();
    gameMs = 1216;  // scrolling in after a second: the first bomb at once
    e->update(0);
    ASSERT_TRUE(bombs[0]->getIsAppear());
    EXPECT_EQ(bombs[0]->getMapX(), 320);
    EXPECT_EQ(bombs[0]->getMapY(), 170);
    EXPECT_TRUE(hasChild(map->getEffectLayer(), bombs[0].get()));
    EXPECT_EQ(e->getLastBombTime(), 1216);

    gameMs = 1216 + 992;
    e->update(0);
    EXPECT_EQ(skills->countInFlight(), 1);
    gameMs = 1216 + 1024;
    e->update(0);
    EXPECT_TRUE(bombs[1]->getIsAppear());

    e->setDie(0);
    gameMs += 2048;
    e->update(0);
    EXPECT_EQ(skills->countInFlight(), 2);
}

TEST_F(EnemyTest, AKindThreeWithAllBombsFallingThrowsNothingAndWaitsAnotherSecond) {
    SkillManage* skills = SkillManage::getInstance();
    skills->createBomb();
    for (int i = 0; i < SkillManage::kBombPoolSize; ++i) {
        skills->fireBomb(100 * i, 300);
    }
    RefPtr<Enemy> e = makeEnemy(3, 300, 200);
    gameMs = 1024;
    e->update(0);
    EXPECT_EQ(skills->countInFlight(), SkillManage::kBombPoolSize);
    EXPECT_EQ(e->getLastBombTime(), 1024);
}

TEST_F(EnemyTest, AnUnknownKindGetsNoPictureAndNoBox) {
    RefPtr<Enemy> e = makeEnemy(9, 400, 72);
    e->update(0);
    EXPECT_TRUE(e->getIsAppear());
    EXPECT_EQ(e->getCollisionOffset(), makeEdgeBox(0, 0, 0, 0));
    EXPECT_EQ(e->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(e->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace ld
