#include "world/GameItem.h"

#include <gtest/gtest.h>

#include <string>

#include "WorldFixture.h"

namespace ld {
namespace {

using GameItemTest = test::WorldFixture;

TEST_F(GameItemTest, EveryKindIsPlacedWithItsPictureAndBoxAndAttachesToTheObjectLayer) {
    struct Case {
        int kind;
        bool magnetic;
        const char* sound;
    };
    const Case cases[] = {
        {1, false, "sounds/rolegetDaoJu.mp3"}, {2, false, "sounds/rolegetDaoJu.mp3"},
        {3, false, "sounds/rolegetDaoJu.mp3"}, {4, true, "sounds/rolegetHongBao.mp3"},
        {5, false, "sounds/rolegetDaoJu.mp3"}, {6, true, "sounds/rolegetDaoJu.mp3"},
        {7, false, "sounds/rolegetDaoJu.mp3"}, {8, false, "sounds/rolegetDaoJu.mp3"},
        {13, true, "sounds/rolegetDaoJu.mp3"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        RefPtr<GameItem> item = GameItem::create(c.kind, 240, 96, ++index);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->getTexture(),
                  TextureCache::getInstance()
                      .getTextureForKey("item/item_" + std::to_string(c.kind) + ".png")
                      .get());
        EXPECT_EQ(item->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(item->getKind(), c.kind);
        EXPECT_EQ(item->getIndex(), index);
        EXPECT_TRUE(item->getIsExist());
        EXPECT_EQ(item->getCollisionRect(), makeEdgeBox(240, 96, 288, 144));
        EXPECT_EQ(GameItem::isMagnetic(c.kind), c.magnetic);
        EXPECT_STREQ(GameItem::pickUpSound(c.kind), c.sound);
        item->update(0);
        EXPECT_TRUE(hasChild(map->getObjectLayer(), item.get()));
    }
}

TEST_F(GameItemTest, AKindWithoutAPictureIsNotCreated) {
    EXPECT_FALSE(GameItem::create(9, 240, 96, 1));
}

TEST_F(GameItemTest, AResetPutsATakenItemBackWhereTheMapPlacedIt) {
    RefPtr<GameItem> item = GameItem::create(4, 240, 96, 1);
    item->setMapXY(500, 500);
    item->setIsExist(false);
    item->reset();
    EXPECT_EQ(item->getMapX(), 240);
    EXPECT_EQ(item->getMapY(), 96);
    EXPECT_TRUE(item->getIsExist());
}

}  // namespace
}  // namespace ld
