#pragma once

#include <functional>
#include <string>

/// The two second-layer windows the menu opens without a window id: the message window
/// (MessageWin1) and the bundle confirmation (PayWin). A test can set openers of its own to
/// see what the menu asked for.
class MenuDialogs {
public:
    using MessageOpener = std::function<bool(const std::string& text)>;
    using PayOpener = std::function<bool(int bundleId)>;

    MenuDialogs() = delete;

    /// An empty opener goes back to the real window.
    static void setMessageOpener(MessageOpener opener);
    static void setPayOpener(PayOpener opener);

    /// A message in the second window layer; false when nothing was shown.
    static bool showMessage(const std::string& text);
    /// The confirmation of a bundle in the second window layer; accepting it grants the
    /// bundle through PayHandler. False when nothing was shown.
    static bool showPayWin(int bundleId);
};
