#pragma once

#include "platform/app/Application.h"
#include "platform/core/Ref.h"

namespace ld {

class Scene;

/// A developer tool: one screen showing every window style, panel, button, label, bar and
/// cell with the game's own art, at the sizes the screens use, to check their look; then,
/// one page further each (right arrow or space; left goes back), the game's windows, four to
/// a page, each over a screen of its own with the dim layer, as a player sees them. Touches
/// reach no window there: their buttons would grant bundles into the save.
/// The widgets sit on a 1600 × 960 board shown at half size; a screenshot (--screenshot,
/// written when the run ends) is drawn at 1600 × 960, so it shows them pixel for pixel.
class Gallery : public Application {
public:
    static constexpr int kBoardWidth = 1600;
    static constexpr int kBoardHeight = 960;

    bool applicationDidFinishLaunching() override;
    void applicationWillTerminate() override;

    /// Fills a running scene with the gallery board. False when the board cannot be made.
    static bool buildBoard(Scene* scene);
    /// How many pages of windows follow the board.
    static int windowPageCount();
    /// Fills a running scene with page `page` (1 to windowPageCount()) of the windows.
    static bool buildWindowPage(Scene* scene, int page);
    /// The page shown: 0 the board, then the windows' pages.
    static bool showPage(Scene* scene, int page);
};

}  // namespace ld
