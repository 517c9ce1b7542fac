#include "run/VirKeyLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunFixture.h"
#include "ui/CustomWindow.h"
#include "ui/GameNavigator.h"

namespace ld {
namespace {

using P = TouchPhase;

class VirKeyLayerTest : public test::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        writeMap(1, test::RunMap::ground(200));
        for (int id : {7, 8}) {
            GameNavigator::setWinFactory(id, [] { return CustomWindow::create(); });
        }
    }
    void TearDown() override {
        for (int id : {7, 8}) {
            GameNavigator::setWinFactory(id, {});
        }
        RunFixture::TearDown();
    }

    // Which of jump, attack and firecracker look pressed, and the key bits set.
    static std::string pressed() {
        std::string s;
        for (VirKeyButton* b : {controls()->getJumpButton(), controls()->getAttackButton(),
                                controls()->getDaoDanButton()}) {
            bool shows = b->getPressed()->isVisible();
            EXPECT_NE(shows, b->getNormal()->isVisible()) << "one picture at a time";
            s += shows ? "1" : "0";
        }
        return s + " bits " + std::to_string(keys()->getKeyState());
    }
    static Vec2 at(const VirKeyButton* b) { return b->getPosition(); }
};

// A finger presses the button whose strip it comes down on and holds it wherever it slides;
// lifting it, anywhere, lets the button go.
TEST_F(VirKeyLayerTest, AFingerHoldsTheButtonItCameDownOnUntilItLifts) {
    startRun(1);
    VirKeyButton* jump = controls()->getJumpButton();
    VirKeyButton* attack = controls()->getAttackButton();
    VirKeyButton* daoDan = controls()->getDaoDanButton();
    struct Case {
        const char* what;
        Vec2 down;
        Vec2 up;
        const char* whileDown;
    };
    const Case cases[] = {
        {"jump, on its picture", at(jump) + Vec2(55, 55), at(jump) + Vec2(55, 55), "100 bits 1"},
        {"jump, high up its strip, lifted off it",
         at(jump) + Vec2(5, 290),
         {400, 240},
         "100 bits 1"},
        {"attack, slid onto jump", at(attack) + Vec2(100, 10), at(jump) + Vec2(55, 55),
         "010 bits 16"},
        {"firecracker", at(daoDan) + Vec2(33, 33), {400, 40}, "001 bits 32"},
        {"between the buttons", {400, 40}, at(jump) + Vec2(55, 55), "000 bits 0"},
        {"above the strips", at(jump) + Vec2(55, 320), at(jump) + Vec2(55, 55), "000 bits 0"},
    };
    for (const Case& c : cases) {
        touchNow(P::Began, 1, c.down.x, c.down.y);
        EXPECT_EQ(pressed(), c.whileDown) << c.what;
        touchNow(P::Moved, 1, c.up.x, c.up.y);
        EXPECT_EQ(pressed(), c.whileDown) << c.what << ", moved";
        touchNow(P::Ended, 1, c.up.x, c.up.y);
        EXPECT_EQ(pressed(), "000 bits 0") << c.what << ", lifted";
    }

    // Two fingers: the button stays down until the last one lifts, and the second finger's
    // press is a press of its own.
    touchNow(P::Began, 1, at(jump).x + 10, 50);
    keys()->keyRelease(kKeyJump);  // the driver has jumped
    touchNow(P::Began, 2, at(jump).x + 90, 50);
    EXPECT_EQ(pressed(), "100 bits 1");
    touchNow(P::Ended, 1, at(jump).x + 10, 50);
    EXPECT_EQ(pressed(), "100 bits 1");
    touchNow(P::Cancelled, 2, at(jump).x + 90, 50);
    EXPECT_EQ(pressed(), "000 bits 0") << "a cancelled touch lets go too";
}

