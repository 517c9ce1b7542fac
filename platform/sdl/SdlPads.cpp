/*
 * Keeps a list of open game controllers in step with SDL's device events. start brings up SDL's
 * controller system, handle adds and drops entries, and the destructor undoes both. Entries are
 * keyed by instance id, which stays the same while a pad is plugged in.
 */
#include "platform/sdl/SdlPads.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace ld {
namespace {

std::string nameOf(SDL_GameController* pad) {
    const char* name = SDL_GameControllerName(pad);
    return name ? name : "unnamed pad";
}

}  // namespace

SdlPads::~SdlPads() {
    // Pads are closed while the controller system still runs. The system is let go only if start
    // succeeded, which keeps SDL's count of its users balanced.
    for (auto& [id, pad] : m_open) {
        SDL_GameControllerClose(pad);
    }
    if (m_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlPads::start() {
    if (m_started) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warning(std::string("no gamepads: ") + SDL_GetError());
        return false;
    }
    m_started = true;
    return true;
}

void SdlPads::handle(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // An added event carries a device index, which can shift as pads come and go, while a
        // removed event carries the instance id; storing the id lets the two be matched.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
        bool open = std::any_of(m_open.begin(), m_open.end(),
                                [id](const auto& p) { return p.first == id; });
        if (open) {
            return;
        }
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            Log::warning(std::string("cannot open a gamepad: ") + SDL_GetError());
            return;
        }
        m_open.emplace_back(id, pad);
        Log::info("gamepad connected: " + nameOf(pad));
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = std::find_if(m_open.begin(), m_open.end(),
                               [&](const auto& p) { return p.first == e.cdevice.which; });
        if (it == m_open.end()) {
            return;
        }
        // The name is read before closing, because the handle is invalid afterwards.
        Log::info("gamepad disconnected: " + nameOf(it->second));
        SDL_GameControllerClose(it->second);
        m_open.erase(it);
    }
}

std::vector<std::string> SdlPads::names() const {
    std::vector<std::string> out;
    for (const auto& [id, pad] : m_open) {
        out.push_back(nameOf(pad));
    }
    return out;
}

}  // namespace ld
