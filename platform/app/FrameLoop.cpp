#include "platform/app/FrameLoop.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/app/FrameTap.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Clock.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/store/KeyValueStore.h"

namespace ld {

FrameLoop::FrameLoop(Backend& backend, Application* app)
    : m_backend(backend),
      m_app(app),
      m_dt(static_cast<float>(Director::getInstance()->getAnimationInterval())) {
    m_input.reserve(16);
    // What came before the loop (the launch) read the clock too: the first frame steps from
    // there, as every frame steps from the one before.
    if (!Clock::isVirtual()) {
        m_lastMillis = Clock::nowMillis();
    }
}

void FrameLoop::deliver(const InputEvent& e) {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    switch (e.kind) {
        case InputEvent::Kind::TouchDown:
            dispatcher->dispatchTouch(TouchPhase::Began, e.touchId, e.location);
            break;
        case InputEvent::Kind::TouchMove:
            dispatcher->dispatchTouch(TouchPhase::Moved, e.touchId, e.location);
            break;
        case InputEvent::Kind::TouchUp:
            dispatcher->dispatchTouch(TouchPhase::Ended, e.touchId, e.location);
            break;
        case InputEvent::Kind::TouchCancel:
            dispatcher->dispatchTouch(TouchPhase::Cancelled, e.touchId, e.location);
            break;
        case InputEvent::Kind::KeyDown:
            dispatcher->dispatchKey(e.key, true);
            break;
        case InputEvent::Kind::KeyUp:
            dispatcher->dispatchKey(e.key, false);
            break;
        case InputEvent::Kind::Background:
            // Whatever the application does meanwhile, a game the player left is not heard.
            AudioEngine::getInstance().setMuted(true);
            // A phone may end a game in the background without a word.
            if (KeyValueStore* store = KeyValueStore::openInstance()) {
                store->flush();
            }
            if (m_app) {
                m_app->applicationDidEnterBackground();
            } else {
                director->stopAnimation();
            }
            break;
        case InputEvent::Kind::Foreground:
            AudioEngine::getInstance().setMuted(false);
            if (m_app) {
                m_app->applicationWillEnterForeground();
            } else {
                director->startAnimation();
            }
            break;
        case InputEvent::Kind::Quit:
            director->end();
            break;
    }
}

bool FrameLoop::step() {
    Director* director = Director::getInstance();
    // One reading of the wall clock a frame, and the frame advances by what it moved: the
    // game's clock and its timers agree, and a replay needs only the clock to repeat both.
    Clock::latch();
    if (!Clock::isVirtual()) {
        int64_t now = Clock::nowMillis();
        if (m_lastMillis) {
            m_dt = std::clamp(static_cast<float>(now - *m_lastMillis) / 1000.0f, 0.0f, 0.25f);
        }
        m_lastMillis = now;
    }
    m_input.clear();
    m_backend.pollInput(m_input);
    if (FrameTap* tap = FrameTap::installed()) {
        tap->frame(m_input, m_dt);
    }
    for (const InputEvent& e : m_input) {
        deliver(e);
    }
    if (director->isEnding()) {
        return false;
    }
    if (director->isAnimating()) {
        if (FrameTap* tap = FrameTap::installed(); !tap || !tap->holding()) {
            director->runFrame(m_dt);
        }
        m_backend.draw(director->getRunningScene());
    }
    KeyValueStore::flushDue();
    m_dt = m_backend.waitNextFrame(director->getAnimationInterval());
    ++m_frames;
    return !director->isEnding();
}

uint64_t FrameLoop::run(const std::function<void()>& ended) {
    m_backend.runFrames([this, ended] {
        if (step()) {
            return true;
        }
        if (ended) {
            ended();
        }
        return false;
    });
    return m_frames;
}

}  // namespace ld
