/*
 * Checks the run's on-screen layer by playing short runs: items come from the driver, distances
 * from the profile, touches and keys from the fixture, and the tests read back labels, buttons,
 * texts, icons and the ids of open windows. Saved settings, purchases and maps are put in place
 * before startRun, so that a run begins with them. Closing a window and lifting the pause are
 * separate steps, and a test that goes on after a window opened has to do both.
 */
#include "run/GameUILayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneRenderer.h"
#include "ui/CustomWindow.h"
#include "ui/GameNavigator.h"
#include "ui/OpenWindows.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"

namespace ld {
namespace {

using P = TouchPhase;

class GameUILayerTest : public test::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        writeMap(1, test::RunMap::ground(200));
        // Plain windows take the place of the ones behind these ids, so a test learns which id was
        // opened and nothing of its contents. The registrations are static and outlive the
        // fixture, which is why TearDown empties them again.
        for (int id : {6, 7, 8}) {
            GameNavigator::setWinFactory(id, [] { return CustomWindow::create(); });
        }
    }
    void TearDown() override {
        for (int id : {6, 7, 8}) {
            GameNavigator::setWinFactory(id, {});
        }
        RunFixture::TearDown();
    }

    static std::vector<int> openIds() {
        std::vector<int> ids;
        for (const OpenWindow& w : listOpenWindows()) {
            ids.push_back(w.id);
        }
        return ids;
    }
    // A tap on the screen's own button of that name; false when none takes a touch now.
    static bool tap(const std::string& name) {
        // The lookup gives the button's rectangle at this moment, and both touches go to its
        // centre. True means that the button was found and touched, not that it did anything: a
        // dead runner's pause button still returns true.
        std::optional<OpenButton> b = findOpenButton("scene", name);
        if (!b) {
            return false;
        }
        Vec2 c(b->rect.minX() + b->rect.size.width / 2, b->rect.minY() + b->rect.size.height / 2);
        touchNow(P::Began, 5, c.x, c.y);
        touchNow(P::Ended, 5, c.x, c.y);
        return true;
    }
};

TEST_F(GameUILayerTest, TheNumbersAreTheRunsOwn) {
    startRun(1);
    EXPECT_EQ(hud()->getDistanceLabel()->getString(), "距离 0 米");
    EXPECT_EQ(hud()->getRedBagLabel()->getString(), "0");
    profile()->setDistance(123);
    // The profile is changed directly here, so the label is refreshed by hand; further down the
    // stepped frames have to do it.
    hud()->chanageGameDistance();
    EXPECT_EQ(hud()->getDistanceLabel()->getString(), "距离 123 米");
    profile()->setDistance(0);
    player()->hold(false);
    stepFrames(60);
    ASSERT_GT(profile()->getDistance(), 0);
    EXPECT_EQ(hud()->getDistanceLabel()->getString(),
              "距离 " + std::to_string(profile()->getDistance()) + " 米")
        << "the running runner updates it";
    driver()->getItem(4);
    driver()->getItem(4);
    EXPECT_EQ(hud()->getRedBagLabel()->getString(), "20");
    // On their panels at the top left (from x 10 and 215, y 437): the distance 10 px in, the
    // red packets after the packet's picture.
    EXPECT_EQ(hud()->getDistanceLabel()->getPosition(), Vec2(20, 454));
    EXPECT_EQ(hud()->getRedBagLabel()->getPosition(), Vec2(215 + 48 + 15, 454));
}

