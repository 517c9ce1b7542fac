/*
 * Turns SDL events into InputEvents whose positions are in design coordinates. An event is offered
 * to the pads first; otherwise toWindowEvent reduces it to a plain WindowEvent, and the second
 * translate runs that against the held mouse button, the finger slots and the background state.
 * setWindowSize supplies the scale and viewport that positions are mapped with, so it has to
 * follow the window's size. The mouse reports as touch 0 and a finger as its slot plus one, so the
 * two can't collide. Losing focus or being minimised ends held touches before Background is
 * reported.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace ld {
// Keys outside the switch take SDL's own name in lower case with underscores for spaces, so "Left
// Shift" becomes "left_shift". A key SDL has no name for gives an empty string.
std::string SdlInput::keyName(int32_t key) {
    switch (key) {
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        // Both enter keys share one name, so the alt+enter check in translate works with either.
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_TAB:
            return "tab";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        default:
            break;
    }
    std::string name = SDL_GetKeyName(key);
    // The unsigned char parameter matters: key names are UTF-8, and passing a negative char to
    // std::tolower is undefined.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// Window sizes are in the units of mouse events, pixel sizes in those of the render target. The
// clamp to 1 keeps the division valid for a zero-sized window. A window 800 wide with 1600 pixels
// gives 2 pixels per point, and this ratio of the widths serves both axes.
void SdlInput::setWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    m_windowWidth = std::max(1, windowWidth);
    m_windowHeight = std::max(1, windowHeight);
    m_pixelsPerPoint = static_cast<float>(pixelWidth) / static_cast<float>(m_windowWidth);
    m_viewport = Viewport::fit(pixelWidth, pixelHeight, kDesign);
}

Vec2 SdlInput::toPixels(float wx, float wy) const {
    return {wx * m_pixelsPerPoint, wy * m_pixelsPerPoint};
}

size_t SdlInput::touchesDown() const {
    return (m_mouseDown ? 1 : 0) +
           static_cast<size_t>(std::count(m_fingerUsed.begin(), m_fingerUsed.end(), true));
}

// Released slots keep their old finger id, so the used flag has to be checked along with the id.
// Returns -1 when the finger holds no slot.
int SdlInput::fingerSlot(int64_t fingerId) const {
    for (size_t i = 0; i < m_fingers.size(); ++i) {
        if (m_fingerUsed[i] && m_fingers[i] == fingerId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Ends each held touch at its last known position, under the id its TouchDown had. With the flags
// cleared, a late move or release of the same touch is ignored instead of reported after the
// cancel.
void SdlInput::cancelAll(std::vector<InputEvent>& out) {
    if (m_mouseDown) {
        out.push_back({InputEvent::Kind::TouchCancel, 0, m_mouseAt, {}});
        m_mouseDown = false;
    }
    for (size_t i = 0; i < m_fingerUsed.size(); ++i) {
        if (m_fingerUsed[i]) {
            out.push_back(
                {InputEvent::Kind::TouchCancel, static_cast<int>(i) + 1, m_fingerAt[i], {}});
            m_fingerUsed[i] = false;
        }
    }
}

// Minimising can bring both a focus loss and a minimise event; m_background lets only the first of
// them report Background. The cancels go out before it, so listeners see the touches end first.
void SdlInput::goBackground(std::vector<InputEvent>& out) {
    cancelAll(out);
    // SDL tells a window without focus nothing of the pads, so their keys could stick.
    m_pads.releaseAll(out);
    if (!m_background) {
        m_background = true;
        out.push_back({InputEvent::Kind::Background, 0, {}, {}});
    }
}

void SdlInput::goForeground(std::vector<InputEvent>& out) {
    if (m_background) {
        m_background = false;
        out.push_back({InputEvent::Kind::Foreground, 0, {}, {}});
    }
}

// Returns false for events that have no WindowEvent counterpart. Only the fields that matter to
// the type are written, so pass a fresh WindowEvent. Mouse positions are in window units, while
// finger positions are fractions of the window.
bool SdlInput::toWindowEvent(const SDL_Event& e, WindowEvent& out) {
    using T = WindowEvent::Type;
    switch (e.type) {
        case SDL_QUIT:
            out.type = T::Quit;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
            out.x = static_cast<float>(e.button.x);
            out.y = static_cast<float>(e.button.y);
            out.leftButton = e.button.button == SDL_BUTTON_LEFT;
            out.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
            return true;
        case SDL_MOUSEMOTION:
            out.type = T::MouseMove;
            out.x = static_cast<float>(e.motion.x);
            out.y = static_cast<float>(e.motion.y);
            out.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out.type = e.type == SDL_FINGERDOWN ? T::FingerDown
                       : e.type == SDL_FINGERUP ? T::FingerUp
                                                : T::FingerMove;
            out.x = e.tfinger.x;
            out.y = e.tfinger.y;
            out.finger = e.tfinger.fingerId;
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            out.key = SdlInput::keyName(e.key.keysym.sym);
            out.repeat = e.key.repeat != 0;
            out.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            return true;
        case SDL_MOUSEWHEEL:
            out.type = T::Wheel;
            // A flipped wheel reports the opposite sign; negating it, so that -1 becomes 1, keeps
            // positive meaning up in both modes.
            out.y = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y
                                                                                   : e.wheel.y);
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            out.type = T::AppBackground;
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            out.type = T::AppForeground;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.type = T::FocusLost;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.type = T::FocusGained;
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.type = T::Minimised;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    out.type = T::Restored;
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

void SdlInput::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    if (PadEvent pad; PadInput::toPadEvent(event, pad)) {
        m_pads.translate(pad, out);
        return;
    }
    WindowEvent e;
    if (toWindowEvent(event, e)) {
        translate(e, out);
    }
}

void SdlInput::translate(const WindowEvent& e, std::vector<InputEvent>& out) {
    using T = WindowEvent::Type;
    switch (e.type) {
        case T::Quit:
            // Touches end before Quit is reported.
            cancelAll(out);
            out.push_back({InputEvent::Kind::Quit, 0, {}, {}});
            break;
        case T::MouseDown: {
            // Fingers arrive as their own events; SDL's mouse copies of them are dropped.
            if (e.fromTouch || !e.leftButton || m_mouseDown) {
                break;
            }
            Vec2 px = toPixels(e.x, e.y);
            // A press that maps to no design point starts no touch, and since m_mouseDown stays
            // false its moves and release are dropped too.
            if (auto at = m_viewport.targetToDesign(px.x, px.y, kDesign)) {
                m_mouseDown = true;
                m_mouseAt = *at;
                out.push_back({InputEvent::Kind::TouchDown, 0, *at, {}});
            }
            break;
        }
        case T::MouseMove:
        case T::MouseUp: {
            // Movement counts only while the left button holds a touch, and releasing another
            // button doesn't end it.
            if (e.fromTouch || !m_mouseDown || (e.type == T::MouseUp && !e.leftButton)) {
                break;
            }
            Vec2 px = toPixels(e.x, e.y);
            // Clamped, unlike the press, so a drag that leaves the design area keeps reporting and
            // still ends in a TouchUp.
            m_mouseAt = m_viewport.targetToDesignClamped(px.x, px.y, kDesign);
            bool up = e.type == T::MouseUp;
            m_mouseDown = !up;
            out.push_back(
                {up ? InputEvent::Kind::TouchUp : InputEvent::Kind::TouchMove, 0, m_mouseAt, {}});
            break;
        }
        case T::FingerDown: {
            // A second down for a finger already held would otherwise take another slot.
            if (fingerSlot(e.finger) >= 0) {
                break;
            }
            // Fractions become window units and then pixels: 0.5 across an 800-wide window is 400,
            // or 800 pixels at 2 per point.
            Vec2 px = toPixels(e.x * static_cast<float>(m_windowWidth),
                               e.y * static_cast<float>(m_windowHeight));
            auto at = m_viewport.targetToDesign(px.x, px.y, kDesign);
            if (!at) {
                break;
            }
            // The lowest free slot is reused: with slots 0 and 1 held, lifting the first makes the
            // next finger touch 1 again. When none is free, slot equals the old size, which is the
            // index of the entries appended below. It is computed before push_back, which
            // invalidates the iterator. The three vectors must grow together.
            auto free = std::find(m_fingerUsed.begin(), m_fingerUsed.end(), false);
            auto slot = static_cast<size_t>(free - m_fingerUsed.begin());
            if (free == m_fingerUsed.end()) {
                m_fingers.push_back(0);
                m_fingerUsed.push_back(false);
                m_fingerAt.emplace_back();
            }
            m_fingers[slot] = e.finger;
            m_fingerUsed[slot] = true;
            m_fingerAt[slot] = *at;
            out.push_back({InputEvent::Kind::TouchDown, static_cast<int>(slot) + 1, *at, {}});
            break;
        }
        case T::FingerMove:
        case T::FingerUp: {
            int slot = fingerSlot(e.finger);
            if (slot < 0) {
                break;
            }
            Vec2 px = toPixels(e.x * static_cast<float>(m_windowWidth),
                               e.y * static_cast<float>(m_windowHeight));
            Vec2 at = m_viewport.targetToDesignClamped(px.x, px.y, kDesign);
            auto s = static_cast<size_t>(slot);
            m_fingerAt[s] = at;
            bool up = e.type == T::FingerUp;
            if (up) {
                // Only the flag is cleared; the slot number is still needed for the TouchUp below.
                m_fingerUsed[s] = false;
            }
            out.push_back(
                {up ? InputEvent::Kind::TouchUp : InputEvent::Kind::TouchMove, slot + 1, at, {}});
            break;
        }
        case T::KeyDown:
        case T::KeyUp:
            // Auto-repeat is dropped, so a held key gives a single KeyDown.
            if (e.repeat) {
                break;
            }
            if (e.key == "f11") {
                // The flag is only ever raised here, so a release doesn't undo the request made by
                // the press.
                fullscreenToggled = fullscreenToggled || e.type == T::KeyDown;
                break;
            }
            // m_altEnterDown remembers that the press was swallowed, so its release is swallowed
            // too even if alt was let go first. An enter pressed without alt still gets its KeyUp
            // when alt is down by then.
            if (e.key == "enter" && (m_altEnterDown || (e.alt && e.type == T::KeyDown))) {
                m_altEnterDown = e.type == T::KeyDown;
                fullscreenToggled = fullscreenToggled || m_altEnterDown;
                break;
            }
            out.push_back(
                {e.type == T::KeyDown ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp,
                 0,
                 {},
                 e.key});
            break;
        case T::Wheel:
            // A turn of the wheel is a press of a key of its own, so that everything that
            // hears keys can scroll with it.
            if (e.y != 0) {
                std::string key = e.y > 0 ? "wheel_up" : "wheel_down";
                out.push_back({InputEvent::Kind::KeyDown, 0, {}, key});
                out.push_back({InputEvent::Kind::KeyUp, 0, {}, key});
            }
            break;
        case T::AppBackground:
        case T::FocusLost:
            goBackground(out);
            break;
        case T::Minimised:
            // Kept so that FocusGained can't bring the foreground back before the window is
            // restored.
            m_minimised = true;
            goBackground(out);
            break;
        case T::Restored:
            m_minimised = false;
            goForeground(out);
            break;
        case T::AppForeground:
            goForeground(out);
            break;
        case T::FocusGained:
            // Focus can come back to a minimised window; only its restore counts.
            if (!m_minimised) {
                goForeground(out);
            }
            break;
    }
}

// Posts the change as an SDL event, so it reaches translate through the event queue, in order with
// other input and on the same path as the system's own notices.
void queueAppVisibility(bool background) {
    SDL_Event event{};
    event.type = background ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
}

}  // namespace ld
