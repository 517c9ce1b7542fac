#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ld {

/// The engine's message box for data errors. It never blocks the game: the message is
/// logged, shown by the windowed backend when it has installed a presenter, and recorded
/// while recording is on (headless runs and tests), and the game goes on.
class MessageBox {
public:
    struct Record {
        std::string text;
        std::string title;
        bool operator==(const Record&) const = default;
    };
    using Presenter = std::function<void(const std::string& text, const std::string& title)>;

    static void show(const std::string& text, const std::string& title);

    /// The text as a box on screen shows it: bytes that are not UTF-8 and control characters
    /// (but for line breaks; a tab is a space) become "\xNN", so that what a broken file
    /// holds reaches the screen readable and never raw.
    [[nodiscard]] static std::string printable(std::string_view text);

    /// The windowed backend's way of putting it on screen; empty to remove.
    static void setPresenter(Presenter presenter);
    static void setRecording(bool on);
    [[nodiscard]] static const std::vector<Record>& recorded();
    static void clearRecorded();
};

}  // namespace ld
