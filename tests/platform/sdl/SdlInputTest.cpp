#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

// The tests build SDL's events themselves; only platform/ gets SDL's include path.
#include <SDL2/SDL.h>

namespace ld {
namespace {

using Kind = InputEvent::Kind;
using T = WindowEvent::Type;

WindowEvent mouse(T type, float x, float y) {
    WindowEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

WindowEvent finger(T type, int64_t id, float x, float y) {
    WindowEvent e = mouse(type, x, y);
    e.finger = id;
    return e;
}

WindowEvent event(T type) {
    WindowEvent e;
    e.type = type;
    return e;
}

WindowEvent key(T type, int32_t sdlKeycode) {
    WindowEvent e;
    e.type = type;
    e.key = SdlInput::keyName(sdlKeycode);
    return e;
}

// A 1000 × 480 window: the design area sits between 100-pixel bars, unscaled.
class Input : public ::testing::Test {
protected:
    void SetUp() override { input.setWindowSize(1000, 480, 1000, 480); }
    std::vector<InputEvent> feed(const WindowEvent& e) {
        std::vector<InputEvent> out;
        input.translate(e, out);
        return out;
    }
    SdlInput input;
};

TEST_F(Input, MouseIsTouchZeroInDesignCoordinatesWithYUp) {
    auto down = feed(mouse(T::MouseDown, 150, 400));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, Kind::TouchDown);
    EXPECT_EQ(down[0].touchId, 0);
    EXPECT_EQ(down[0].location, Vec2(50, 80));
    auto move = feed(mouse(T::MouseMove, 1000, 0));  // into the right bar: held at the edge
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].location, Vec2(800, 480));
    auto up = feed(mouse(T::MouseUp, 500, 240));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, Kind::TouchUp);
    EXPECT_EQ(up[0].location, Vec2(400, 240));
    EXPECT_TRUE(feed(mouse(T::MouseMove, 500, 240)).empty());  // no button held
}

TEST_F(Input, PressesOnTheBarsAreIgnored) {
    EXPECT_TRUE(feed(mouse(T::MouseDown, 50, 240)).empty());
    EXPECT_TRUE(feed(mouse(T::MouseUp, 500, 240)).empty());
    EXPECT_TRUE(feed(finger(T::FingerDown, 7, 0.95f, 0.5f)).empty());
    // A scaled window: 1600 × 960 points drawn at 2× pixels, no bars at all.
    input.setWindowSize(800, 480, 1600, 960);
    auto down = feed(mouse(T::MouseDown, 400, 120));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].location, Vec2(400, 360));
}

TEST_F(Input, FingersAreFurtherTouchesWithTheLowestFreeNumber) {
    auto a = feed(finger(T::FingerDown, 501, 0.5f, 0.5f));
    auto b = feed(finger(T::FingerDown, 502, 0.2f, 0.25f));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].touchId, 1);
    EXPECT_EQ(b[0].touchId, 2);
    EXPECT_EQ(b[0].location, Vec2(100, 360));
    auto aUp = feed(finger(T::FingerUp, 501, 0.5f, 0.5f));
    EXPECT_EQ(aUp[0].kind, Kind::TouchUp);
    EXPECT_EQ(aUp[0].touchId, 1);
    auto c = feed(finger(T::FingerDown, 503, 0.5f, 0.5f));
    EXPECT_EQ(c[0].touchId, 1);  // number 1 is free again
    auto bMove = feed(finger(T::FingerMove, 502, 0.3f, 0.25f));
    EXPECT_EQ(bMove[0].kind, Kind::TouchMove);
    EXPECT_EQ(bMove[0].touchId, 2);
    // SDL's mouse copy of a finger is not a second touch.
    WindowEvent copy = mouse(T::MouseDown, 500, 240);
    copy.fromTouch = true;
    EXPECT_TRUE(feed(copy).empty());
}

