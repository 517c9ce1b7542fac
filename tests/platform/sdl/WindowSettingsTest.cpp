#include "platform/sdl/WindowSettings.h"

#include <gtest/gtest.h>

// The test asks SDL what the desktop's mode is; only platform/ gets SDL's include path.
#include <SDL2/SDL.h>

#include "platform/sdl/SdlBackend.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::slurp;

TEST(WindowSettingsTest, WhatIsSavedIsLoadedAndAMissingFileGivesTheDefaults) {
    test::TempDir dir;
    EXPECT_EQ(WindowSettings::load(dir.path() / "window.conf"), WindowSettings{});
    WindowSettings left{true, 1024, 600};
    ASSERT_TRUE(left.save(dir.path() / "window.conf"));
    EXPECT_EQ(WindowSettings::load(dir.path() / "window.conf"), left);
    EXPECT_NE(slurp(dir.path() / "window.conf").find("fullscreen = yes\nwidth = 1024\n"),
              std::string::npos);
}

TEST(WindowSettingsTest, AValueThatCannotBeReadKeepsItsDefaultAndIsNamed) {
    test::TempDir dir;
    test::LogCapture log;
    auto path = dir.write("window.conf",
                          "fullscreen = maybe\n"
                          "width = 1200\n"
                          "height = 99999\n"
                          "colour = red\n");
    WindowSettings s = WindowSettings::load(path);
    EXPECT_EQ(s, (WindowSettings{false, 1200, 480}));
    EXPECT_EQ(log.count(path.string() + ":1: \"maybe\" is not a fullscreen"), 1u);
    EXPECT_EQ(log.count(path.string() + ":3: \"99999\" is not a height"), 1u);
    EXPECT_EQ(log.count(path.string() + ":4: unknown setting \"colour\""), 1u);

    for (const char* text : {"width = 10\n", "width = 9x\n", "height = -5\n"}) {
        EXPECT_EQ(WindowSettings::load(dir.write("w.conf", text)), WindowSettings{}) << text;
    }
    // A file that does not parse at all: everything as the first time.
    log.lines.clear();
    auto broken = dir.write("broken.conf", "width = 1200\nfullscreen\n");
    EXPECT_EQ(WindowSettings::load(broken), WindowSettings{});
    EXPECT_EQ(log.count(broken.string() + ":2: expected \"name = value\""), 1u);
}

// A window the system let shrink past the minimum is kept as the minimum, which the next
// start opens without a word.
TEST(WindowSettingsTest, ATooSmallWindowIsKeptAsTheSmallestTheGameOpens) {
    test::TempDir dir;
    test::LogCapture log;
    const struct {
        WindowSettings left, read;
    } cases[] = {
        {{false, 40, 20}, {false, 400, 240}},
        {{true, 300, 150}, {true, 400, 240}},
        {{false, 20000, 700}, {false, 16384, 700}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.left.save(dir.path() / "window.conf"));
        EXPECT_EQ(WindowSettings::load(dir.path() / "window.conf"), c.read) << c.left.width;
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A real window on SDL's dummy video driver.
class WindowedBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        path = dir.path() / "window.conf";
    }
    std::unique_ptr<SdlBackend> open() {
        SdlBackend::Options options;
        options.windowSettingsPath = path;
        auto backend = SdlBackend::create(options);
        if (!backend) {
            ADD_FAILURE() << "no window on the dummy driver: " << SDL_GetError();
        }
        return backend;
    }
    test::TempDir dir;
    std::filesystem::path path;
    test::LogCapture log;
};

TEST_F(WindowedBackendTest, TheWindowOpensAsItWasLeftAndFullscreenKeepsTheDesktopsMode) {
    ASSERT_TRUE((WindowSettings{false, 640, 400}.save(path)));
    SDL_DisplayMode before{};
    {
        auto window = open();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowSettings(), (WindowSettings{false, 640, 400}));
        ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &before), 0);

        window->toggleFullscreen();
        EXPECT_TRUE(window->isFullscreen());
        SDL_DisplayMode during{};
        ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &during), 0);
        EXPECT_EQ(during.w, before.w);
        EXPECT_EQ(during.h, before.h);
        EXPECT_EQ(during.refresh_rate, before.refresh_rate);
        // Kept at once, the window's own size with it.
        EXPECT_EQ(WindowSettings::load(path), (WindowSettings{true, 640, 400}));
    }
    // The next start opens fullscreen, and back in a window it has its old size.
    auto window = open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isFullscreen());
    window->toggleFullscreen();
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_EQ(window->windowSettings(), (WindowSettings{false, 640, 400}));
    window.reset();
    EXPECT_EQ(WindowSettings::load(path), (WindowSettings{false, 640, 400}));
    EXPECT_EQ(log.count("window: 640 x 400, drawn at 640 x 400 pixels"), 1u);
}

}  // namespace
}  // namespace ld
