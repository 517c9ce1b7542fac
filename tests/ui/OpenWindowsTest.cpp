#include "ui/OpenWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/Layer.h"
#include "platform/widgets/Button.h"
#include "tests/ui/WindowFixture.h"
#include "ui/GameNavigator.h"
#include "ui/GetRedPacketWin.h"
#include "ui/GuideGiftBagWin.h"
#include "ui/MessageWin1.h"
#include "ui/PayWin.h"
#include "ui/TiLiWin.h"

namespace {

using ld::test::WindowFixture;
using OpenWindowsTest = WindowFixture;

using Names = std::set<std::pair<std::string, int>>;

// Every window of this table and of the second layer, opened the way the game opens it, with
// the names and tags its buttons answer to (the README's table).
TEST_F(OpenWindowsTest, EveryWindowAndEachOfItsButtonsHasAName) {
    ld::RefPtr<ld::Layer> tutorial = ld::Layer::create();
    scene->addChild(tutorial.get(), -1);
    struct Case {
        const char* window;
        int id;
        WindowLayer layer;
        std::function<void()> open;
        Names buttons;
    };
    auto second = [](const ld::RefPtr<CustomWindow>& w) { UIManager::showSecond(w.get()); };
    const Case cases[] = {
        {"SystemMessageWin",
         6,
         WindowLayer::Normal,
         [] { GameNavigator::showWin(6); },
         {{"buy", 1}, {"close", 2}}},
        {"SystemMessageWin",
         7,
         WindowLayer::Normal,
         [] { GameNavigator::showWin(7); },
         {{"yes", 1}, {"no", 2}, {"give_up", 3}}},
        {"SystemMessageWin",
         8,
         WindowLayer::Normal,
         [] { GameNavigator::showWin(8); },
         {{"yes", 1}, {"no", 2}}},
        {"TiLiWin",
         17,
         WindowLayer::Normal,
         [] { GameNavigator::showWin(17); },
         {{"buy", 2}, {"close", -1}}},
        {"GetRedPacketWin",
         19,
         WindowLayer::Normal,
         [] { GameNavigator::showWin(19); },
         {{"buy", 1}, {"close", 2}}},
        {"OverbalanceBagWin",
         20,
         WindowLayer::Normal,
         [] { GameNavigator::showWin(20); },
         {{"buy", 1}, {"close", 2}}},
        {"DiversityGiftBagWin",
         21,
         WindowLayer::Normal,
         [] { GameNavigator::showWin(21); },
         {{"buy", 1}, {"close", 2}}},
        {"TiLiWin",
         0,
         WindowLayer::Second,
         [&] { second(TiLiWin::create()); },
         {{"buy", 2}, {"close", -1}}},
        {"GetRedPacketWin",
         0,
         WindowLayer::Second,
         [&] { second(GetRedPacketWin::create()); },
         {{"buy", 1}, {"close", 2}}},
        {"PayWin",
         0,
         WindowLayer::Second,
         [&] {
             auto w = PayWin::create();
             w->setData(12);
             second(w);
         },
         {{"buy", 1}, {"close", -1}}},
        {"MessageWin1",
         0,
         WindowLayer::Second,
         [&] { second(MessageWin1::create()); },
         {{"ok", 1}}},
        {"GuideGiftBagWin",
         0,
         WindowLayer::Other,
         [&] {
             auto w = GuideGiftBagWin::create();
             tutorial->addChild(w.get());
             w->setGiftType(2);
         },
         {{"continue", -1}}},
    };
    const ld::Rect screen(0, 0, 800, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.id));
        c.open();
        settle();
        auto list = listOpenWindows();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].name, c.window);
        EXPECT_EQ(list[0].id, c.id);
        EXPECT_EQ(list[0].layer, c.layer);
        Names names;
        for (const OpenButton& b : list[0].buttons) {
            names.insert({b.name, b.tag});
            EXPECT_TRUE(screen.containsPoint(b.rect.origin) &&
                        screen.containsPoint({b.rect.maxX(), b.rect.maxY()}))
                << b.name;
        }
        EXPECT_EQ(names, c.buttons);
        EXPECT_EQ(names.size(), list[0].buttons.size());  // no name twice
        list[0].window->removeFromParent();
    }
    EXPECT_EQ(log->lines, std::vector<std::string>{});
}

