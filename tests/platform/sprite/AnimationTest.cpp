#include "platform/sprite/Animation.h"

#include <gtest/gtest.h>

#include "platform/sprite/AnimationCache.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "support/LogCapture.h"

namespace ld {
namespace {

RefPtr<SpriteFrame> frame() {
    return SpriteFrame::create(Texture::createWithPixels(1, 1, std::vector<uint8_t>(4)));
}

TEST(AnimationTest, BuildsFromNamedFramesLeavingOutMissingOnes) {
    test::LogCapture log;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    RefPtr<SpriteFrame> a = frame(), b = frame();
    frames.addSpriteFrame(a, "run_01.png");
    frames.addSpriteFrame(b, "run_02.png");
    RefPtr<Animation> anim =
        Animation::createWithFrameNames({"run_01.png", "run_09.png", "run_02.png"}, 0.1f, 3);
    ASSERT_TRUE(anim);
    ASSERT_EQ(anim->getFrames().size(), 2u);
    EXPECT_EQ(anim->getFrames()[0], a);
    EXPECT_EQ(anim->getFrames()[1], b);
    EXPECT_FLOAT_EQ(anim->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(anim->getLoops(), 3u);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.2f);
    EXPECT_EQ(log.count("run_09.png"), 1u);
    frames.removeSpriteFrames();
}

TEST(AnimationTest, CacheFindsByNameAndReportsAMissingOneOnce) {
    test::LogCapture log;
    AnimationCache& cache = AnimationCache::getInstance();
    RefPtr<Animation> anim = Animation::create({frame(), nullptr, frame()}, 0.05f, 0);
    EXPECT_EQ(anim->getFrames().size(), 2u);
    cache.addAnimation(anim, "blast");
    EXPECT_EQ(cache.getAnimation("blast"), anim);
    EXPECT_FALSE(cache.getAnimation("smoke"));
    EXPECT_FALSE(cache.getAnimation("smoke"));
    EXPECT_EQ(log.count("'smoke'"), 1u);

    cache.removeAllAnimations();
    EXPECT_FALSE(cache.hasAnimation("blast"));
    EXPECT_FALSE(cache.getAnimation("blast"));
    EXPECT_EQ(log.count("'blast'"), 1u);
    // Whoever still holds the animation keeps a working one.
    EXPECT_EQ(anim->getFrames().size(), 2u);
}

}  // namespace
}  // namespace ld
