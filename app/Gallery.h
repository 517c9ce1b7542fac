#pragma once

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/core/Ref.h"

namespace ld {

class Scene;

/// A developer tool: one screen showing every window style, panel, button, label, bar and
/// cell with the game's own art, at the sizes the screens use, to check their look.
/// The widgets sit on a 1600 × 960 board shown at half size; a screenshot (--screenshot,
/// written when the run ends) is drawn at 1600 × 960, so it shows them pixel for pixel.
///
/// The right and left keys (or 0 to 5) page on to the game's own windows, opened as the
/// game opens them over the menu's background, with a sample profile kept in a throwaway
/// save (the player's save is never touched). They work: their buttons claim, toggle and
/// close. A screenshot of a window page is the 800 × 480 screen.
class Gallery : public Application {
public:
    static constexpr int kBoardWidth = 1600;
    static constexpr int kBoardHeight = 960;
    /// The board, then the quest, login awards, login gift, ranking and settings windows.
    static constexpr int kPages = 6;

    bool applicationDidFinishLaunching() override;
    void applicationWillTerminate() override;

    /// Fills a running scene with the gallery board. False when the board cannot be made.
    static bool buildBoard(Scene* scene);
    /// Fills a running scene with window page 1 to kPages - 1: the sample profile written
    /// into the store in use, the tables loaded if they are not, the window opened. False
    /// when the page cannot be made.
    static bool buildWindowPage(Scene* scene, int page);

private:
    void showPage(int page);
    void writeScreenshot();

    int m_page = 0;
    std::filesystem::path m_sampleSave;
};

}  // namespace ld