TEST_F(OpenWindowsTest, ButtonsStandWhereTheyAreDrawnAndTheLayerAboveHoldsThem) {
    ASSERT_NE(GameNavigator::showWin(7), nullptr);
    settle();
    auto list = listOpenWindows();
    ASSERT_EQ(list.size(), 1u);
    // A 320 × 310 window centred on the screen: "yes" 65 px left of its centre, 35 px up.
    const OpenButton* yes = findButton(&list[0], "yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->rect, ld::Rect(280, 96, 110, 48));
    EXPECT_EQ(yes->node->getName(), "yes");

    auto message = MessageWin1::create();
    UIManager::showSecond(message.get());
    settle();
    list = listOpenWindows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "SystemMessageWin");
    EXPECT_EQ(list[0].layer, WindowLayer::Normal);
    EXPECT_TRUE(list[0].buttons.empty());
    EXPECT_EQ(list[1].name, "MessageWin1");
    EXPECT_EQ(list[1].layer, WindowLayer::Second);
    EXPECT_STREQ(windowLayerName(list[1].layer), "second");

    // A hidden window is not open to a player.
    message->setVisible(false);
    list = listOpenWindows();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].buttons.empty());  // its layer still holds every touch
}

// Enter and Escape press the top window's confirm and close buttons, the way a tap would.
TEST_F(OpenWindowsTest, KeysPressTheTopWindowsConfirmOrCloseButton) {
    EXPECT_FALSE(pressWindowButton(kCloseButtons));  // no window: the key is the screen's
    ASSERT_NE(GameNavigator::showWin(7), nullptr);
    UIManager::showSecond(MessageWin1::create().get());
    settle();
    EXPECT_FALSE(pressWindowButton({"yes"}));  // not the message's
    EXPECT_TRUE(pressWindowButton(kCloseButtons));
    EXPECT_FALSE(isOpen("MessageWin1"));
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(pressWindowButton(kCloseButtons));
    EXPECT_TRUE(pressWindowButton(kConfirmButtons));  // answered already: nothing more
    EXPECT_EQ(posted(), std::vector<Posted>{with(GameEvents::SystemGiftBagWinClock, 7, 2)});
}

// A node that takes touches over an area of its own, as the run's controls do.
class Strip : public ld::Node, public TouchArea {
public:
    static ld::RefPtr<Strip> create() { return ld::RefPtr<Strip>(new Strip()); }
    [[nodiscard]] ld::Rect getTouchArea() const override { return area; }
    ld::Rect area;
};

// The screen's own buttons are listed as the windows' are, and none while a window layer
// holds every touch; a script finds a button by window number, class name or "scene", by tag
// or name, the top-most when two match.
TEST_F(OpenWindowsTest, ScriptsFindTheScreensButtonsAndTheTopMostMatch) {
    auto makeButton = [&](const char* name, int tag, ld::Vec2 at) {
        auto b = ld::Button::create();
        b->setContentSize({80, 40});
        b->setPosition(at);
        b->setName(name);
        b->setTag(tag);
        scene->addChild(b.get(), -1);  // below the window layers, as a screen's are
        return b;
    };
    auto stamina = makeButton("tili_plus", 1, {100, 440});
    auto packets = makeButton("redbag_plus", 1, {600, 440});
    auto strip = Strip::create();
    strip->setName("jump");
    strip->area = ld::Rect(670, 20, 110, 300);
    scene->addChild(strip.get(), -1);
    auto hidden = makeButton("hidden", 4, {300, 300});
    hidden->setVisible(false);

    std::vector<std::string> names;
    for (const OpenButton& b : listSceneButtons()) {
        names.push_back(b.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"tili_plus", "redbag_plus", "jump"}));
    auto where = [](std::string_view w, std::string_view b) -> std::string {
        std::optional<OpenButton> found = findOpenButton(w, b);
        return found ? found->name : "none";
    };
    EXPECT_EQ(where("scene", "1"), "redbag_plus") << "the top-most of the shared tag";
    EXPECT_EQ(where("scene", "tili_plus"), "tili_plus");
    EXPECT_EQ(where("scene", "jump"), "jump");
    EXPECT_EQ(where("scene", "-1"), "none") << "no tag is no tag to match";
    EXPECT_EQ(where("scene", "hidden"), "none");
    strip->area = {};
    EXPECT_EQ(where("scene", "jump"), "none") << "an area that takes nothing now";

    // The stamina offer by its number and a second one above it in the second layer.
    ASSERT_NE(GameNavigator::showWin(17), nullptr);
    UIManager::showSecond(TiLiWin::create().get());
    settle();
    EXPECT_TRUE(listSceneButtons().empty()) << "a window holds every touch";
    EXPECT_EQ(where("scene", "tili_plus"), "none");
    std::optional<OpenButton> byName = findOpenButton("TiLiWin", "close");
    std::optional<OpenButton> byNumber = findOpenButton("17", "close");
    ASSERT_TRUE(byName);
    auto list = listOpenWindows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(byName->node, findButton(&list[1], "close")->node) << "the one on top";
    EXPECT_FALSE(byNumber.has_value()) << "window 17 lies under the second layer's";
    UIManager::closeSecondWin(list[1].window);
    EXPECT_EQ(where("17", "close"), "close");
    EXPECT_EQ(where("TiLiWin", "2"), "buy");
    EXPECT_EQ(where("PayWin", "buy"), "none");
    EXPECT_EQ(where("0", "buy"), "none") << "a window without a number is found by name";
}

}  // namespace
