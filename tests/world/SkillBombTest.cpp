#include "world/SkillBomb.h"

#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"

namespace ld {
namespace {

class SkillBombTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        showFlatLevel(1, 200);
        bomb = SkillBomb::create();
        ASSERT_TRUE(bomb);
    }
    RefPtr<SkillBomb> bomb;
};

TEST_F(SkillBombTest, FallsAt13Then14AndOnlyItsFirstThrowStartsSlower) {
    bomb->releaseSkill(300, 400);
    std::vector<int> falls;
    int y = 400;
    for (int i = 0; i < 3; ++i) {
        bomb->update(0);
        falls.push_back(y - bomb->getMapY());
        y = bomb->getMapY();
    }
    EXPECT_EQ(falls, (std::vector<int>{13, 14, 14}));
    bomb->disappear();
    bomb->releaseSkill(300, 400);
    bomb->update(0);
    EXPECT_EQ(bomb->getMapY(), 386);
}

TEST_F(SkillBombTest, ReleasedJustAboveTheGroundItExplodesOnItsFirstStep) {
    struct Case {
        int y;
        int stepsToHit;
    };
    for (const Case& c : {Case{16, 1}, Case{17, 2}}) {
        RefPtr<SkillBomb> b = SkillBomb::create();
        bool boost = true;
        RunHooks::boostFlag = &boost;
        audio().clearCalls();
        b->releaseSkill(300, c.y);
        const Vec2 onScreen = b->getPosition();
        int steps = 0;
        while (b->getIsAppear() && steps < 5) {
            b->update(0);
            ++steps;
        }
        EXPECT_EQ(steps, c.stepsToHit) << c.y;
        EXPECT_FALSE(b->getIsAppear());
        EXPECT_TRUE(boost);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sounds/enemyBomb.mp3"});
        if (c.stepsToHit == 1) {
            ASSERT_EQ(explosions("bombEffect"), 1);
            for (const auto& child : map->getEffectLayer()->getChildren()) {
                if (auto* a = dynamic_cast<MDAnimation*>(child.get())) {
                    EXPECT_EQ(a->getPosition(), Vec2(onScreen.x - 48, onScreen.y + 24));
                }
            }
        }
    }
}

TEST_F(SkillBombTest, WhoeverPlaysItsHitDetachesItSoAHitIsPaidForOnce) {
    bomb->releaseSkill(300, 200);
    bomb->playSkillHitEffect();  // a hit on the runner or a screen clear
    EXPECT_FALSE(bomb->getIsAppear());
    EXPECT_TRUE(bomb->isIdle());
    EXPECT_EQ(explosions("bombEffect"), 1);
}

}  // namespace
}  // namespace ld
