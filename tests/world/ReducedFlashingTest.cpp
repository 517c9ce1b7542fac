#include "world/ReducedFlashing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "EffectsFixture.h"
#include "data/UserData.h"
#include "world/GameEffect.h"
#include "world/MDAnimation.h"
#include "world/SkillEffect.h"

namespace ld {
namespace {

class ReducedFlashingTest : public test::EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        addFrames("roleDaoDanEffectA", 6, 120, 120);
        addFrames("wudiEffect", 6, 240, 240);
        addFrames("fireworks1", 6, 200, 200);
        addFrames("attackExplode", 5, 60, 60);
        addPicture("skill/roleWuDi.png", 100, 100);
    }

    // The opacity the effect is drawn with at its brightest, over every frame it shows.
    int peakOpacity(Node* effect) {
        int peak = 0;
        for (int frame = 0; frame < 64 && effect->getParent(); ++frame) {
            if (effect->isVisible()) {
                peak = std::max<int>(peak, effect->getDisplayedOpacity());
            }
            stepFrames(1);
        }
        EXPECT_FALSE(effect->getParent()) << "still playing";
        return peak;
    }
};

TEST_F(ReducedFlashingTest, BlastsAndFireworksPeakFaintAndOtherEffectsStayFull) {
    struct Case {
        const char* what;
        std::function<RefPtr<Node>(Node* parent)> play;
        bool flashes;
    };
    const Case cases[] = {
        {"blast on a cleared enemy",
         [](Node* parent) {
             auto e = GameEffect::create();
             e->createRoleGMBlastEffect();
             parent->addChild(e.get());
             e->start();
             return RefPtr<Node>(e);
         },
         true},
        {"flash of the screen clear",
         [](Node* parent) {
             auto e = GameEffect::create();
             e->createClearScreenAnimation();
             parent->addChild(e.get());
             e->start();
             return RefPtr<Node>(e);
         },
         true},
        {"shock ring",
         [](Node* parent) {
             auto e = SkillEffectA::create();
             parent->addChild(e.get());
             e->start();
             return RefPtr<Node>(e);
         },
         true},
        {"fireworks",
         [](Node* parent) {
             auto e = MDAnimation::create("fireworks1", 6, 0.1f, false, 1);
             parent->addChild(e.get());
             e->play();
             return RefPtr<Node>(e);
         },
         true},
        {"a shot's hit",
         [](Node* parent) {
             auto e = MDAnimation::create("attackExplode", 5, 1.0f / 18, false, 1);
             parent->addChild(e.get());
             e->play();
             return RefPtr<Node>(e);
         },
         false},
    };
    for (const Case& c : cases) {
        for (bool reduced : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (reduced ? ", reduced" : ", full"));
            UserData::saveReduceFlashing(reduced);
            RefPtr<Node> effect = c.play(scene);
            int peak = peakOpacity(effect.get());
            EXPECT_EQ(peak, reduced && c.flashes ? ReducedFlashing::kPeakOpacity : 255);
        }
    }
    // Faint is still plainly there, and well under half.
    EXPECT_GT(ReducedFlashing::kPeakOpacity, 60);
    EXPECT_LT(ReducedFlashing::kPeakOpacity, 128);
}

}  // namespace
}  // namespace ld
