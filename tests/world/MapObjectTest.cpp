#include "world/MapObject.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/action/BasicActions.h"
#include "world/GameItem.h"

namespace ld {
namespace {

class MapObjectTest : public test::WorldFixture {
protected:
    GameCamera* camera = GameCamera::getInstance();
};

TEST_F(MapObjectTest, AttachesWhenItsPictureTouchesTheRightEdgeAndFollowsTheCamera) {
    RefPtr<GameItem> far = GameItem::create(4, 801, 100, 1);
    RefPtr<GameItem> edge = GameItem::create(4, 800, 100, 2);
    far->update(0);
    edge->update(0);
    EXPECT_FALSE(far->getIsAppear());
    ASSERT_TRUE(edge->getIsAppear());
    EXPECT_TRUE(hasChild(map->getObjectLayer(), edge.get()));
    EXPECT_EQ(edge->getPosition(), Vec2(800, 100));

    camera->x = 100;
    edge->update(0);
    EXPECT_EQ(edge->getPosition(), Vec2(700, 100));
    far->update(0);
    EXPECT_TRUE(far->getIsAppear());
    EXPECT_EQ(far->getPosition(), Vec2(701, 100));  // placed in the frame it attaches
}

TEST_F(MapObjectTest, DetachesOnceItsPictureHasPassedTheLeftEdge) {
    RefPtr<GameItem> item = GameItem::create(4, 0, 100, 1);
    item->update(0);
    ASSERT_TRUE(item->getIsAppear());
    camera->x = 48;  // the picture's right edge on the screen's left edge: still on screen
    item->update(0);
    EXPECT_TRUE(item->getIsAppear());
    camera->x = 49;
    item->update(0);
    EXPECT_FALSE(item->getIsAppear());
    EXPECT_EQ(item->getParent(), nullptr);
}

TEST_F(MapObjectTest, WithoutTheReappearSignItIsNeverAttached) {
    RefPtr<GameItem> item = GameItem::create(4, 100, 100, 1);
    item->setReappearSign(0);
    item->update(0);
    EXPECT_FALSE(item->getIsAppear());
    item->setReappearSign(5);
    EXPECT_TRUE(item->getReappearSign());
    item->update(0);
    EXPECT_TRUE(item->getIsAppear());
}

TEST_F(MapObjectTest, TheCollisionBoxFollowsThePositionAtOnce) {
    RefPtr<GameItem> item = GameItem::create(1, 100, 50, 1);
    item->setCollisionOffset(5, 6, 40, 30);
    item->setMapXY(300, 72);
    EXPECT_EQ(item->getCollisionRect(), makeEdgeBox(305, 78, 340, 102));
}

TEST_F(MapObjectTest, DisappearDetachesAndStopsWhatRunsOnIt) {
    RefPtr<GameItem> item = GameItem::create(1, 100, 50, 1);
    item->update(0);
    item->runAction(MoveTo::create(10, {500, 0}).get());
    item->disappear();
    EXPECT_FALSE(item->getIsAppear());
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
    item->disappear();  // already detached: nothing happens
    EXPECT_FALSE(item->getIsAppear());
}

}  // namespace
}  // namespace ld
