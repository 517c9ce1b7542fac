#include "world/MapBackLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "WorldFixture.h"

namespace ld {
namespace {

class MapBackLayerTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        for (const char* sky : {"back1_0.jpg", "back2_0.jpg", "back3_0.jpg", "back101_0.jpg"}) {
            addPicture(std::string("map/mapBack/") + sky, 800, 480);
        }
        for (const char* layer : {"back1_1.png", "back1_2.png", "back2_2.png"}) {
            addPicture(std::string("map/mapBack/") + layer, 800, 200);
        }
        addPicture("map/mapBack/back3_1.png", 300, 200);
        addPicture("map/mapBack/back3_2.png", 150, 150);
        back = MapBackLayer::create();
        scene->addChild(back.get());
        camera->scrolling = true;
    }

    void moves(int n) {
        for (int i = 0; i < n; ++i) {
            back->moveBack();
        }
    }
    // Sets attached to the layer, in draw order.
    [[nodiscard]] std::vector<int> shownSets() const {
        std::vector<int> sets;
        for (const auto& c : back->getChildren()) {
            for (int s : {1, 2, 3, 101}) {
                if (c.get() == back->getSet(s)) {
                    sets.push_back(s);
                }
            }
        }
        return sets;
    }
    [[nodiscard]] bool overlayOnTop() const {
        return !back->getChildren().empty() &&
               back->getChildren().back().get() == back->getOverlay();
    }

    GameCamera* camera = GameCamera::getInstance();
    RefPtr<MapBackLayer> back;
};

TEST_F(MapBackLayerTest, TheSlowLayerDriftsOnePixelAndTheFastTwoPerMoveAndWrapSeamlessly) {
    back->changeBack(1);
    struct Case {
        int afterMoves, nearOffset, farOffset;
    };
    // The fast layer wraps on its 401st move, the slow one on its 801st.
    const Case cases[] = {{100, -100, -200}, {400, -400, -800}, {401, -401, 0},
                          {800, -800, -798}, {801, 0, -800},    {802, -1, 0}};
    int done = 0;
    for (const Case& c : cases) {
        moves(c.afterMoves - done);
        done = c.afterMoves;
        EXPECT_EQ(back->getNearOffset(), c.nearOffset) << c.afterMoves;
        EXPECT_EQ(back->getFarOffset(), c.farOffset) << c.afterMoves;
        for (int copy = 0; copy < 2; ++copy) {
            EXPECT_EQ(back->getNearCopy(1, copy)->getPositionX(), c.nearOffset + 800 * copy);
            EXPECT_EQ(back->getFarCopy(1, copy)->getPositionX(), c.farOffset + 800 * copy);
        }
    }
}

TEST_F(MapBackLayerTest, EachSetScrollsTheLayersItHas) {
    back->changeBack(3);
    moves(10);
    EXPECT_EQ(back->getNearCopy(3, 1)->getPositionX(), 790);
    EXPECT_EQ(back->getFarCopy(3, 0)->getPositionX(), -20);
    // Set 3's pictures sit mirrored inside their holders.
    auto* picture = dynamic_cast<Sprite*>(back->getNearCopy(3, 0)->getChildren()[0].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isFlippedX());
    EXPECT_EQ(picture->getPosition(), Vec2(100, 160));

    back->deleteBack(3);
    back->changeBack(2);  // showing a set puts its layers back at the start
    EXPECT_EQ(back->getNearCopy(2, 0), nullptr);
    EXPECT_EQ(back->getFarOffset(), 0);
    moves(10);
    EXPECT_EQ(back->getFarCopy(2, 1)->getPositionX(), 780);
    EXPECT_EQ(back->getNearOffset(), 0);

    back->deleteBack(2);
    back->changeBack(101);
    moves(10);
    EXPECT_EQ(back->getFarOffset(), 0);
    EXPECT_EQ(shownSets(), std::vector<int>{101});
}

TEST_F(MapBackLayerTest, ACrossFadeDarkensIn26MovesSwapsAtBlackAndClearsIn51More) {
    back->changeBack(1);
    back->convertBackEffect(2);
    EXPECT_TRUE(back->isCrossFading());
    EXPECT_TRUE(overlayOnTop());
    EXPECT_EQ(back->getOverlay()->getOpacity(), 0);
    EXPECT_EQ(back->getOverlay()->getColor(), (Color3B{0, 0, 0}));
    moves(25);
    EXPECT_EQ(back->getOverlay()->getOpacity(), 250);
    EXPECT_EQ(back->getBackId(), 1);
    moves(1);
    EXPECT_EQ(back->getBackId(), 2);
    EXPECT_EQ(shownSets(), std::vector<int>{2});
    EXPECT_TRUE(overlayOnTop());
    EXPECT_EQ(back->getOverlay()->getOpacity(), 255);
    moves(51);
    EXPECT_EQ(back->getOverlay()->getOpacity(), 0);
    EXPECT_TRUE(back->isCrossFading());
    moves(1);
    EXPECT_FALSE(back->isCrossFading());
    EXPECT_EQ(back->getOverlay()->getParent(), nullptr);
}

