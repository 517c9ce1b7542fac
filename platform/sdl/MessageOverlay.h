#pragma once

#include <string>

#include "platform/scene/Scene.h"

union SDL_Event;

namespace ld {

/// The engine's message box as a window shows it: drawn by the window's own renderer in
/// place of the game, its text wrapped to the screen and made printable
/// (MessageBox::printable). Unlike a system dialog, which holds the process in a loop of its
/// own, the window keeps answering while it is up: a quit (closing the window, SIGTERM) ends
/// the game as it always does.
class MessageOverlay {
public:
    MessageOverlay(const std::string& text, const std::string& title);

    [[nodiscard]] Scene* scene() const { return m_scene.get(); }

    enum class Answer { None, Close, Quit };
    /// What an event means to the box: Enter, Escape, Space, a click or a tap, or a pad's
    /// A, B or Start close it; a quit is passed on.
    [[nodiscard]] static Answer answer(const SDL_Event& event);

private:
    RefPtr<Scene> m_scene;
};

}  // namespace ld