// The offer button comes when the trigger fires, pulses, opens the supply window when pressed
// and goes; at the same distance it does not come back.
TEST_F(GameUILayerTest, TheOfferButtonComesOncePerTriggerAndOpensTheSupply) {
    UserData::savePlayGameCount(3);
    startRun(1);
    EXPECT_FALSE(tap("offer"));
    profile()->setDistance(50);
    ASSERT_TRUE(game()->GiftBagTriggering());
    ASSERT_EQ(hud()->getOfferButton()->getParent(), hud());
    EXPECT_TRUE(hud()->getOfferButton()->isVisible());
    // Both start outside the expected range, so the first sample replaces them. Without the two
    // frames skipped below, the half-size start would leave low at 0.5.
    float low = 10;
    float high = 0;
    stepFrames(2);  // it shows at half size until the first beat
    for (int i = 0; i < 40; ++i) {
        stepFrames(1);
        float s = hud()->getOfferButton()->getScale();
        low = std::min(low, s);
        high = std::max(high, s);
    }
    EXPECT_FLOAT_EQ(low, 1.0f);
    EXPECT_FLOAT_EQ(high, 1.2f);
    // The runner may have moved on during the pulse, so the distance is put back to 50 for the
    // repeat check after the window closes.
    profile()->setDistance(50);
    ASSERT_TRUE(tap("offer"));
    EXPECT_EQ(openIds(), std::vector<int>{6});
    EXPECT_TRUE(driver()->isPaused());
    EXPECT_EQ(hud()->getOfferButton()->getParent(), nullptr);
    GameNavigator::closeWin(6);
    driver()->setGamePause(false);
    EXPECT_FALSE(game()->GiftBagTriggering()) << "still at 50: not offered again";
    EXPECT_EQ(hud()->getOfferButton()->getParent(), nullptr);
    // Going to 51 and back, with no trigger check in between, does not make 50 new again.
    profile()->setDistance(51);
    profile()->setDistance(50);
    EXPECT_FALSE(game()->GiftBagTriggering());
}

// The pause button acts when the touch ends on it, and only while the run takes input; the
// pause key is the same button.
TEST_F(GameUILayerTest, ThePauseButtonAndItsKey) {
    startRun(1);
    stepFrames(2);
    hud()->touchEvent(hud()->getPauseButton(), P::Began);
    EXPECT_TRUE(openIds().empty()) << "only the end of a touch counts";
    player()->setLocalPlayerDie();
    // With window 8 closed and the pause lifted, neither can be what stops the button; only the
    // death is left.
    GameNavigator::closeWin(8);
    ASSERT_TRUE(player()->isDead());
    driver()->setGamePause(false);
    EXPECT_TRUE(tap("pause"));
    game()->keyDown("p");
    EXPECT_TRUE(openIds().empty()) << "the dead runner pauses nothing";
    endRun();

    const char* ways[] = {"tap", "escape", "p", "pad_start"};
    for (const char* way : ways) {
        startRun(1);
        stepFrames(2);
        if (std::string(way) == "tap") {
            ASSERT_TRUE(tap("pause"));
        } else {
            game()->keyDown(way);
            game()->keyUp(way);
        }
        EXPECT_EQ(openIds(), std::vector<int>{7}) << way;
        EXPECT_TRUE(driver()->isPaused()) << way;
        // Three frames pass before the second key press, so a second pause could show up as a
        // changed start.
        int pausedAt = driver()->getPauseStart();
        stepFrames(3);
        game()->keyDown("p");  // a window is up: the key is the window's, not a second pause
        EXPECT_EQ(openIds(), std::vector<int>{7}) << way;
        EXPECT_EQ(driver()->getPauseStart(), pausedAt) << way;
        endRun();
    }
}

