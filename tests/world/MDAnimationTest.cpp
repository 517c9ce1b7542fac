#include "world/MDAnimation.h"

#include <gtest/gtest.h>

#include <vector>

#include "EffectsFixture.h"
#include "platform/app/MessageBox.h"

namespace ld {
namespace {

class MDAnimationTest : public test::EffectsFixture {
protected:
    // The frame number (from 1) the sprite shows, 0 for none of name's frames.
    static int shownFrame(const Sprite* s, const std::string& name, int count) {
        for (int i = 1; i <= count; ++i) {
            auto f = SpriteFrameCache::getInstance().getSpriteFrameByName(
                name + "_" + std::to_string(i) + ".png");
            if (s->isFrameDisplayed(f.get())) {
                return i;
            }
        }
        return 0;
    }

    // Steps frame by frame while the sprite is attached, noting each change of frame.
    std::vector<int> watch(const MDAnimation* a, const std::string& name, int count, int maxFrames,
                           int* framesAttached) {
        std::vector<int> shown;
        int frames = 0;
        while (a->getParent() && frames < maxFrames) {
            stepFrames(1);
            ++frames;
            int f = shownFrame(a, name, count);
            if (a->getParent() && (shown.empty() || shown.back() != f)) {
                shown.push_back(f);
            }
        }
        *framesAttached = frames;
        return shown;
    }
};

TEST_F(MDAnimationTest, SinglePlayShowsEveryFrameInTurnThenRemovesItself) {
    const FrameAnimation& boom = FrameAnimations::attackExplode;
    addFrames(boom.name, boom.frameCount, 64, 64);
    auto holder = Node::create();
    scene->addChild(holder.get());
    holder->addChild(Node::create().get());
    holder->addChild(Node::create().get());

    RefPtr<MDAnimation> a = MDAnimation::create(boom.name, boom.frameCount, boom.delay, false, 1);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->getContentSize(), Size(64, 64));
    holder->addChild(a.get());
    a->move(120, 45);
    a->play();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getLocalZOrder(), 2);
    EXPECT_EQ(a->getPosition(), Vec2(120, 45));

    int frames = 0;
    EXPECT_EQ(watch(a.get(), boom.name, 5, 40, &frames), (std::vector<int>{1, 2, 3, 4, 5}));
    // The first frame shows at once; five frames of 1/18 s (0.28 s) take nine more frame
    // intervals at 32 per second, and the end removes it in that tenth frame.
    EXPECT_EQ(frames, 10);
    EXPECT_FALSE(a->getParent());
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(MessageBox::recorded().empty());
}

TEST_F(MDAnimationTest, LoopingPlayGoesRoundUntilStopped) {
    addFrames("sprint", 5, 30, 40);
    RefPtr<MDAnimation> a = MDAnimation::create("sprint", 5, 0.048f, true, 1);
    scene->addChild(a.get());
    a->play();
    int frames = 0;
    std::vector<int> shown = watch(a.get(), "sprint", 5, 64, &frames);
    EXPECT_EQ(frames, 64);
    ASSERT_GE(shown.size(), 10u);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 10),
              (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(isChild(a.get()));

    a->stop();
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    stepFrames(5);
    EXPECT_TRUE(isChild(a.get()));

    a->over();
    EXPECT_FALSE(a->getParent());
}

TEST_F(MDAnimationTest, PlayWithoutParentShowsTheErrorBoxAndTheSpriteUnanimated) {
    addFrames("fireworks1", 6, 50, 50);
    RefPtr<MDAnimation> a = MDAnimation::create("fireworks1", 6, 0.1f, false, 1);
    a->play();
    EXPECT_EQ(MessageBox::recorded(),
              (std::vector<MessageBox::Record>{{"fireworks1", "MDAnimation error"}}));
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(MDAnimationTest, UnknownAnimationShowsTheErrorBoxAndASinglePlayStillEnds) {
    auto once = MDAnimation::create("noSuchEffect", 5, 0.05f, false, 1);
    auto looping = MDAnimation::create("noSuchTrail", 5, 0.05f, true, 1);
    scene->addChild(once.get());
    scene->addChild(looping.get());
    once->play();
    looping->play();
    EXPECT_EQ(MessageBox::recorded(),
              (std::vector<MessageBox::Record>{{"noSuchEffect", "MDAnimation error"},
                                               {"noSuchTrail", "MDAnimation error"}}));
    // The log names the frames that were looked for.
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.find("noSuchEffect_1.png") != std::string::npos;
    }));
    // Nothing empty is cached: the animation is built again once its atlas is there.
    EXPECT_FALSE(AnimationCache::getInstance().hasAnimation("noSuchEffect"));
    stepFrames(2);
    EXPECT_FALSE(once->getParent());
    EXPECT_TRUE(isChild(looping.get()));
}

TEST_F(MDAnimationTest, MissingFramesAreLeftOutAndTheCacheIsSharedByName) {
    addFrames("bombEffect", 5, 96, 96);
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // Build a cut-down cache entry by hand: frames 2 and 4 only.
    RefPtr<SpriteFrame> two = frames.getSpriteFrameByName("bombEffect_2.png");
    RefPtr<SpriteFrame> four = frames.getSpriteFrameByName("bombEffect_4.png");

    auto shared = MDAnimation::create("bombEffect", 5, 1.0f / 18, false, 1);
    ASSERT_TRUE(AnimationCache::getInstance().hasAnimation("bombEffect"));
    EXPECT_EQ(shared->getAnimation(),
              AnimationCache::getInstance().getAnimation("bombEffect").get());
    auto second = MDAnimation::create("bombEffect", 5, 1.0f / 18, false, 1);
    EXPECT_EQ(second->getAnimation(), shared->getAnimation());

    // A newer animation under the same name is taken up at play when caching.
    AnimationCache::getInstance().addAnimation(Animation::create({two, four}, 0.05f), "bombEffect");
    scene->addChild(shared.get());
    shared->play();
    EXPECT_EQ(shared->getAnimation()->getFrames().size(), 2u);

    // Without caching it keeps its own and leaves the cache alone; a missing frame is skipped.
    AnimationCache::getInstance().removeAllAnimations();
    addFrames("trail", 3, 10, 10);
    auto own = MDAnimation::create("trail", 4, 0.05f, true, 0);
    EXPECT_FALSE(AnimationCache::getInstance().hasAnimation("trail"));
    EXPECT_EQ(own->getAnimation()->getFrames().size(), 3u);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.find("trail_4.png") != std::string::npos;
    }));
}

}  // namespace
}  // namespace ld
