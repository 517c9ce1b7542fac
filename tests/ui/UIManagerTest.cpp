#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include "platform/scene/Director.h"
#include "platform/widgets/Button.h"
#include "tests/ui/UiFixture.h"
#include "ui/CustomButton.h"
#include "ui/CustomCloseWindow.h"
#include "ui/GameNavigator.h"
#include "ui/OpenWindows.h"
#include "ui/UIBaseLayer.h"
#include "ui/WindowTable.h"

namespace {

// A screen with a button of its own at the bottom left, and the window layers over it.
class UIManagerTest : public ld::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto main = ld::Layer::create();
        screenButton = ld::Button::create("ui/btn/btn_0.png");
        screenButton->setScale9Enabled(true);
        screenButton->setContentSize({100, 60});
        screenButton->setAnchorPoint({0, 0});
        screenButton->setPosition(10, 10);
        screenButton->addTouchEventListener([this](ld::Node*, ld::TouchPhase phase) {
            screenTaps += phase == ld::TouchPhase::Ended;
        });
        main->addChild(screenButton.get());
        scene->addChild(main.get());
        UIManager::initialize(scene);
        GameNavigator::setWinFactory(1, [] {
            auto w = CloseWindow0::create();
            w->setWinSize(320, 320);
            return ld::RefPtr<CustomWindow>(w);
        });
    }
    void TearDown() override {
        GameNavigator::setWinFactory(1, {});
        UiFixture::TearDown();
    }
    // Taps the screen's own button; true when it heard the tap.
    bool screenHearsTap() {
        int before = screenTaps;
        touchDown(0, 40, 30);
        touchUp(0, 40, 30);
        stepFrames(2);
        return screenTaps > before;
    }
    static ld::RefPtr<CustomWindow> window(int id) {
        auto w = CloseWindow0::create();
        w->setWinSize(320, 320);
        w->setWinId(id);
        return ld::RefPtr<CustomWindow>(w);
    }
    static bool dimmed() { return UIManager::colorLayer->isVisible(); }

    ld::RefPtr<ld::Button> screenButton;
    int screenTaps = 0;
};

TEST_F(UIManagerTest, LayersGoAboveTheScreenInOrder) {
    const auto& children = scene->getChildren();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children[1].get(), UIManager::colorLayer);
    EXPECT_EQ(children[2].get(), UIManager::normalLayer);
    EXPECT_EQ(children[3].get(), UIManager::secondColorLayer);
    EXPECT_EQ(children[4].get(), UIManager::secondLayer);
    EXPECT_FALSE(dimmed());
    EXPECT_FALSE(UIManager::secondColorLayer->isVisible());
    EXPECT_EQ(UIManager::colorLayer->getOpacity(), 200);
    EXPECT_EQ(UIManager::colorLayer->getContentSize(), ld::Size(800, 480));
    EXPECT_EQ(UIManager::colorLayer->getName(), "dim");
    EXPECT_EQ(UIManager::normalLayer->getName(), "normal");
    EXPECT_EQ(UIManager::secondLayer->getName(), "second");
    EXPECT_EQ(UIManager::normalLayer->getTag(), 2);
    EXPECT_EQ(UIManager::secondLayer->getTag(), 3);
    EXPECT_TRUE(UIManager::normalLayer->sendRemoveChild);
    EXPECT_FALSE(UIManager::secondLayer->sendRemoveChild);
    EXPECT_TRUE(screenHearsTap());
}

TEST_F(UIManagerTest, AWindowBlocksTheScreenButNotItsOwnButtons) {
    auto w = window(1);
    auto ok = Button0::create();
    ok->setSize(100, 50);
    ok->setPosition(110, 20);
    int okTaps = 0;
    ok->addTouchEventListener(
        [&okTaps](ld::Node*, ld::TouchPhase p) { okTaps += p == ld::TouchPhase::Ended; });
    w->addChild(ok.get());
    ASSERT_TRUE(UIManager::show(w.get()));
    EXPECT_TRUE(dimmed());
    EXPECT_EQ(w->getParent(), UIManager::normalLayer);
    EXPECT_FALSE(screenHearsTap());
    // The window's button, at window (110, 20) from its corner (240, 80) on screen.
    touchDown(0, 400, 120);
    touchUp(0, 400, 120);
    stepFrames(2);
    EXPECT_EQ(okTaps, 1);
}

