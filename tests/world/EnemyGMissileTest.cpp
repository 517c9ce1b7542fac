#include "world/EnemyGMissile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "data/UserData.h"

namespace ld {
namespace {

class EnemyGMissileTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        showFlatLevel(1, 200);
    }
};

TEST_F(EnemyGMissileTest, FliesLeftGainingSpeedUpTo16ThroughTheTerrain) {
    RefPtr<EnemyGMissile> m = EnemyGMissile::create(1);
    m->releaseSkill(800, 10);  // level with the ground: missiles ignore it
    std::vector<int> steps;
    int x = 800;
    for (int i = 0; i < 5; ++i) {
        m->update(0);
        steps.push_back(x - m->getMapX());
        x = m->getMapX();
    }
    EXPECT_EQ(steps, (std::vector<int>{13, 14, 15, 16, 16}));
    EXPECT_TRUE(m->getIsAppear());
    m->disappear();
    m->releaseSkill(800, 10);
    m->update(0);
    EXPECT_EQ(m->getMapX(), 784);  // a later flight is at full speed at once
}

TEST_F(EnemyGMissileTest, EachKindHasItsLookAndWarningAndAHitStopsTheWarning) {
    struct Case {
        int kind;
        const char* picture;
        const char* sound;
    };
    const Case cases[] = {
        {1, "skill/skill_8.png", "sounds/daodanHint.mp3"},
        {2, "skill/skill_8_1.png", "sounds/skill_8_1.mp3"},
        {3, "skill/skill_8_2.png", "sounds/skill_8_2.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        audio().clearCalls();
        RefPtr<EnemyGMissile> m = EnemyGMissile::create(c.kind);
        EXPECT_EQ(m->getTexture(), TextureCache::getInstance().getTextureForKey(c.picture).get());
        m->releaseSkill(700, 200);
        EXPECT_EQ(m->getCollisionRect(), makeEdgeBox(700, 200, 800, 245));
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.sound});
        const unsigned id = m->getSoundId();
        EXPECT_TRUE(audio().isEffectPlaying(id));
        m->playSkillHitEffect();
        EXPECT_FALSE(audio().isEffectPlaying(id));
        EXPECT_FALSE(m->getIsAppear());
    }
    EXPECT_EQ(explosions("attackExplode"), 3);
}

TEST_F(EnemyGMissileTest, WithSoundOffNothingPlaysAndTheHitStopsNothing) {
    UserData::saveSound(false);
    RefPtr<EnemyGMissile> m = EnemyGMissile::create(2);
    m->releaseSkill(700, 200);
    EXPECT_EQ(m->getSoundId(), 0u);
    m->playSkillHitEffect();
    for (const auto& c : audio().calls()) {
        EXPECT_NE(c.op, RecordingAudioEngine::Call::Op::StopEffect);
    }
}

}  // namespace
}  // namespace ld
