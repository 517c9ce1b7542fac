#include "ui/GameRankWin.h"

#include <gtest/gtest.h>

#include "data/UserData.h"
#include "platform/render/Sprite.h"
#include "tests/ui/WindowFixture.h"
#include "ui/GameNavigator.h"

namespace {

using GameRankWinTest = ld::test::WindowFixture;

std::vector<std::string> shownScores(GameRankWin* w) {
    std::vector<std::string> out;
    for (int i = 0; i < GameRankWin::kRows; ++i) {
        out.push_back(w->getRow(i)->getScoreLabel()->getString());
    }
    return out;
}

TEST_F(GameRankWinTest, ShowsTheStoredTopFourBestFirst) {
    for (int score : {500, 12000, 870, 9400, 20}) {
        UserData::addInRanking(score);
    }
    auto* w = dynamic_cast<GameRankWin*>(GameNavigator::showWin(1));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getName(), "GameRankWin");
    EXPECT_EQ(shownScores(w), (std::vector<std::string>{"12000", "9400", "870", "500"}));
    for (int place = 0; place < 3; ++place) {
        auto* medal = dynamic_cast<ld::Sprite*>(w->getRow(place)->getPlaceMarker());
        ASSERT_NE(medal, nullptr);
        EXPECT_EQ(medal->getTexture()->name(),
                  "ui/otherIcon/otherIcon_" + std::to_string(place + 1) + ".png");
    }
    auto* fourth = dynamic_cast<ld::Label*>(w->getRow(3)->getPlaceMarker());
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->getString(), "第四名");
    // Rows top to bottom in place order.
    for (int place = 1; place < 4; ++place) {
        EXPECT_LT(centre(w->getRow(place)).y, centre(w->getRow(place - 1)).y);
    }
}

TEST_F(GameRankWinTest, AnEmptyRankingShowsZeros) {
    auto* w = dynamic_cast<GameRankWin*>(GameNavigator::showWin(1));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shownScores(w), (std::vector<std::string>{"0", "0", "0", "0"}));
}

TEST_F(GameRankWinTest, CloseActsOnTheTouchDown) {
    GameNavigator::showWin(1);
    settle();
    ld::Node* close = findNamed(UIManager::normalLayer, "close");
    ASSERT_NE(close, nullptr);
    ld::Vec2 at = centre(close);
    touchDown(0, at.x, at.y);
    stepFrames(1);
    EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 0u);
    EXPECT_FALSE(UIManager::colorLayer->isVisible());
    ASSERT_FALSE(audio().calls().empty());
    EXPECT_EQ(audio().calls().back().file, "sounds/uiclick.mp3");
    touchUp(0, at.x, at.y);
    stepFrames(1);
}

}  // namespace
