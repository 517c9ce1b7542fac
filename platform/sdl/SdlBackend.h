#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPads.h"
#include "platform/sdl/WindowSettings.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace ld {

class MessageOverlay;
class SdlCanvas;

/// The windowed backend: a resizable window showing the 800 × 480 design area whole
/// (letterboxed), drawn at the window's full pixel size (sharp on a high-density screen),
/// input from mouse, fingers, keys and game controllers (plugged in and out while it runs),
/// frames paced at the director's interval. F11 and Alt+Enter toggle fullscreen, which fills
/// the desktop as it is and never changes its video mode.
class SdlBackend : public Backend {
public:
    struct Options {
        std::string title = "My Game";
        int width = 800;
        int height = 480;
        bool fullscreen = false;
        /// When set, the window opens as this file remembers it (instead of the size and
        /// fullscreen above) and the file keeps how the player leaves it.
        std::filesystem::path windowSettingsPath;
        /// When set, the last frame drawn is written there as PNG by writeScreenshot().
        std::string screenshotPath;
    };

    /// Null, with SDL's reason logged, when no window can be opened.
    static std::unique_ptr<SdlBackend> create(const Options& options);
    ~SdlBackend() override;

    void pollInput(std::vector<InputEvent>& out) override;
    void draw(Scene* scene) override;
    float waitNextFrame(double interval) override;
    void runFrames(const std::function<bool()>& frame) override;

    void toggleFullscreen();
    [[nodiscard]] bool isFullscreen() const { return m_fullscreen; }
    /// Writes the last frame to the screenshot path; false when none was asked for or the
    /// file cannot be written (logged).
    bool writeScreenshot();

    /// The window's size when last in a window, and whether it is fullscreen now.
    [[nodiscard]] WindowSettings windowSettings() const;
    [[nodiscard]] const SdlPads& pads() const { return m_pads; }

    /// Puts a message box (MessageOverlay) over the window at the start of the next frame, so
    /// that the frame asking for it runs to its end first (the engine's message box goes
    /// here). The game's frames wait until it is closed; a quit is passed on to the game.
    void queueMessage(const std::string& text, const std::string& title);

private:
    SdlBackend() = default;
    void updateSizes();
    // True while a box is up. It is answered with the events that have come, never in a loop
    // of its own: a browser runs nothing, not even the input, while a frame waits. A quit
    // closes it (and drops the boxes still to come) and goes to out.
    bool answerMessages(std::vector<InputEvent>& out);
    // For the screenshot: what the renderer holds now.
    void keepLastFrame(int width, int height);

    Options m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlCanvas> m_canvas;
    SDL_Surface* m_lastFrame = nullptr;
    void keepWindowSettings() const;

    SdlInput m_input;
    SdlPads m_pads;
    int m_windowedWidth = 800;
    int m_windowedHeight = 480;
    FramePacer m_pacer;
    std::vector<std::pair<std::string, std::string>> m_messages;
    std::unique_ptr<MessageOverlay> m_box;
    bool m_boxShown = false;
    // What the box passed on (a quit), for the next frame's input.
    std::vector<InputEvent> m_afterBox;
    bool m_fullscreen = false;
};

}  // namespace ld