TEST_F(Input, FocusAndMinimiseAreBackgroundAndForeground) {
    feed(mouse(T::MouseDown, 500, 240));
    auto lost = feed(event(T::FocusLost));
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost[0].kind, Kind::TouchCancel);  // a touch held while leaving is cancelled
    EXPECT_EQ(lost[1].kind, Kind::Background);
    EXPECT_TRUE(feed(event(T::Minimised)).empty());  // already away
    // Focus can come back before the window is restored; only the restore counts.
    EXPECT_TRUE(feed(event(T::FocusGained)).empty());
    auto back = feed(event(T::Restored));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].kind, Kind::Foreground);
    EXPECT_EQ(feed(event(T::FocusLost))[0].kind, Kind::Background);
    EXPECT_EQ(feed(event(T::FocusGained))[0].kind, Kind::Foreground);
    EXPECT_EQ(feed(event(T::Quit)).back().kind, Kind::Quit);
}

TEST_F(Input, KeysByNameAndF11TogglesFullscreen) {
    // SDL key codes: printable keys are their character, arrows their scan code | 1 << 30.
    constexpr int32_t kLeft = (1 << 30) | 80;
    constexpr int32_t kF11 = (1 << 30) | 68;
    struct Case {
        int32_t sym;
        const char* name;
    };
    for (Case c : {Case{' ', "space"}, Case{'a', "a"}, Case{'7', "7"}, Case{kLeft, "left"},
                   Case{27, "escape"}, Case{13, "enter"}}) {
        auto down = feed(key(T::KeyDown, c.sym));
        ASSERT_EQ(down.size(), 1u) << c.name;
        EXPECT_EQ(down[0].kind, Kind::KeyDown);
        EXPECT_EQ(down[0].key, c.name);
        EXPECT_EQ(feed(key(T::KeyUp, c.sym))[0].kind, Kind::KeyUp);
    }
    WindowEvent repeat = key(T::KeyDown, 'a');
    repeat.repeat = true;
    EXPECT_TRUE(feed(repeat).empty());
    EXPECT_TRUE(feed(key(T::KeyDown, kF11)).empty());
    EXPECT_TRUE(input.fullscreenToggled);
}

// SDL's own events, as polled, through the whole conversion. Same window as above.
class SdlEvents : public Input {
protected:
    std::vector<InputEvent> feed(const SDL_Event& e) {
        std::vector<InputEvent> out;
        input.translate(e, out);
        return out;
    }
    static SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
};

TEST_F(SdlEvents, MouseIsTouchZeroInDesignCoordinatesAndOtherButtonsAreNot) {
    EXPECT_TRUE(feed(button(SDL_MOUSEBUTTONDOWN, 50, 240)).empty());  // on the left bar
    EXPECT_TRUE(feed(button(SDL_MOUSEBUTTONDOWN, 500, 240, SDL_BUTTON_RIGHT)).empty());
    SDL_Event copy = button(SDL_MOUSEBUTTONDOWN, 500, 240);
    copy.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(feed(copy).empty());

    auto down = feed(button(SDL_MOUSEBUTTONDOWN, 150, 400));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, Kind::TouchDown);
    EXPECT_EQ(down[0].touchId, 0);
    EXPECT_EQ(down[0].location, Vec2(50, 80));
    auto move = feed(motion(300, 100));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].kind, Kind::TouchMove);
    EXPECT_EQ(move[0].location, Vec2(200, 380));
    auto up = feed(button(SDL_MOUSEBUTTONUP, 900, 0));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, Kind::TouchUp);
    EXPECT_EQ(up[0].location, Vec2(800, 480));
}

TEST_F(SdlEvents, FingersAreFurtherTouches) {
    EXPECT_TRUE(feed(finger(SDL_FINGERDOWN, 9, 0.05f, 0.5f)).empty());  // on the left bar
    auto a = feed(finger(SDL_FINGERDOWN, 41, 0.5f, 0.25f));
    auto b = feed(finger(SDL_FINGERDOWN, 42, 0.2f, 0.5f));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].touchId, 1);
    EXPECT_EQ(a[0].location, Vec2(400, 360));
    EXPECT_EQ(b[0].touchId, 2);
    EXPECT_EQ(b[0].location, Vec2(100, 240));
    auto move = feed(finger(SDL_FINGERMOTION, 42, 0.3f, 0.5f));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].kind, Kind::TouchMove);
    EXPECT_EQ(move[0].touchId, 2);
    EXPECT_EQ(move[0].location, Vec2(200, 240));
    auto up = feed(finger(SDL_FINGERUP, 41, 0.5f, 0.25f));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, Kind::TouchUp);
    EXPECT_EQ(up[0].touchId, 1);
}

