#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/Backend.h"
#include "platform/headless/Script.h"
#include "platform/sdl/PadInput.h"

namespace ld {

/// No window, no sound device. Input comes from a script; each frame moves the virtual
/// clock by exactly one frame interval (frame k, counted from 1, reads the start time plus
/// ⌊(k − 1) × 31.25⌋ ms at 32 frames per second), and after the last frame it asks to quit.
class HeadlessBackend : public Backend {
public:
    /// Where a script's tap lands: the centre of the button, in design coordinates, or
    /// nothing when no such button takes a touch now. The game knows its buttons and sets it.
    using ButtonFinder =
        std::function<std::optional<Vec2>(std::string_view window, std::string_view button)>;
    static void setButtonFinder(ButtonFinder finder) { buttonFinder() = std::move(finder); }

    /// frames < 0: no limit (the caller ends the loop). The clock must already be virtual.
    HeadlessBackend(Script script, int64_t frames);

    /// Queues input for the coming frame (tests).
    void queue(InputEvent event) { m_queued.push_back(std::move(event)); }
    /// Queues a pad's event for the coming frame; it reaches the game as a pad's would.
    void queuePad(const PadEvent& event) { m_pads.translate(event, m_queued); }

    void pollInput(std::vector<InputEvent>& out) override;
    void draw(Scene* scene) override;
    float waitNextFrame(double interval) override;

    /// The frame that runs next (1 before the first).
    [[nodiscard]] int64_t getFrame() const { return m_frame; }
    [[nodiscard]] int64_t getDrawCount() const { return m_draws; }
    /// Why the script stopped the run ("FILE:LINE: no button T in W"), or empty.
    [[nodiscard]] const std::string& getFailure() const { return m_failure; }

private:
    static ButtonFinder& buttonFinder() {
        static ButtonFinder finder;
        return finder;
    }
    /// False when the tap finds no button.
    bool resolve(Script::Entry& entry);

    Script m_script;
    size_t m_next = 0;
    int64_t m_frames;
    int64_t m_frame = 1;
    int64_t m_draws = 0;
    int64_t m_advancedMillis = 0;
    double m_elapsedSeconds = 0;
    std::vector<InputEvent> m_queued;
    PadInput m_pads;
    std::map<int, Vec2> m_tapsDown;  // where each tap that is down went
    std::string m_failure;
};

}  // namespace ld
