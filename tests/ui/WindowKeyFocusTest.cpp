/*
 * Checks moving a window's focus with keys: arrows walk between targets, Enter presses the focused
 * one, and other keys go to a callback. Keys enter as queued input, either by name or translated
 * from SDL pad events, and take effect when a frame is stepped. A Board records the presses, edges
 * and keys that the callbacks report, and the tests compare these lists. The last test puts two
 * windows on different layers to see which one hears a key.
 */
#include "ui/WindowKeyFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// SDL's own pad events; only platform/ gets SDL's include path.
#include <SDL2/SDL.h>

#include "platform/sdl/SdlInput.h"
#include "tests/ui/UiFixture.h"
#include "ui/CustomCloseWindow.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"

namespace {

using Direction = WindowKeyFocus::Direction;

// A window with six targets in two rows: a b c over d e f, 100 apart.
class WindowKeyFocusTest : public ld::test::UiFixture {
protected:
    // The callbacks made in build refer back to this object, so it must not be moved or copied
    // afterwards, and no key may be delivered once it is gone. The plain pointers are valid as
    // long as the window lives.
    struct Board {
        ld::RefPtr<CustomWindow> window;
        WindowKeyFocus* focus = nullptr;
        std::vector<ld::Node*> targets;
        std::vector<std::string> pressed;
        std::vector<Direction> edges;
        std::vector<std::string> keys;
    };

    void SetUp() override {
        UiFixture::SetUp();
        UIManager::initialize(scene);
    }

    static void build(Board& b) {
        b.window = CustomWindow::create();
        b.window->setWinSize(400, 300);
        auto focus = WindowKeyFocus::create();
        const char* names[] = {"a", "b", "c", "d", "e", "f"};
        for (int i = 0; i < 6; ++i) {
            auto n = ld::Node::create();
            n->setContentSize({40, 30});
            // Columns stand at x 50, 150 and 250, rows at y 200 and 100. Index 4, "e", gets column
            // 4 % 3 = 1 and the lower row, so (150, 100).
            n->setPosition(50.0f + 100 * (i % 3), i < 3 ? 200.0f : 100.0f);
            n->setName(names[i]);
            b.window->addChild(n.get());
            b.targets.push_back(n.get());
            // A copy for each target, captured by value, so the callback keeps its own name after
            // the loop moves on.
            std::string name = names[i];
            focus->add(n.get(), [&b, name] { b.pressed.push_back(name); });
        }
        focus->onEdge = [&b](Direction d) { b.edges.push_back(d); };
        focus->onKey = [&b](std::string_view k) { b.keys.emplace_back(k); };
        focus->focus(b.targets[0]);
        b.window->addChild(focus.get());
        b.focus = focus.get();
    }
    // Down and up are queued together and delivered by a single frame.
    void press(const std::string& name) {
        key(name, true);
        key(name, false);
        stepFrames(1);
    }
    static std::string focused(const Board& b) {
        return b.focus->getFocused() ? b.focus->getFocused()->getName() : "";
    }
};

TEST_F(WindowKeyFocusTest, ArrowsGoToTheNearestTargetThatWayAndReportTheEdges) {
    Board b;
    build(b);
    UIManager::show(b.window.get());
    stepFrames(1);
    EXPECT_FALSE(b.focus->isFrameShown());
    const struct {
        const char* key;
        // The target expected to have focus after the key. Where it repeats the previous one, as
        // in the second "c", there was no target that way, so focus stays and an edge is reported.
        const char* then;
    } walk[] = {{"right", "b"}, {"right", "c"}, {"right", "c"}, {"down", "f"},
                {"left", "e"},  {"up", "b"},    {"up", "b"},    {"left", "a"}};
    for (const auto& step : walk) {
        press(step.key);
        EXPECT_EQ(focused(b), step.then) << step.key;
    }
    EXPECT_TRUE(b.focus->isFrameShown());
    EXPECT_EQ(b.edges, (std::vector<Direction>{Direction::Right, Direction::Up}));
    press("enter");
    press("escape");
    // The walk ends on "a", so Enter presses that. It is used up by the press and does not reach
    // onKey, while Escape does.
    EXPECT_EQ(b.pressed, std::vector<std::string>{"a"});
    EXPECT_EQ(b.keys, std::vector<std::string>{"escape"});
}

// A pad's keys as SDL's pad events make them: B is the window's Escape, A its Enter.
TEST_F(WindowKeyFocusTest, APadsBIsEscapeAndItsOtherKeysStayThemselves) {
    Board b;
    build(b);
    UIManager::show(b.window.get());
    stepFrames(1);
    ld::SdlInput input;
    auto button = [&](Uint8 which) {
        SDL_Event e{};
        e.cbutton.button = which;
        std::vector<ld::InputEvent> out;
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            // SDL_Event is a union whose members all begin with the type, so changing it keeps the
            // button set above and one event serves for both down and up.
            e.type = type;
            input.translate(e, out);
        }
        for (ld::InputEvent& i : out) {
            backend().queue(std::move(i));
        }
        stepFrames(1);
    };
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focused(b), "d");
    button(SDL_CONTROLLER_BUTTON_A);
    button(SDL_CONTROLLER_BUTTON_B);
    button(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(b.pressed, std::vector<std::string>{"d"});
    EXPECT_EQ(b.keys, (std::vector<std::string>{"escape", "pad_y"}));
}

TEST_F(WindowKeyFocusTest, OnlyTheTopWindowHearsAKey) {
    Board below;
    Board above;
    build(below);
    build(above);
    UIManager::show(below.window.get());
    UIManager::showSecond(above.window.get());
    stepFrames(1);
    EXPECT_FALSE(WindowKeyFocus::isTopWindow(below.window.get()));
    EXPECT_TRUE(WindowKeyFocus::isTopWindow(above.window.get()));
    // Closing the window above on a key does not hand the same key to the one below.
    above.focus->onKey = [&above](std::string_view) { above.window->dispose(); };
    // Escape goes to the upper window, whose handler disposes of it. The Right that follows moves
    // the lower window from "a" to "b", which shows that it hears keys again and that its empty
    // key list is no accident.
    press("escape");
    press("right");
    EXPECT_TRUE(below.keys.empty());
    EXPECT_EQ(focused(below), "b");
    EXPECT_TRUE(WindowKeyFocus::isTopWindow(below.window.get()));
}

}  // namespace