// The layer lets its block go with a window, but the window left open still holds every touch
// its buttons leave, and only its own buttons take one.
TEST_F(UIManagerTest, ClosingOneOfTwoWindowsLeavesTheOtherModal) {
    auto a = window(1);
    auto b = window(2);
    auto under = Button0::create();
    under->setSize(100, 50);
    under->setPosition(10, 10);
    int underTaps = 0;
    under->addTouchEventListener(
        [&underTaps](ld::Node*, ld::TouchPhase p) { underTaps += p == ld::TouchPhase::Ended; });
    a->addChild(under.get());
    UIManager::show(a.get());
    UIManager::show(b.get());
    EXPECT_FALSE(screenHearsTap());
    std::vector<OpenWindow> open = listOpenWindows();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_TRUE(open[0].buttons.empty()) << "nothing of the window below is listed";
    ld::Vec2 at = under->getButton()->convertToWorldSpace({50, 25});
    touchDown(0, at.x, at.y);
    touchUp(0, at.x, at.y);
    stepFrames(1);
    EXPECT_EQ(underTaps, 0) << "the window below is out of reach";

    a->dispose();
    EXPECT_TRUE(dimmed()) << "b is still open over the screen";
    EXPECT_EQ(b->getParent(), UIManager::normalLayer);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(screenHearsTap());
    b->dispose();
    EXPECT_TRUE(screenHearsTap());
}

// A window over a window dims the one below as well, and the screen's dim stays while the
// first is open; a window opened as another closes keeps its dim (the item selection replacing
// the level selection).
TEST_F(UIManagerTest, WhatLiesBehindAWindowIsDimmedWhileItIsOpen) {
    auto first = window(15);
    auto prompt = window(0);
    UIManager::show(first.get());
    ASSERT_TRUE(UIManager::showSecond(prompt.get()));
    EXPECT_TRUE(dimmed());
    EXPECT_TRUE(UIManager::secondColorLayer->isVisible());
    EXPECT_EQ(prompt->getParent(), UIManager::secondLayer);

    UIManager::closeSecondWin(prompt.get());
    EXPECT_EQ(prompt->getParent(), nullptr);
    EXPECT_FALSE(UIManager::secondColorLayer->isVisible());
    EXPECT_TRUE(dimmed());
    EXPECT_TRUE(UIManager::normalLayer->eventListening);
    EXPECT_FALSE(screenHearsTap());

    auto next = window(22);
    UIManager::show(next.get());
    first->dispose();
    EXPECT_TRUE(dimmed());
    next->dispose();
    EXPECT_FALSE(dimmed());

    // A second-layer window alone (a message over the screen) dims the screen too.
    auto message = window(0);
    UIManager::showSecond(message.get());
    EXPECT_TRUE(UIManager::secondColorLayer->isVisible());
    message->dispose();
    EXPECT_FALSE(UIManager::secondColorLayer->isVisible());
}

TEST_F(UIManagerTest, ASecondWindowBlocksTheWindowBelowIt) {
    auto below = window(15);
    auto ok = Button0::create();
    ok->setSize(320, 320);
    int okTaps = 0;
    ok->addTouchEventListener(
        [&okTaps](ld::Node*, ld::TouchPhase p) { okTaps += p == ld::TouchPhase::Ended; });
    below->addChild(ok.get());
    UIManager::show(below.get());
    UIManager::showSecond(window(0).get());
    touchDown(0, 400, 240);
    touchUp(0, 400, 240);
    stepFrames(2);
    EXPECT_EQ(okTaps, 0);
}

// One window per id: a second request shows the open one again, without a twin.
TEST_F(UIManagerTest, ShowWinWithAnOpenIdReturnsTheOpenWindow) {
    int built = 0;
    GameNavigator::setWinFactory(1, [&built] {
        ++built;
        auto w = CloseWindow0::create();
        w->setWinSize(320, 320);
        return ld::RefPtr<CustomWindow>(w);
    });
    CustomWindow* first = GameNavigator::showWin(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_EQ(first->getWinId(), 1);
    auto other = window(2);
    UIManager::show(other.get());
    UIManager::removeWinHandler(nullptr);
    EXPECT_EQ(GameNavigator::toggleWin(1, false), first);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 2u);
    EXPECT_EQ(UIManager::normalLayer->getChildren().back().get(), first);
    EXPECT_TRUE(dimmed());
    EXPECT_EQ(GameNavigator::openWin(1), first);
    GameNavigator::closeWin(1);
    EXPECT_EQ(GameNavigator::openWin(1), nullptr);
    EXPECT_NE(GameNavigator::showWin(1), nullptr);
    EXPECT_EQ(built, 2);
}

