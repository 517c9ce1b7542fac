#pragma once

#include <string>

#include "platform/app/Application.h"
#include "platform/core/Ref.h"

namespace ld {

class Scene;

/// A developer tool: one screen showing every window style, panel, button, label, bar and
/// cell with the game's own art, at the sizes the screens use, to check their look.
/// The widgets sit on a 1600 × 960 board shown at half size; a screenshot (--screenshot,
/// written when the run ends) is drawn at 1600 × 960, so it shows them pixel for pixel.
///
/// Keys choose the page: "1" the board, "2" the level selection, "3" the item selection.
/// The window pages are the game's own windows, working, on a demonstration profile (12
/// levels finished, 1000 red packets, full stamina) written to the save folder, a scratch
/// one when no --save-dir was given; their screenshot is the 800 × 480 screen.
class Gallery : public Application {
public:
    static constexpr int kBoardWidth = 1600;
    static constexpr int kBoardHeight = 960;

    bool applicationDidFinishLaunching() override;
    void applicationWillTerminate() override;

    /// Fills a running scene with the gallery board. False when the board cannot be made.
    static bool buildBoard(Scene* scene);
    /// Fills a running scene with the window layers and opens window winId (22 or 15) on the
    /// demonstration profile. False when the window cannot be opened.
    static bool buildWindowPage(Scene* scene, int winId);

private:
    void showPage(int page);
    void writeScreenshot(const std::string& path) const;
    void listenForPages(Scene* scene);

    int m_page = 1;
};

}  // namespace ld