TEST_F(MapBackLayerTest, WhileTheCameraStandsTheFadeGoesOnAndTheLayersStandStill) {
    back->changeBack(1);
    back->convertBackEffect(3);
    camera->scrolling = false;
    moves(30);
    EXPECT_EQ(back->getBackId(), 3);
    EXPECT_EQ(back->getFarOffset(), 0);
    EXPECT_EQ(back->getFarCopy(3, 0)->getPositionX(), 0);
}

TEST_F(MapBackLayerTest, FadeTargets) {
    back->convertBackEffect(2);  // nothing shown yet: at once, no fade
    EXPECT_EQ(back->getBackId(), 2);
    EXPECT_FALSE(back->isCrossFading());
    EXPECT_EQ(shownSets(), std::vector<int>{2});
    struct Case {
        int shown, asked, target;
    };
    for (const Case& c : {Case{3, 3, 1}, Case{1, 1, 2}, Case{2, 2, 3}, Case{1, 3, 3}}) {
        back->changeBack(c.shown);
        back->convertBackEffect(c.asked);
        EXPECT_EQ(back->getTargetSet(), c.target) << c.shown << " " << c.asked;
        back->changeBack(c.shown);
    }
}

TEST_F(MapBackLayerTest, ShowingASetEndsARunningCrossFade) {
    back->changeBack(1);
    back->convertBackEffect(2);
    moves(10);
    back->deleteBack(1);
    back->changeBack(101);
    EXPECT_FALSE(back->isCrossFading());
    EXPECT_EQ(back->getOverlay()->getParent(), nullptr);
    moves(60);
    EXPECT_EQ(back->getBackId(), 101);
    EXPECT_EQ(shownSets(), std::vector<int>{101});
}

TEST_F(MapBackLayerTest, TheAwardFadeFollowsTheGameClockAndHoldsUntilTheNextSet) {
    back->changeBack(1);
    gameMs = 1000;
    back->setConvertBack(1, 1600);
    EXPECT_TRUE(back->getIsAwardLeveConvert());
    EXPECT_TRUE(overlayOnTop());
    EXPECT_EQ(back->getOverlay()->getOpacity(), 0);
    struct Case {
        int ms, opacity;
    };
    for (const Case& c :
         {Case{1000, 0}, Case{1800, 127}, Case{2568, 249}, Case{2600, 255}, Case{9000, 255}}) {
        gameMs = c.ms;
        back->moveBack();
        EXPECT_EQ(back->getOverlay()->getOpacity(), c.opacity) << c.ms;
    }
    // A cross-fade asked meanwhile waits for the award fade.
    back->convertBackEffect(2);
    moves(40);
    EXPECT_EQ(back->getBackId(), 1);
    EXPECT_EQ(back->getOverlay()->getOpacity(), 255);

    back->deleteBack(1);
    back->changeBack(101);
    EXPECT_FALSE(back->getIsAwardLeveConvert());
    EXPECT_EQ(back->getOverlay()->getParent(), nullptr);

    gameMs = 20000;
    back->setConvertBack(2, 1000);
    EXPECT_EQ(back->getOverlay()->getOpacity(), 255);
    gameMs = 20500;
    back->moveBack();
    EXPECT_EQ(back->getOverlay()->getOpacity(), 127);
    gameMs = 21000;
    back->moveBack();
    EXPECT_EQ(back->getOverlay()->getOpacity(), 0);
    EXPECT_TRUE(back->getIsAwardLeveConvert());
}

TEST_F(MapBackLayerTest, MissingPicturesLeaveBlankSetsThatStillWork) {
    TextureCache::getInstance().removeAllTextures();
    RefPtr<MapBackLayer> bare = MapBackLayer::create();
    ASSERT_TRUE(bare);
    bare->changeBack(1);
    bare->moveBack();
    EXPECT_EQ(bare->getFarOffset(), -2);
    EXPECT_FALSE(logLines.empty());
}

}  // namespace
}  // namespace ld
