#include "platform/sdl/PadInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <span>

#include "platform/app/KeyNames.h"

namespace ld {
namespace {

PadButton fromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        default:
            return PadButton::Other;
    }
}

}  // namespace

bool PadInput::toPadEvent(const SDL_Event& e, PadEvent& out) {
    using T = PadEvent::Type;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Added names the device by its index; everything after by its instance.
            out.type = T::Added;
            out.pad = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            out.type = T::Removed;
            out.pad = e.cdevice.which;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? T::ButtonDown : T::ButtonUp;
            out.pad = e.cbutton.which;
            out.button = fromSdl(e.cbutton.button);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
                e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
                return false;
            }
            out.type = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? T::StickX : T::StickY;
            out.pad = e.caxis.which;
            out.value = e.caxis.value;
            return true;
        default:
            return false;
    }
}

std::string_view PadInput::keyName(PadButton button) {
    auto i = static_cast<size_t>(button);
    std::span<const std::string_view> names = KeyNames::padKeys();
    return i < names.size() ? names[i] : std::string_view();
}

bool PadInput::isPadKey(std::string_view name) {
    return KeyNames::isPadKey(name);
}

bool PadInput::isDown(std::string_view key) const {
    return std::any_of(m_holds.begin(), m_holds.end(),
                       [key](const Hold& h) { return h.key == key; });
}

void PadInput::press(int32_t pad, Source source, std::string_view key,
                     std::vector<InputEvent>& out) {
    bool held = std::any_of(m_holds.begin(), m_holds.end(), [&](const Hold& h) {
        return h.pad == pad && h.source == source && h.key == key;
    });
    if (held) {
        return;
    }
    bool down = isDown(key);
    m_holds.push_back({pad, source, std::string(key)});
    if (!down) {
        out.push_back({InputEvent::Kind::KeyDown, 0, {}, std::string(key)});
    }
}

void PadInput::release(int32_t pad, Source source, std::string_view key,
                       std::vector<InputEvent>& out) {
    auto it = std::find_if(m_holds.begin(), m_holds.end(), [&](const Hold& h) {
        return h.pad == pad && h.source == source && h.key == key;
    });
    if (it == m_holds.end()) {
        return;
    }
    m_holds.erase(it);
    if (!isDown(key)) {
        out.push_back({InputEvent::Kind::KeyUp, 0, {}, std::string(key)});
    }
}

void PadInput::moveStick(int32_t pad, Source axis, int value, std::vector<InputEvent>& out) {
    std::string_view toward =
        axis == Source::StickX ? keyName(PadButton::Left) : keyName(PadButton::Up);
    std::string_view away =
        axis == Source::StickX ? keyName(PadButton::Right) : keyName(PadButton::Down);
    std::string_view now;
    for (const Hold& h : m_holds) {
        if (h.pad == pad && h.source == axis) {
            now = h.key == toward ? toward : away;
        }
    }
    std::string_view next = now;
    if (value <= -kStickPress) {
        next = toward;
    } else if (value >= kStickPress) {
        next = away;
    } else if (std::abs(value) < kStickRelease) {
        next = {};
    }
    if (next == now) {
        return;
    }
    if (!now.empty()) {
        release(pad, axis, now, out);
    }
    if (!next.empty()) {
        press(pad, axis, next, out);
    }
}

void PadInput::translate(const PadEvent& e, std::vector<InputEvent>& out) {
    using T = PadEvent::Type;
    if (e.type != T::Removed && std::find(m_pads.begin(), m_pads.end(), e.pad) == m_pads.end()) {
        m_pads.push_back(e.pad);
    }
    switch (e.type) {
        case T::Added:
            break;
        case T::Removed: {
            std::vector<Hold> left;
            for (const Hold& h : m_holds) {
                if (h.pad == e.pad) {
                    left.push_back(h);
                }
            }
            for (const Hold& h : left) {
                release(h.pad, h.source, h.key, out);
            }
            std::erase(m_pads, e.pad);
            break;
        }
        case T::ButtonDown:
        case T::ButtonUp: {
            std::string_view key = keyName(e.button);
            if (key.empty()) {
                break;
            }
            if (e.type == T::ButtonDown) {
                press(e.pad, Source::Button, key, out);
            } else {
                release(e.pad, Source::Button, key, out);
            }
            break;
        }
        case T::StickX:
            moveStick(e.pad, Source::StickX, e.value, out);
            break;
        case T::StickY:
            moveStick(e.pad, Source::StickY, e.value, out);
            break;
    }
}

void PadInput::releaseAll(std::vector<InputEvent>& out) {
    std::vector<Hold> held = m_holds;
    for (const Hold& h : held) {
        release(h.pad, h.source, h.key, out);
    }
}

}  // namespace ld