TEST_F(GameUILayerTest, GainedTextsStayOnTheScreenAndShowOnceWhilePlaying) {
    startRun(1);
    driver()->getItem(1);
    driver()->getItem(1);
    driver()->getItem(2);
    TextEffect* bullets = hud()->getSanDanText();
    TextEffect* daoDan = hud()->getDaoDanText();
    ASSERT_EQ(bullets->getParent(), hud());
    ASSERT_EQ(daoDan->getParent(), hud());
    // Three pick-ups of two kinds must leave two texts among the layer's direct children.
    int texts = 0;
    for (const auto& c : hud()->getChildren()) {
        texts += dynamic_cast<TextEffect*>(c.get()) ? 1 : 0;
    }
    EXPECT_EQ(texts, 2) << "a second pick-up does not start it again";
    // 676 + 124 = 800. This text ends at y 325 + 29 = 354 and the other begins at 355, so they do
    // not overlap.
    EXPECT_EQ(bullets->getBoundingBox(), Rect(676, 325, 124, 29)) << "its right edge at 800";
    EXPECT_EQ(daoDan->getBoundingBox(), Rect(710, 355, 77, 28));
    stepFrames(50);  // 1.5 s
    EXPECT_EQ(bullets->getParent(), nullptr);
    driver()->getItem(1);
    EXPECT_EQ(bullets->getParent(), hud()) << "and comes again for the next pick-up";

    UserData::saveInfiniteBullet(true);
    // A fresh run follows the save, so the check does not depend on a setting changed in mid-run.
    endRun();
    startRun(1);
    driver()->getItem(1);
    EXPECT_EQ(hud()->getSanDanText()->getParent(), nullptr) << "unlimited bullets gain none";
}

TEST_F(GameUILayerTest, TheBoughtMagnetAndShieldShowTheirIcons) {
    profile()->buyItem(3, 1);
    profile()->buyItem(8, 1);
    startRun(1);
    EXPECT_EQ(hud()->getMagnetIcon()->getParent(), nullptr);
    // The icons are put up by the first frame, not by the start of the run.
    stepFrames(1);
    ASSERT_EQ(hud()->getMagnetIcon()->getParent(), hud());
    ASSERT_EQ(hud()->getShieldIcon()->getParent(), hud());
    EXPECT_EQ(hud()->getMagnetIcon()->getPosition(), Vec2(5, 380));
    EXPECT_EQ(hud()->getShieldIcon()->getPosition(), Vec2(5, 340));
    stepUntilClock(5100);
    EXPECT_EQ(hud()->getMagnetIcon()->getParent(), nullptr) << "its countdown has run out";
    driver()->getItem(8);
    EXPECT_EQ(hud()->getShieldIcon()->getParent(), hud()) << "a shield picked up shows too";
}

// The pictures of the controls and of the HUD, key hints included, come from one texture each
// and are drawn one after the other, the texts after them: three draws a layer.
TEST_F(GameUILayerTest, TheControlsAndTheHudDrawTheirPicturesInOneGo) {
    startRun(1);
    game()->keyDown("f1");  // the keyboard's hints show
    ASSERT_TRUE(controls()->getJumpButton()->getHint()->isVisible());
    ASSERT_TRUE(controls()->getSheet() && hud()->getSheet());
    // Draws one layer by itself and lists its batches in order, each as the first five characters
    // of its texture's name, or "fill" without a texture. A text drawn between two pictures would
    // show as the sheet's name appearing twice.
    auto batches = [](Node* layer) {
        SceneRenderer renderer;
        DrawList list;
        renderer.build(layer, AffineTransform(), {0, 0, 800, 480}, list);
        std::vector<std::string> names;
        for (const DrawList::Batch& b : list.batches()) {
            names.push_back(b.texture ? b.texture->name().substr(0, 5) : "fill");
        }
        return names;
    };
    EXPECT_EQ(batches(controls()), (std::vector<std::string>{"contr", "text:", "text:"}));
    EXPECT_EQ(batches(hud()), (std::vector<std::string>{"HUD s", "text:", "text:"}));
}

TEST_F(GameUILayerTest, TheTutorialHidesTheOfferAndThePause) {
    // The flag has to be saved before startRun, which then makes a tutorial run although map 1 is
    // asked for; the assertion below makes sure of it.
    UserData::saveFirstGame(true);
    addTutorialPictures();
    writeMap(0, test::RunMap::ground(200));
    startRun(1);
    ASSERT_TRUE(GameLogic::isTutorialRun());
    EXPECT_FALSE(hud()->getPauseButton()->isVisible());
    EXPECT_FALSE(tap("pause"));
    game()->keyDown("escape");
    EXPECT_TRUE(openIds().empty());
    EXPECT_FALSE(hud()->getPauseHint()->isVisible()) << "no key for a hidden button";
}

}  // namespace
}  // namespace ld
