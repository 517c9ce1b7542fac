#pragma once

#include <functional>
#include <string>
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

    /// The windowed backend's way of putting it on screen; empty to remove.
    static void setPresenter(Presenter presenter);
    static void setRecording(bool on);
    [[nodiscard]] static const std::vector<Record>& recorded();
    static void clearRecorded();
};

}  // namespace ld
