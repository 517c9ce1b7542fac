#pragma once

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/core/Ref.h"

namespace ld {

class Scene;

/// A developer tool for checking the look of the game's widgets and windows with the game's
/// own art. The right arrow (or space) turns to the next page, the left arrow back:
///   - page 0, the widget board: every window style, panel, button, label, bar and cell at
///     the sizes the screens use;
///   - the window boards: the game's windows four to a page, each over a screen of its own
///     with the dim layer; touches reach none of them;
///   - the working windows, one to a page, opened as the game opens them, on a sample
///     profile: their buttons claim, buy, toggle and close.
/// Boards sit on a 1600 × 960 board shown at half size and their screenshot (--screenshot,
/// written when the run ends) is 1600 × 960, pixel for pixel; a working page's is the
/// 800 × 480 screen. Every page's profile lives in a throwaway save unless --save-dir is
/// given: the player's save is never touched.
class Gallery : public Application {
public:
    static constexpr int kBoardWidth = 1600;
    static constexpr int kBoardHeight = 960;

    bool applicationDidFinishLaunching() override;
    void applicationWillTerminate() override;

    /// Page 0 and the window boards, then the working windows.
    [[nodiscard]] static int pageCount();
    /// Page 0 and the window boards are drawn on the 1600 × 960 board.
    [[nodiscard]] static bool isBoardPage(int page);
    /// Fills a running scene with the widget board. False when the board cannot be made.
    static bool buildBoard(Scene* scene);
    /// Fills a running scene with page 1 to pageCount() - 1; a working page writes its sample
    /// profile into the store in use and loads the tables if they are not. False when the
    /// page cannot be made or does not exist.
    static bool buildPage(Scene* scene, int page);
    /// Whether the screenshot asked for could not be written (logged).
    [[nodiscard]] bool screenshotFailed() const { return m_screenshotFailed; }

private:
    void showPage(int page);
    void writeScreenshot();

    int m_page = 0;
    std::filesystem::path m_sampleSave;
    bool m_screenshotFailed = false;
};

}  // namespace ld
