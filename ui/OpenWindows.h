#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"

namespace ld {
class Node;
}
class CustomWindow;

/// Where a window is hosted: the window manager's normal or second layer, or elsewhere (the
/// tutorial layer keeps its gift window itself).
enum class WindowLayer { Normal, Second, Other };

/// "normal", "second", "other".
[[nodiscard]] const char* windowLayerName(WindowLayer layer);

/// A button as a touch finds it.
struct OpenButton {
    int tag = -1;              // -1 when it has none
    std::string name;          // what it does ("yes", "close", …); empty when it has none
    ld::Rect rect;             // where it takes touches, in design coordinates, y up
    ld::Node* node = nullptr;  // the node that takes the touch
};

struct OpenWindow {
    CustomWindow* window = nullptr;
    int id = 0;  // its navigator id; 0 when it has none (second-layer windows and the like)
    WindowLayer layer = WindowLayer::Other;
    std::string name;  // the window's class name
    /// The buttons that would take a touch that began on them now, bottom to top: enabled,
    /// visible, on the screen, and not under a window layer that claims every touch.
    std::vector<OpenButton> buttons;
};

/// A node that takes touches over an area of its own rather than as a button (the run's
/// on-screen controls, which their layer hit-tests). The button lists show it with that area.
class TouchArea {
public:
    virtual ~TouchArea() = default;
    /// Where a touch that began now would be taken, in design coordinates (y up); empty when
    /// it would not be.
    [[nodiscard]] virtual ld::Rect getTouchArea() const = 0;
};

/// Every visible window on the screen under root (the running scene when null), bottom to
/// top as drawn, with its buttons. For scripts, the state dump and tests: they find a button
/// by window and name the way a player finds it by sight.
[[nodiscard]] std::vector<OpenWindow> listOpenWindows(const ld::Node* root = nullptr);

/// The screen's own buttons (those outside every window) that would take a touch that began
/// on them now, bottom to top: none while a window layer above claims every touch.
[[nodiscard]] std::vector<OpenButton> listSceneButtons(const ld::Node* root = nullptr);

/// The button a script's "tap W T" means: in `window` (a window's number, its class name, or
/// "scene" for the screen's own buttons), the top-most one that takes a touch now whose tag
/// (T a number) or name is `button`. Nothing when there is none.
[[nodiscard]] std::optional<OpenButton> findOpenButton(std::string_view window,
                                                       std::string_view button);

/// The names of the buttons a keyboard's Enter and Escape stand for, in order of preference.
inline constexpr std::string_view kConfirmButtons[] = {"buy", "yes", "ok", "continue"};
inline constexpr std::string_view kCloseButtons[] = {"close", "no", "ok"};

/// Presses, as a tap at its centre would, the first button named in `names` of the top-most
/// window that takes touches now. False, with nothing pressed, when that window has none of
/// them (or no window takes touches): the key is then the screen's.
bool pressWindowButton(std::span<const std::string_view> names);
inline bool pressWindowButton(std::initializer_list<std::string_view> names) {
    return pressWindowButton(std::span<const std::string_view>(names.begin(), names.size()));
}
