#include "ui/KeyFocus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// SDL's own pad events; only platform/ gets SDL's include path.
#include <SDL2/SDL.h>

#include "UiFixture.h"
#include "platform/sdl/SdlInput.h"
#include "ui/CustomCloseWindow.h"
#include "ui/UIManager.h"

namespace {

using ld::Button;

// A screen of buttons laid out like a small menu, added out of reading order:
//     a   b   c        (top row, y 400; b a little lower but still in the row)
//       d       e      (y 250)
//      f               (y 100)
class KeyFocusTest : public ld::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        screen = ld::Node::create();
        scene->addChild(screen.get());
        const struct {
            const char* name;
            float x, y;
        } layout[] = {{"e", 600, 250}, {"c", 600, 400}, {"a", 100, 400},
                      {"d", 250, 250}, {"b", 350, 390}, {"f", 150, 100}};
        for (const auto& l : layout) {
            add(screen.get(), l.name, l.x, l.y);
        }
        UIManager::initialize(scene);
        focus = KeyFocus::create(screen.get());
        ASSERT_TRUE(focus);
        scene->addChild(focus.get());
    }

    Button* add(ld::Node* parent, const std::string& name, float x, float y) {
        auto b = Button::create("ui/btn/btn_4.png");
        b->setName(name);
        b->setPosition(x, y);
        b->addTouchEventListener([this, name](ld::Node*, ld::TouchPhase p) {
            if (p == ld::TouchPhase::Ended) {
                pressed.push_back(name);
            }
        });
        parent->addChild(b.get());
        buttons[name] = b.get();
        return b.get();
    }

    std::string focused() const {
        return focus->getFocused() ? focus->getFocused()->getName() : "";
    }
    std::string walk(const char* key, int times) {
        std::string path;
        for (int i = 0; i < times; ++i) {
            focus->handleKey(key, true);
            focus->handleKey(key, false);
            path += focused();
        }
        return path;
    }

    ld::RefPtr<ld::Node> screen;
    ld::RefPtr<KeyFocus> focus;
    std::map<std::string, Button*> buttons;
    std::vector<std::string> pressed;
};

TEST_F(KeyFocusTest, TabWalksInReadingOrderAndWrapsShiftTabWalksBack) {
    EXPECT_FALSE(focus->isFrameShown());
    EXPECT_EQ(walk("tab", 7), "abcdefa");
    focus->handleKey("left_shift", true);
    EXPECT_EQ(walk("tab", 3), "fed");
    focus->handleKey("left_shift", false);
    EXPECT_EQ(walk("tab", 1), "e");
}

TEST_F(KeyFocusTest, ArrowsGoToTheNearestButtonThatWayOrStay) {
    focus->focus(buttons["a"]);
    // From a: right is b (straight on), not d (closer below but off to the side).
    const struct {
        const char* from;
        const char* key;
        const char* to;
    } moves[] = {
        {"a", "right", "b"}, {"b", "right", "c"}, {"c", "right", "c"},
        {"c", "down", "e"},  {"e", "left", "d"},  {"d", "down", "f"},
        {"f", "up", "d"},    {"a", "left", "a"},  {"d", "up", "b"},
    };
    for (const auto& m : moves) {
        ASSERT_TRUE(focus->focus(buttons[m.from]));
        focus->handleKey(m.key, true);
        EXPECT_EQ(focused(), m.to) << m.from << " " << m.key;
    }
}

TEST_F(KeyFocusTest, EnterFirstShowsTheFocusThenTapsIt) {
    focus->handleKey("enter", true);
    EXPECT_EQ(focused(), "a");
    EXPECT_TRUE(pressed.empty());
    ASSERT_TRUE(focus->isFrameShown());
    // The frame rings the button, a few points out on every side.
    ld::Rect frame = focus->getFrame()->getBoundingBox();
    ld::Rect button = buttons["a"]->getBoundingBox();
    EXPECT_LT(frame.minX(), button.minX());
    EXPECT_LT(frame.minY(), button.minY());
    EXPECT_GT(frame.maxX(), button.maxX());
    EXPECT_GT(frame.maxY(), button.maxY());
    EXPECT_LT(frame.size.width - button.size.width, 12);

    focus->handleKey("right", true);
    focus->handleKey("enter", true);
    EXPECT_EQ(pressed, std::vector<std::string>{"b"});
}

TEST_F(KeyFocusTest, ButtonsThatTakeNoTouchAreSkippedAndAVanishingFocusMovesNearby) {
    buttons["b"]->setVisible(false);
    buttons["e"]->setEnabled(false);
    EXPECT_EQ(walk("tab", 4), "acdf");

    ASSERT_TRUE(focus->focus(buttons["d"]));
    buttons["d"]->setVisible(false);
    stepFrames(1);
    EXPECT_EQ(focused(), "f");  // the nearest one left in reach
    EXPECT_FALSE(focus->focus(buttons["d"]));
}

TEST_F(KeyFocusTest, FocusStaysInsideTheTopWindowAndComesBackWhenItCloses) {
    focus->focus(buttons["c"]);
    focus->handleKey("tab", true);
    auto window = CloseWindow0::create();
    window->setWinSize(300, 200);
    add(window.get(), "yes", 80, 50);
    add(window.get(), "no", 220, 50);
    ASSERT_TRUE(UIManager::show(window.get()));
    stepFrames(1);
    EXPECT_EQ(focus->scope(), window.get());
    EXPECT_EQ(focused(), "yes");
    EXPECT_EQ(walk("tab", 2), "noyes");
    focus->handleKey("enter", true);
    EXPECT_EQ(pressed, std::vector<std::string>{"yes"});

    window->dispose();
    stepFrames(1);
    EXPECT_EQ(focus->scope(), screen.get());
    EXPECT_EQ(focused(), "a");
}

// A pad, as SDL reports it, through the windowed backend's input: its d-pad and left stick
// are the arrows and A is Enter.
TEST_F(KeyFocusTest, APadMovesAndPressesAsTheKeysDo) {
    ld::SdlInput input;
    auto send = [&](SDL_Event e) {
        std::vector<ld::InputEvent> out;
        input.translate(e, out);
        for (ld::InputEvent& i : out) {
            backend().queue(std::move(i));
        }
        stepFrames(1);
    };
    auto button = [&](Uint8 which) {
        SDL_Event e{};
        e.cbutton.which = 0;
        e.cbutton.button = which;
        e.type = SDL_CONTROLLERBUTTONDOWN;
        send(e);
        e.type = SDL_CONTROLLERBUTTONUP;
        send(e);
    };
    auto stick = [&](Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 0;
        e.caxis.axis = axis;
        e.caxis.value = value;
        send(e);
    };
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // the first move shows where the focus is
    EXPECT_EQ(focused(), "a");
    EXPECT_TRUE(focus->isFrameShown());
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "b");
    stick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(focused(), "d");
    button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(focused(), "a");
    EXPECT_TRUE(pressed.empty());
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(pressed, std::vector<std::string>{"a"});
    // X and Start are the run's, not the menus'.
    button(SDL_CONTROLLER_BUTTON_X);
    button(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_EQ(focused(), "a");
}

TEST_F(KeyFocusTest, KeysReachItThroughTheEngineWhileOnScreen) {
    key("tab", true);
    key("tab", false);
    key("tab", true);
    key("enter", true);
    stepFrames(1);
    EXPECT_EQ(pressed, std::vector<std::string>{"b"});
    // Gone from the screen, it hears nothing more.
    focus->removeFromParent();
    key("enter", true);
    stepFrames(1);
    EXPECT_EQ(pressed.size(), 1u);
}

}  // namespace