TEST_F(VirKeyLayerTest, TwoFingersJumpAndShootInOneFrame) {
    startRun(1);
    stepUntilClock(600);
    touchDown(1, at(controls()->getJumpButton()).x + 55, 60);
    touchDown(2, at(controls()->getAttackButton()).x + 55, 60);
    stepFrames(1);
    EXPECT_EQ(player()->getJumpCount(), 1);
    EXPECT_EQ(SkillManage::getInstance()->countInFlight(), 1);
    EXPECT_TRUE(controls()->getJumpButton()->isPressed()) << "still held: pressed picture";
    EXPECT_FALSE(player()->isHeld());
}

TEST_F(VirKeyLayerTest, TheSettingPutsJumpOnEitherSide) {
    struct Case {
        bool jumpOnTheRight;
        Vec2 jump, attack, daoDan;
    };
    const Case cases[] = {
        {true, {670, 28}, {20, 28}, {590, 28}},
        {false, {20, 28}, {670, 28}, {590, 28}},
    };
    for (const Case& c : cases) {
        UserData::saveControl(c.jumpOnTheRight);
        startRun(1);
        EXPECT_EQ(at(controls()->getJumpButton()), c.jump) << c.jumpOnTheRight;
        EXPECT_EQ(at(controls()->getAttackButton()), c.attack) << c.jumpOnTheRight;
        EXPECT_EQ(at(controls()->getDaoDanButton()), c.daoDan) << c.jumpOnTheRight;
        EXPECT_EQ(controls()->getDaoDanButton()->hitRect(), Rect(c.daoDan.x, c.daoDan.y, 66, 300));
        touchNow(P::Began, 1, c.jump.x + 20, c.jump.y + 20);
        EXPECT_EQ(pressed(), "100 bits 1") << c.jumpOnTheRight;
        touchNow(P::Ended, 1, c.jump.x + 20, c.jump.y + 20);
        endRun();
    }
}

TEST_F(VirKeyLayerTest, TheCountersFollowShotsPickUpsAndHits) {
    UserData::saveBulletCount(3);
    UserData::saveDaoDanCount(2);
    startRun(1);
    ld::Label* bullets = controls()->getAttackButton()->getCounter();
    ld::Label* daoDan = controls()->getDaoDanButton()->getCounter();
    ASSERT_TRUE(bullets && daoDan);
    EXPECT_EQ(bullets->getString(), "3");
    EXPECT_EQ(daoDan->getString(), "2");
    EXPECT_EQ(controls()->getJumpButton()->getCounter(), nullptr);
    stepUntilClock(600);
    press(kKeyAttack | kKeyDaoDan);
    stepFrames(1);
    EXPECT_EQ(bullets->getString(), "2");
    EXPECT_EQ(daoDan->getString(), "1");
    driver()->getItem(1);  // spread bullets: 5 more
    driver()->getItem(2);
    EXPECT_EQ(bullets->getString(), "7");
    EXPECT_EQ(daoDan->getString(), "2");
    world()->clearAllMapObject(false);  // a hit costs one
    driver()->actOnWorldEvents();
    EXPECT_EQ(daoDan->getString(), "1");
    driver()->addPauseGiftBag();
    EXPECT_EQ(bullets->getString(), "207");
    EXPECT_EQ(daoDan->getString(), "11");

    UserData::saveInfiniteBullet(true);
    controls()->chanageBulletNum();
    EXPECT_EQ(bullets->getString(), "MAX");
    stepFrames(20);
    press(kKeyAttack);
    driver()->getItem(1);
    stepFrames(1);
    EXPECT_EQ(bullets->getString(), "MAX");
}

// A key acts as a finger on the button: one press however long it is held, the system's repeat
// is no new press, and the button lets go when the last key holding it comes up.
TEST_F(VirKeyLayerTest, AKeyHoldsItsButtonLikeAFinger) {
    startRun(1);
    game()->keyDown("space");
    EXPECT_EQ(pressed(), "100 bits 1");
    keys()->keyRelease(kKeyJump);  // the driver has jumped
    game()->keyDown("space");      // repeat
    EXPECT_EQ(pressed(), "100 bits 0");
    game()->keyDown("w");
    EXPECT_EQ(pressed(), "100 bits 1") << "a second key is a press of its own";
    game()->keyUp("space");
    EXPECT_EQ(pressed(), "100 bits 1");
    game()->keyUp("w");
    EXPECT_EQ(pressed(), "000 bits 0");
    game()->keyDown("pad_x");
    game()->keyDown("c");
    EXPECT_EQ(pressed(), "011 bits 48");
    game()->keyUp("x");  // not the one holding it
    EXPECT_EQ(pressed(), "011 bits 48");
    game()->keyUp("pad_x");
    game()->keyUp("c");
    EXPECT_EQ(pressed(), "000 bits 0");
}

