#include "ui/SelectLevelWin.h"

#include <gtest/gtest.h>

#include "tests/ui/LevelWindowsFixture.h"
#include "ui/GameNavigator.h"
#include "ui/HintLabel.h"
#include "ui/SelectLevelButton.h"
#include "ui/SelectLevelPromptWin.h"
#include "ui/WindowKeyFocus.h"

namespace {

class SelectLevelWinTest : public ld::test::LevelWindowsFixture {
protected:
    static void storeFinished(int f) {
        // Written raw: a damaged save holds what the setter would never write.
        ld::KeyValueStore::getInstance().setIntegerForKey("KeyALevelCount", f);
    }
    SelectLevelWin* open() {
        auto* w = dynamic_cast<SelectLevelWin*>(GameNavigator::showWin(SelectLevelWin::kWinId));
        stepFrames(1);
        return w;
    }
    static ld::Texture* pictureOf(ld::Node* node) {
        if (auto* b = dynamic_cast<SelectLevelButton*>(node)) {
            return dynamic_cast<ld::Scale9Sprite*>(b->getButton()->getRendererNormal())
                ->getTexture();
        }
        auto* s = dynamic_cast<ld::Sprite*>(node);
        return s ? s->getTexture() : nullptr;
    }
    SelectLevelPromptWin* prompt() { return top<SelectLevelPromptWin>(UIManager::secondLayer); }
    ld::Node* button(SelectLevelWin* w, const std::string& name) { return findNamed(w, name); }
};

TEST_F(SelectLevelWinTest, LocksMarkerAndStarsFollowTheFinishedLevels) {
    const struct {
        int stored;
        int finished;  // what the window goes by
        int route;
    } cases[] = {{0, 0, 1},
                 {10, 10, 1},
                 {11, 11, 2},
                 {12, 12, 2},
                 {20, 20, 2},
                 // damaged saves
                 {-7, 0, 1},
                 {57, 20, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        storeFinished(c.stored);
        ld::RefPtr<SelectLevelWin> w = SelectLevelWin::create();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->getRoute(), c.route);
        EXPECT_EQ(w->getRouteMap(c.route)->getParent(), w.get());
        EXPECT_EQ(w->getRouteMap(3 - c.route)->getParent(), nullptr);
        for (int id = 1; id <= 20; ++id) {
            SCOPED_TRACE("level " + std::to_string(id));
            ld::Node* node = w->getLevelNode(id);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->getPosition(), ld::Vec2(60.0f + 70 * ((id - 1) % 10), 100));
            bool home = id % 10 == 0;
            auto* open = dynamic_cast<SelectLevelButton*>(node);
            ASSERT_EQ(open != nullptr, id <= c.finished + 1);
            if (!open) {
                EXPECT_EQ(pictureOf(node), picture(SelectLevelButton::imagePath(home ? 4 : 2)));
                continue;
            }
            EXPECT_EQ(pictureOf(node), picture(SelectLevelButton::imagePath(home ? 3 : 1)));
            EXPECT_EQ(open->getMarker() != nullptr, id == c.finished + 1);
            EXPECT_EQ(open->getNumberLabel() != nullptr, !home);
            EXPECT_EQ(open->getButton()->getName(), "level" + std::to_string(id));
            // Passed levels show their grade, (id - 1) % 3 + 1 stars here.
            std::string stars = open->getStars() ? open->getStars()->getString() : "";
            EXPECT_EQ(stars.size() / std::string("★").size(),
                      id <= c.finished ? static_cast<size_t>((id - 1) % 3 + 1) : 0u);
        }
    }
}

TEST_F(SelectLevelWinTest, ArrowsSwitchRoutesOncePerPressAndTheHiddenMapKeepsItsButtons) {
    storeFinished(12);
    SelectLevelWin* w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->getRoute(), 2);
    tap(button(w, "route_prev"));
    EXPECT_EQ(w->getRoute(), 1);
    EXPECT_EQ(w->getRouteMap(2)->getParent(), nullptr);
    EXPECT_EQ(w->getRouteMap(2)->getChildrenCount(), 10u);
    // Two fingers on the arrow in one frame are one press.
    tapTwice(button(w, "route_next"));
    EXPECT_EQ(w->getRoute(), 2);
    tap(button(w, "route_next"));
    EXPECT_EQ(w->getRoute(), 1);
    // A level of route 2 still answers after its map came back.
    tap(button(w, "route_prev"));
    tap(button(w, "level13"));
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(prompt()->getLevelId(), 13);
    EXPECT_GE(played("sounds/uiclick.mp3"), 8);  // each phase of each touch
}

TEST_F(SelectLevelWinTest, ALevelIsStoredAsACampaignRunAndOpensOnePrompt) {
    storeFinished(5);
    Role::getInstance()->gameMode = 2;  // came from the endless mode's item selection
    SelectLevelWin* w = open();
    tapTwice(button(w, "level3"));
    ASSERT_EQ(UIManager::secondLayer->getChildrenCount(), 1u);
    SelectLevelPromptWin* p = prompt();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Role::getInstance()->levelId, 3);
    EXPECT_EQ(Role::getInstance()->gameMode, 1);
    EXPECT_EQ(p->getName(), "SelectLevelPromptWin");
    EXPECT_EQ(p->getTitleLabel()->getString(), "第3关");
    EXPECT_EQ(p->getDescLabel()->getString(), "level 3 text");
    EXPECT_EQ(p->getMoneyPanel()->getPriceLabel()->getString(), "x30");
}

