#pragma once

#include <functional>

#include "platform/core/Ref.h"

class CustomWindow;

/// Opens windows by their number and closes them again. No state of its own: the windows
/// live in the window manager's layers.
class GameNavigator {
public:
    using WinFactory = std::function<ld::RefPtr<CustomWindow>()>;

    /// Builds the window of that id, tags it with the id and shows it in the normal window
    /// layer. Null, with nothing shown, for an id outside the table, a window not built
    /// yet, or a build that fails. The flag is not used.
    ///
    /// Only one window of an id is open at a time: while one is open in the normal layer,
    /// nothing is built and that window is returned, shown again as UIManager::show shows a
    /// window already there (front of its layer, dim layer on); its content and state are
    /// left as they are.
    static CustomWindow* toggleWin(int id, bool flag);
    static CustomWindow* showWin(int id) { return toggleWin(id, true); }
    /// Builds the window of that id, tagged with it, without showing it (for a window that
    /// opens in the second layer). Null, with the reason logged, as for toggleWin.
    static ld::RefPtr<CustomWindow> createWin(int id);
    /// Closes the first window of the normal layer with that id.
    static void closeWin(int id);
    /// The window of that id open in the normal layer, or null.
    [[nodiscard]] static CustomWindow* openWin(int id);
    /// Kept for the screens that call it when they go; there is nothing to clear.
    static void clear() {}

    /// Whether the id is one of the window table's.
    [[nodiscard]] static bool isWinId(int id);
    /// The table's name of the window behind an id, or null.
    [[nodiscard]] static const char* winName(int id);
    /// Supplies the window of a table id in place of the table's own (a screen that builds
    /// a window itself, the gallery, tests); an empty factory goes back to the table's.
    /// False for an id outside the table.
    static bool setWinFactory(int id, WinFactory factory);
};
