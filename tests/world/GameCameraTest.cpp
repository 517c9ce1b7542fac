#include "world/GameCamera.h"

#include <gtest/gtest.h>

namespace {

class GameCameraTest : public ::testing::Test {
protected:
    void SetUp() override { cam->setCamera(2400, 480, 800, 480); }
    GameCamera* cam = GameCamera::getInstance();
};

TEST_F(GameCameraTest, FollowKeepsTheLeadAndStopsAtTheMapEnd) {
    struct Case {
        int followX;
        int cameraX;
        bool scrolling;
    };
    const Case cases[] = {
        {0, 0, true},      {144, 0, true},     {145, 1, true},
        {1000, 856, true}, {1744, 1600, true}, {1745, 1600, false},
    };
    for (const Case& c : cases) {
        cam->moveCamera(c.followX, 77);
        EXPECT_EQ(cam->getX(), c.cameraX) << c.followX;
        EXPECT_EQ(cam->getY(), 0);
        EXPECT_EQ(cam->scrolling, c.scrolling) << c.followX;
    }
    // Once past the end, scrolling stays off until the camera is set up again.
    cam->moveCamera(500, 0);
    EXPECT_EQ(cam->getX(), 356);
    EXPECT_FALSE(cam->scrolling);
    cam->setCamera(2400, 480, 800, 480);
    EXPECT_TRUE(cam->scrolling);
    EXPECT_EQ(cam->getX(), 0);
}

TEST_F(GameCameraTest, ScreenTestIncludesBoxesTouchingTheEdges) {
    cam->setX(544);  // camera at 400
    ASSERT_EQ(cam->getX(), 400);
    EXPECT_TRUE(cam->isWithinTheScreen(350, 0, 50, 10));  // right edge at camera x
    EXPECT_FALSE(cam->isWithinTheScreen(349, 0, 50, 10));
    EXPECT_TRUE(cam->isWithinTheScreen(1200, 0, 10, 10));  // left edge at screen's right
    EXPECT_FALSE(cam->isWithinTheScreen(1201, 0, 10, 10));
    EXPECT_TRUE(cam->isWithinTheScreen(600, 480, 10, 10));
    EXPECT_FALSE(cam->isWithinTheScreen(600, -11, 10, 10));
    EXPECT_EQ(cam->mapToScreenX(500), 100);
}

TEST_F(GameCameraTest, AShortMapNeverScrolls) {
    cam->setCamera(800, 480, 800, 480);
    cam->moveCamera(400, 0);
    EXPECT_EQ(cam->getX(), 0);
    EXPECT_FALSE(cam->scrolling);
}

}  // namespace