// Windows shown by hand may still share a tag: closeWin takes the first of them.
TEST_F(UIManagerTest, CloseWinRemovesOnlyTheFirstWindowWithTheId) {
    auto first = window(1);
    auto second = window(1);
    UIManager::show(first.get());
    UIManager::show(second.get());
    GameNavigator::closeWin(1);
    ASSERT_EQ(UIManager::normalLayer->getChildrenCount(), 1u);
    EXPECT_EQ(UIManager::normalLayer->getChildren()[0].get(), second.get());
    GameNavigator::closeWin(1);
    EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 0u);
    GameNavigator::closeWin(1);  // none open: nothing happens
}

TEST_F(UIManagerTest, IdsOutsideTheTableOrNotBuiltShowNothing) {
    for (int id : {3, 4, 5, 9, 14, 0, -1, 23}) {
        EXPECT_EQ(GameNavigator::toggleWin(id, true), nullptr) << id;
        EXPECT_FALSE(GameNavigator::isWinId(id));
    }
    // A row of the table whose window is not built yet, while there is one.
    for (const WindowTableRow* row = windowTableBegin(); row != windowTableEnd(); ++row) {
        if (!row->build) {
            GameNavigator::setWinFactory(row->id, {});
            EXPECT_EQ(GameNavigator::showWin(row->id), nullptr) << row->id;
            EXPECT_TRUE(loggedAbout(row->name)) << row->id;
            break;
        }
    }
    EXPECT_FALSE(GameNavigator::setWinFactory(3, [] { return CustomWindow::create(); }));
    GameNavigator::setWinFactory(2,
                                 [] { return ld::RefPtr<CustomWindow>(); });  // a build that fails
    EXPECT_EQ(GameNavigator::showWin(2), nullptr);
    GameNavigator::setWinFactory(2, {});
    EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 0u);
    EXPECT_FALSE(dimmed());
    EXPECT_TRUE(screenHearsTap());
}

TEST_F(UIManagerTest, ShowingAShownWindowAgainBringsItToTheFront) {
    auto a = window(1);
    auto b = window(2);
    UIManager::show(a.get());
    UIManager::show(b.get());
    int layerZ = UIManager::normalLayer->getLocalZOrder();
    UIManager::show(a.get());
    EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 2u);
    EXPECT_EQ(UIManager::normalLayer->getChildren().back().get(), a.get());
    EXPECT_EQ(UIManager::normalLayer->getLocalZOrder(), layerZ);
}

TEST_F(UIManagerTest, AWindowMovesBetweenLayersAndLeavesThemConsistent) {
    auto w = window(1);
    UIManager::showSecond(w.get());
    UIManager::show(w.get());
    EXPECT_EQ(w->getParent(), UIManager::normalLayer);
    EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 0u);
    EXPECT_FALSE(UIManager::secondLayer->eventListening);
    // Taken out through the plain node: the layer still lifts its block.
    w->removeFromParent();
    EXPECT_FALSE(dimmed());
    EXPECT_TRUE(screenHearsTap());
}

TEST_F(UIManagerTest, PointersDieWithTheScreen) {
    ld::Director::getInstance()->reset();
    EXPECT_EQ(UIManager::colorLayer, nullptr);
    EXPECT_EQ(UIManager::normalLayer, nullptr);
    EXPECT_EQ(UIManager::secondLayer, nullptr);
    auto w = window(1);
    EXPECT_FALSE(UIManager::show(w.get()));
    EXPECT_FALSE(UIManager::showSecond(w.get()));
    UIManager::removeNormalWin(1);
    UIManager::closeSecondWin(w.get());
    UIManager::removeWinHandler(w.get());
    EXPECT_EQ(w->getParent(), nullptr);
}

TEST_F(UIManagerTest, AWindowClosingItselfFromItsButtonDuringTheTouch) {
    auto w = window(1);
    auto close = Button0::create();
    close->setSize(320, 320);
    CustomCloseWindow* raw = dynamic_cast<CustomCloseWindow*>(w.get());
    close->addTouchEventListener([raw](ld::Node* sender, ld::TouchPhase p) {
        if (p == ld::TouchPhase::Ended) {
            raw->closeBtnEvent(sender);
        }
    });
    w->addChild(close.get());
    UIManager::show(w.get());
    close.reset();
    w.reset();
    touchDown(0, 400, 240);
    touchUp(0, 400, 240);
    stepFrames(2);
    EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 0u);
    EXPECT_TRUE(screenHearsTap());
}

}  // namespace