// Nothing presses a control while the run is held or the runner is dead; a window coming up
// lets every control go, so nothing acts by itself on resume.
TEST_F(VirKeyLayerTest, AWindowLetsTheControlsGoAndHeldOrDeadRunsTakeNoPress) {
    startRun(1);
    stepUntilClock(600);
    Vec2 attack = at(controls()->getAttackButton()) + Vec2(55, 55);
    touchNow(P::Began, 1, attack.x, attack.y);
    game()->keyDown("space");
    ASSERT_EQ(pressed(), "110 bits 17");
    game()->OpenPauseGameWin();
    ASSERT_TRUE(driver()->isPaused());
    EXPECT_EQ(pressed(), "000 bits 0");
    touchNow(P::Ended, 1, attack.x, attack.y);
    game()->keyUp("space");
    touchNow(P::Began, 2, attack.x, attack.y);
    game()->keyDown("k");
    EXPECT_EQ(pressed(), "000 bits 0") << "held: no press";
    touchNow(P::Ended, 2, attack.x, attack.y);
    game()->keyUp("k");
    GameNavigator::closeWin(7);
    driver()->setGamePause(false);
    int jumps = player()->getJumpCount();
    stepFrames(3);
    EXPECT_EQ(SkillManage::getInstance()->countInFlight(), 0);
    EXPECT_EQ(player()->getJumpCount(), jumps);

    player()->setLocalPlayerDie();
    touchNow(P::Began, 3, attack.x, attack.y);
    EXPECT_EQ(pressed(), "000 bits 0") << "dead: no press";
}

TEST_F(VirKeyLayerTest, AHiddenButtonTakesNeitherTouchNorKey) {
    startRun(1);
    controls()->setJumpBtnVisible(false);
    controls()->setAttack2BtnVisible(false);
    Vec2 jump = at(controls()->getJumpButton()) + Vec2(55, 55);
    touchNow(P::Began, 1, jump.x, jump.y);
    game()->keyDown("k");
    EXPECT_EQ(pressed(), "000 bits 0");
    touchNow(P::Ended, 1, jump.x, jump.y);
    std::vector<std::string> names;
    for (const OpenButton& b : listSceneButtons()) {
        names.push_back(b.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"attack", "pause"}));
    controls()->setJumpBtnVisible(true);
    touchNow(P::Began, 1, jump.x, jump.y);
    EXPECT_EQ(pressed(), "100 bits 1");
}

// The buttons show the keys of the device last used: none for touch.
TEST_F(VirKeyLayerTest, HintsShowTheKeysOfTheLastDeviceUsed) {
    startRun(1);
    auto hints = [] {
        std::string s;
        for (const KeyHint* h :
             {controls()->getJumpButton()->getHint(), controls()->getAttackButton()->getHint(),
              controls()->getDaoDanButton()->getHint(), hud()->getPauseHint()}) {
            s += (h->isVisible() ? h->getText() : "-") + " ";
        }
        return s;
    };
    EXPECT_EQ(hints(), "- - - - ");
    game()->keyDown("x");
    game()->keyUp("x");
    EXPECT_EQ(hints(), "Space J K Esc ");
    EXPECT_EQ(game()->getInputDevice(), InputDevice::Keyboard);
    game()->keyDown("pad_start");
    EXPECT_EQ(hints(), "A X B Start ");
    touchNow(P::Began, 1, 400, 200);
    touchNow(P::Ended, 1, 400, 200);
    EXPECT_EQ(hints(), "- - - - ");
    EXPECT_EQ(game()->getInputDevice(), InputDevice::Touch);
}

}  // namespace
}  // namespace ld