TEST_F(SelectLevelWinTest, ThePromptClosesBackToTheSameRouteOrStartsExactlyOnce) {
    storeFinished(12);
    SelectLevelWin* w = open();
    tap(button(w, "route_prev"));
    tap(button(w, "level4"));
    stepFrames(20);  // the prompt pops in
    tap(findNamed(prompt(), "close"));
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(UIManager::normalLayer->getChildByTag(SelectLevelWin::kWinId), w);
    EXPECT_EQ(w->getRoute(), 1);
    EXPECT_EQ(levelsPicked, 0);

    tap(button(w, "level7"));
    stepFrames(20);
    tapTwice(findNamed(prompt(), "start"));
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(UIManager::normalLayer->getChildByTag(SelectLevelWin::kWinId), nullptr);
    EXPECT_EQ(levelsPicked, 1);
    EXPECT_EQ(Role::getInstance()->levelId, 7);
    stepFrames(2);
    EXPECT_EQ(levelsPicked, 1);
    EXPECT_FALSE(UIManager::secondLayer->eventListening);
}

TEST_F(SelectLevelWinTest, ALockedLevelAnswersAClickWithAHint) {
    storeFinished(2);
    SelectLevelWin* w = open();
    audio().clearCalls();
    tap(w->getLevelNode(5));
    EXPECT_TRUE(w->getHint()->isShowing());
    EXPECT_EQ(w->getHint()->getText(), "通过第4关后开启");
    EXPECT_EQ(played("sounds/uiclick.mp3"), 1);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(Role::getInstance()->levelId, 1);
    stepFrames(70);  // a little over two seconds
    EXPECT_FALSE(w->getHint()->isShowing());
}

TEST_F(SelectLevelWinTest, KeysWalkTheLevelsAcrossBothRoutesAndChooseOne) {
    storeFinished(12);
    SelectLevelWin* w = open();
    WindowKeyFocus* focus = w->getKeyFocus();
    EXPECT_EQ(focus->getFocused(), w->getLevelNode(13));  // the next level to play
    EXPECT_FALSE(focus->isFrameShown());
    press("left");
    EXPECT_TRUE(focus->isFrameShown());
    EXPECT_EQ(focus->getFocused(), w->getLevelNode(12));
    press("left");
    press("left");  // past level 11, the leftmost: onto route 1 from its right side
    EXPECT_EQ(w->getRoute(), 1);
    EXPECT_EQ(focus->getFocused(), w->getLevelNode(10));
    EXPECT_TRUE(focus->isFrameShown());
    press("up");  // nothing lies above on this fixture's straight road
    EXPECT_EQ(focus->getFocused(), w->getLevelNode(10));
    press("right");
    EXPECT_EQ(w->getRoute(), 2);
    EXPECT_EQ(focus->getFocused(), w->getLevelNode(11));
    press("pageup");
    EXPECT_EQ(w->getRoute(), 1);
    press("pagedown");
    EXPECT_EQ(w->getRoute(), 2);
    // The mouse wheel: down to the second route, up to the first, and no further.
    press("wheel_down");
    EXPECT_EQ(w->getRoute(), 2);
    press("wheel_up");
    EXPECT_EQ(w->getRoute(), 1);
    press("wheel_up");
    EXPECT_EQ(w->getRoute(), 1);
    press("wheel_down");
    EXPECT_EQ(w->getRoute(), 2);

    press("enter");
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(prompt()->getLevelId(), 13);
    // The prompt on top takes the keys: the map's focus stays.
    press("left");
    EXPECT_EQ(focus->getFocused(), w->getLevelNode(13));
    press("escape");
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(UIManager::normalLayer->getChildByTag(SelectLevelWin::kWinId), w);
    press("escape");
    EXPECT_EQ(UIManager::normalLayer->getChildByTag(SelectLevelWin::kWinId), nullptr);
}

TEST_F(SelectLevelWinTest, EnterInThePromptStartsTheLevel) {
    storeFinished(3);
    SelectLevelWin* w = open();
    tap(w->getLevelNode(2));
    press("enter");
    EXPECT_EQ(levelsPicked, 1);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(UIManager::normalLayer->getChildByTag(SelectLevelWin::kWinId), nullptr);
    EXPECT_EQ(Role::getInstance()->levelId, 2);
}

TEST_F(SelectLevelWinTest, ALevelMissingFromTheTablesIsLeftOutAndNamed) {
    StdSelectLevelProvider::Records buttons;
    for (int id = 1; id <= 20; ++id) {
        if (id != 7) {
            auto b = std::make_unique<StdSelectLevel>();
            b->id = id;
            b->x = 40 * id;
            b->y = 100;
            b->order = id;
            buttons.push_back(std::move(b));
        }
    }
    GameData::install(GameData::pStdSelectLevelProvider,
                      std::make_unique<StdSelectLevelProvider>(std::move(buttons)));
    GameData::install<StdLevelProvider>(GameData::pStdLevelProvider, nullptr);
    storeFinished(9);
    SelectLevelWin* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getLevelNode(7), nullptr);
    EXPECT_NE(w->getLevelNode(8), nullptr);
    EXPECT_TRUE(loggedAbout("config/selectLevel.plist has no row for level 7"));
    tap(w->getLevelNode(8));
    ASSERT_NE(prompt(), nullptr);
    EXPECT_TRUE(loggedAbout("config/level.plist has no row for level 8"));
    EXPECT_EQ(prompt()->getDescLabel()->getString(), "");
}

}  // namespace