TEST_F(SdlEvents, WindowAndApplicationEvents) {
    struct Case {
        SDL_Event event;
        std::vector<Kind> kinds;
    };
    // In order: each step depends on where the one before left the application.
    const Case cases[] = {
        {window(SDL_WINDOWEVENT_FOCUS_LOST), {Kind::Background}},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), {Kind::Foreground}},
        {window(SDL_WINDOWEVENT_MINIMIZED), {Kind::Background}},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), {}},  // still minimised
        {window(SDL_WINDOWEVENT_RESTORED), {Kind::Foreground}},
        {plain(SDL_APP_WILLENTERBACKGROUND), {Kind::Background}},
        {plain(SDL_APP_DIDENTERFOREGROUND), {Kind::Foreground}},
        {window(SDL_WINDOWEVENT_MOVED), {}},
        {window(SDL_WINDOWEVENT_EXPOSED), {}},
        {plain(SDL_JOYAXISMOTION), {}},
        {plain(SDL_QUIT), {Kind::Quit}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        std::vector<Kind> kinds;
        for (const InputEvent& e : feed(cases[i].event)) {
            kinds.push_back(e.kind);
        }
        EXPECT_EQ(kinds, cases[i].kinds);
    }
}

TEST_F(SdlEvents, AltEnterTogglesFullscreenAndNeitherOfItsEntersIsPassedOn) {
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_LALT)).empty());
    EXPECT_TRUE(input.fullscreenToggled);
    input.fullscreenToggled = false;
    // Alt let go first: the Enter still goes up unheard.
    EXPECT_TRUE(feed(key(SDL_KEYUP, SDLK_RETURN)).empty());
    EXPECT_FALSE(input.fullscreenToggled);
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_RALT)).empty());
    EXPECT_TRUE(feed(key(SDL_KEYUP, SDLK_RETURN, false, KMOD_RALT)).empty());
    input.fullscreenToggled = false;
    // Enter alone, and Alt pressed only while it is held, are the game's.
    EXPECT_EQ(feed(key(SDL_KEYDOWN, SDLK_RETURN)).size(), 1u);
    EXPECT_EQ(feed(key(SDL_KEYUP, SDLK_RETURN, false, KMOD_LALT)).size(), 1u);
    EXPECT_EQ(feed(key(SDL_KEYDOWN, SDLK_a, false, KMOD_LALT))[0].key, "a");
    EXPECT_FALSE(input.fullscreenToggled);
}

TEST_F(SdlEvents, KeysAndF11) {
    auto down = feed(key(SDL_KEYDOWN, SDLK_a));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, Kind::KeyDown);
    EXPECT_EQ(down[0].key, "a");
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDLK_a, true)).empty());
    auto up = feed(key(SDL_KEYUP, SDLK_LEFT));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, Kind::KeyUp);
    EXPECT_EQ(up[0].key, "left");
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDLK_F11)).empty());
    EXPECT_TRUE(input.fullscreenToggled);
}

// A turn of the wheel is one press of its own key, whichever way the system turns it.
TEST_F(SdlEvents, TheWheelTurnsAsPressesOfItsKeys) {
    const struct {
        Sint32 y;
        Uint32 direction;
        const char* key;
    } cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, "wheel_up"},
        {-2, SDL_MOUSEWHEEL_NORMAL, "wheel_down"},
        {1, SDL_MOUSEWHEEL_FLIPPED, "wheel_down"},
    };
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = c.y;
        e.wheel.direction = c.direction;
        auto out = feed(e);
        ASSERT_EQ(out.size(), 2u) << c.key;
        EXPECT_EQ(out[0].kind, Kind::KeyDown);
        EXPECT_EQ(out[0].key, c.key);
        EXPECT_EQ(out[1].kind, Kind::KeyUp);
        EXPECT_EQ(out[1].key, c.key);
    }
    SDL_Event sideways{};
    sideways.type = SDL_MOUSEWHEEL;
    sideways.wheel.x = 3;
    EXPECT_TRUE(feed(sideways).empty());
}

}  // namespace
}  // namespace ld
