#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace ld {

/// The game controllers plugged in: each is opened when SDL reports it (those there at start
/// and every one plugged in later) and closed when it is pulled out, with a line in the log
/// either way. What their buttons mean is PadInput's.
class SdlPads {
public:
    SdlPads() = default;
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    /// Starts SDL's game controller system; false, with the reason logged, when it cannot
    /// (the game then plays without pads).
    bool start();
    /// Opens or closes a pad on SDL's device events; every other event is ignored.
    void handle(const SDL_Event& event);

    [[nodiscard]] size_t count() const { return m_open.size(); }
    /// The names of the pads open, in the order they came.
    [[nodiscard]] std::vector<std::string> names() const;

private:
    // SDL's joystick instance id and the open controller.
    std::vector<std::pair<int32_t, _SDL_GameController*>> m_open;
    bool m_started = false;
};

}  // namespace ld
