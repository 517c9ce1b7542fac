#include "platform/sdl/PadInput.h"

#include <gtest/gtest.h>

// The tests build SDL's events themselves; only platform/ gets SDL's include path.
#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPads.h"

namespace ld {
namespace {

using Kind = InputEvent::Kind;

// "pad_a down", "pad_a up": the keys as the game hears them, in order.
std::vector<std::string> keys(const std::vector<InputEvent>& events) {
    std::vector<std::string> out;
    for (const InputEvent& e : events) {
        if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
            out.push_back(e.key + (e.kind == Kind::KeyDown ? " down" : " up"));
        } else {
            out.push_back(e.kind == Kind::Background ? "background" : "other");
        }
    }
    return out;
}

SDL_Event button(Uint32 type, Uint8 which, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = which;
    return e;
}

SDL_Event axis(Uint8 which, Sint16 value, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = which;
    e.caxis.value = value;
    return e;
}

SDL_Event removed(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

// SDL's own controller events, as polled, through the windowed backend's input.
class PadEvents : public ::testing::Test {
protected:
    std::vector<std::string> feed(const SDL_Event& e) {
        std::vector<InputEvent> out;
        input.translate(e, out);
        return keys(out);
    }
    SdlInput input;
};

TEST_F(PadEvents, EachButtonTheGameUsesIsAKeyAndTheOthersAreNothing) {
    struct Case {
        Uint8 button;
        const char* key;  // null: not passed on
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "pad_a"},
        {SDL_CONTROLLER_BUTTON_B, "pad_b"},
        {SDL_CONTROLLER_BUTTON_X, "pad_x"},
        {SDL_CONTROLLER_BUTTON_Y, "pad_y"},
        {SDL_CONTROLLER_BUTTON_START, "pad_start"},
        {SDL_CONTROLLER_BUTTON_BACK, "pad_back"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "pad_up"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "pad_down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad_left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pad_right"},
        {SDL_CONTROLLER_BUTTON_GUIDE, nullptr},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, nullptr},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        std::vector<std::string> down = feed(button(SDL_CONTROLLERBUTTONDOWN, c.button));
        std::vector<std::string> up = feed(button(SDL_CONTROLLERBUTTONUP, c.button));
        if (c.key) {
            EXPECT_EQ(down, std::vector<std::string>{std::string(c.key) + " down"});
            EXPECT_EQ(up, std::vector<std::string>{std::string(c.key) + " up"});
            EXPECT_TRUE(PadInput::isPadKey(c.key));
        } else {
            EXPECT_TRUE(down.empty());
            EXPECT_TRUE(up.empty());
        }
    }
    // The right stick and the triggers move nothing.
    EXPECT_TRUE(feed(axis(SDL_CONTROLLER_AXIS_RIGHTX, -32768)).empty());
    EXPECT_TRUE(feed(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)).empty());
}

TEST_F(PadEvents, TheLeftStickIsTheDpadWithAMarginAgainstChatter) {
    constexpr Uint8 X = SDL_CONTROLLER_AXIS_LEFTX;
    constexpr Uint8 Y = SDL_CONTROLLER_AXIS_LEFTY;
    struct Step {
        SDL_Event event;
        std::vector<std::string> keys;
    };
    // In order: each step starts where the one before left the stick.
    const Step steps[] = {
        {axis(X, -12000), {}},  // not yet half way
        {axis(X, -20000), {"pad_left down"}},
        {axis(X, -10000), {}},  // still beyond a quarter: held
        {axis(X, -5000), {"pad_left up"}},
        {axis(X, 32767), {"pad_right down"}},
        {axis(X, -32768), {"pad_right up", "pad_left down"}},  // flicked across
        {axis(Y, 30000), {"pad_down down"}},                   // diagonal: both held
        {axis(X, 0), {"pad_left up"}},
        {axis(Y, -30000), {"pad_down up", "pad_up down"}},  // SDL's up is negative
        {axis(Y, 0), {"pad_up up"}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(feed(steps[i].event), steps[i].keys) << "step " << i;
    }
}

TEST_F(PadEvents, AKeyHeldTwiceGoesUpWithTheLastHold) {
    // The d-pad and the stick of one pad, then a second pad, on the same key.
    EXPECT_EQ(feed(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT)),
              std::vector<std::string>{"pad_left down"});
    EXPECT_TRUE(feed(axis(SDL_CONTROLLER_AXIS_LEFTX, -30000)).empty());
    EXPECT_TRUE(feed(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 4)).empty());
    EXPECT_TRUE(feed(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT)).empty());
    EXPECT_TRUE(feed(axis(SDL_CONTROLLER_AXIS_LEFTX, 0)).empty());
    EXPECT_EQ(feed(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 4)),
              std::vector<std::string>{"pad_left up"});
    // A button that went down once goes up once, however often SDL repeats itself.
    feed(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(feed(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)).empty());
    EXPECT_EQ(feed(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)).size(), 1u);
    EXPECT_TRUE(feed(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)).empty());
}

TEST_F(PadEvents, APadPulledOutOrAFocusLostLetsGoOfItsKeys) {
    feed(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 3));
    feed(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X, 4));
    feed(axis(SDL_CONTROLLER_AXIS_LEFTY, 30000, 3));
    EXPECT_EQ(input.pads().padsConnected(), 2u);
    EXPECT_EQ(feed(removed(3)), (std::vector<std::string>{"pad_a up", "pad_down up"}));
    EXPECT_EQ(input.pads().padsConnected(), 1u);
    EXPECT_TRUE(input.pads().isDown("pad_x"));

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(feed(lost), (std::vector<std::string>{"pad_x up", "background"}));
    EXPECT_FALSE(input.pads().isDown("pad_x"));
}

// A virtual pad of SDL's own, plugged in, pressed and pulled out: SDL's controller layer
// makes the events, as it does for a real pad.
TEST(SdlPadsTest, APadPluggedInWhileRunningIsHeardAndPulledOutLetsGo) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SdlPads pads;
    if (!pads.start()) {
        GTEST_SKIP() << "SDL has no game controller system here";
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();

    SdlInput input;
    std::vector<InputEvent> heard;
    auto pump = [&] {
        SDL_Event e;
        SDL_GameControllerUpdate();
        while (SDL_PollEvent(&e)) {
            pads.handle(e);
            input.translate(e, heard);
        }
    };
    pump();
    ASSERT_EQ(pads.count(), 1u) << "the pad plugged in was not opened";
    EXPECT_EQ(pads.names(), std::vector<std::string>{"Test Pad"});

    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    pump();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pump();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    pump();
    EXPECT_EQ(keys(heard),
              (std::vector<std::string>{"pad_a down", "pad_right down", "pad_a up", "pad_b down"}));

    heard.clear();
    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    pump();
    EXPECT_EQ(pads.count(), 0u);
    std::vector<std::string> released = keys(heard);
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<std::string>{"pad_b up", "pad_right up"}));
}

}  // namespace
}  // namespace ld
