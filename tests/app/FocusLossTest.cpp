#include "app/AppDelegate.h"

#include <gtest/gtest.h>

// The test makes SDL's own window events; only platform/ gets SDL's include path.
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "../run/RunFixture.h"
#include "platform/sdl/SdlInput.h"
#include "ui/CustomWindow.h"
#include "ui/GameNavigator.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"

namespace ld {
namespace {

class FocusLossTest : public test::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        writeMap(1, test::RunMap::ground(200));
        GameNavigator::setWinFactory(7, [] { return CustomWindow::create(); });
        appLoop = std::make_unique<FrameLoop>(backend(), &app);
    }
    void TearDown() override {
        appLoop.reset();
        GameNavigator::setWinFactory(7, {});
        RunFixture::TearDown();
    }

    // The window event as SDL reports it, through the windowed backend's input into a frame.
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        std::vector<InputEvent> out;
        input.translate(e, out);
        for (InputEvent& i : out) {
            backend().queue(std::move(i));
        }
        appLoop->step();
    }
    static std::vector<int> openWindows() {
        std::vector<int> ids;
        for (const auto& c : UIManager::normalLayer->getChildren()) {
            if (auto* w = dynamic_cast<CustomWindow*>(c.get())) {
                ids.push_back(w->getWinId());
            }
        }
        return ids;
    }

    AppDelegate app{AppDelegate::Options{}};
    // The loop that tells the application of the lifecycle, as the game's own does.
    std::unique_ptr<FrameLoop> appLoop;
    SdlInput input;
};

TEST_F(FocusLossTest, LosingFocusPausesTheRunMutedAndComingBackUnmutesWithThePauseWindowOpen) {
    startRun(1);
    stepFrames(10);
    ASSERT_TRUE(openWindows().empty());
    ASSERT_FALSE(driver()->isPaused());

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(openWindows(), std::vector<int>{7});
    EXPECT_TRUE(driver()->isPaused());
    EXPECT_TRUE(audio().isMuted());
    EXPECT_FALSE(Director::getInstance()->isAnimating());

    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(audio().isMuted());
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    int x = player()->getMapX();
    stepFrames(20);
    EXPECT_EQ(openWindows(), std::vector<int>{7}) << "the player closes it";
    EXPECT_TRUE(driver()->isPaused());
    EXPECT_EQ(player()->getMapX(), x);
}

}  // namespace
}  // namespace ld
