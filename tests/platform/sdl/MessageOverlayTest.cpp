#include "platform/sdl/MessageOverlay.h"

#include <gtest/gtest.h>

// Events are put in SDL's queue as a player's would arrive; only platform/ gets SDL's
// include path.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/TextRasterizer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlTextRasterizer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ld {
namespace {

class MessageOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ownRasterizer = SdlTextRasterizer::installIfNone();
        SdlBackend::Options options;
        options.screenshotPath = (dir.path() / "box.png").string();
        window = SdlBackend::create(options);
        ASSERT_TRUE(window) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        window.reset();
        if (ownRasterizer) {
            TextRasterizer::install(nullptr);
        }
    }
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static SDL_Event key(SDL_Keycode sym, uint32_t type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }

    test::TempDir dir;
    test::LogCapture log;
    bool ownRasterizer = false;
    std::unique_ptr<SdlBackend> window;
};

// A bindings file's worst: one long line, a path without spaces, bytes that are no text.
const std::string kHostile =
    "/home/player/.config/lantern-dash/" + std::string(120, 'x') +
    "/bindings.conf:1: \"sp\xff\x07" +
    "ce\" is not the name of a key; the file is not used, and "
    "the keys are the default ones: attack = j, x, pad_x; firecracker = k, c, pad_b; jump = "
    "space, up, w, pad_a; pause = escape, p, pad_start";

TEST_F(MessageOverlayTest, TheBoxHoldsTheGameUntilClosedAndKeepsItsTextOnTheScreen) {
    window->queueMessage(kHostile, "Lantern Dash");
    // Keys that do not close it reach neither the box nor the game.
    push(key(SDLK_j));
    push(key(SDLK_RETURN));
    push(key(SDLK_k));
    std::vector<InputEvent> out;
    window->pollInput(out);
    EXPECT_EQ(log.count("message box up: Lantern Dash"), 1u);
    ASSERT_EQ(out.size(), 1u) << "the key after the box's is the game's";
    EXPECT_EQ(out[0].key, "k");

    ASSERT_TRUE(window->writeScreenshot());
    SDL_Surface* shot = IMG_Load((dir.path() / "box.png").c_str());
    ASSERT_TRUE(shot) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    ASSERT_TRUE(rgba);
    // Outside the panel only the backdrop: no line of the text runs off it.
    int stray = 0;
    int bright = 0;
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = pixels + y * rgba->pitch + x * 4;
            bool inPanel = x >= 40 && x < 760 && y >= 40 && y < 440;
            if (!inPanel && (p[0] != 16 || p[1] != 20 || p[2] != 28)) {
                ++stray;
            }
            bright += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(stray, 0);
    EXPECT_GT(bright, 2000) << "the text is drawn";
}

TEST_F(MessageOverlayTest, AQuitWhileItIsUpEndsTheGameAsAlways) {
    struct Case {
        const char* what;
        SDL_Event event;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONUP;
    click.button.button = SDL_BUTTON_LEFT;
    const Case cases[] = {{"a quit", quit}, {"a click, then a quit", click}};
    for (const Case& c : cases) {
        window->queueMessage("one", "first");
        window->queueMessage("two", "second");
        push(c.event);
        if (c.event.type != SDL_QUIT) {
            push(quit);
        }
        std::vector<InputEvent> out;
        window->pollInput(out);
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0].kind, InputEvent::Kind::Quit) << c.what;
        // A quit leaves the boxes still to come unshown.
        EXPECT_EQ(log.count("message box up: second"), c.event.type == SDL_QUIT ? 0u : 1u)
            << c.what;
        log.lines.clear();
    }
}

}  // namespace
}  // namespace ld
