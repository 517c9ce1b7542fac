#include "platform/scene/Director.h"

#include "platform/action/ActionManager.h"
#include "platform/core/Singleton.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

namespace ld {

Director* Director::getInstance() {
    // Nodes held by other singletons may still unregister themselves here at exit.
    return Singleton<Director>::get([] { return new Director; });
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actions(std::make_unique<ActionManager>()),
      m_dispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (m_running) {
        replaceScene(scene);
        return;
    }
    m_running = scene;
    m_running->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (scene && scene != m_running.get()) {
        m_next = scene;
    }
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) {
        m_interval = seconds;
    }
}

void Director::runFrame(float dt) {
    m_scheduler->update(dt);
    m_actions->update(dt);
    applyPendingScene();
    ++m_frames;
}

void Director::applyPendingScene() {
    if (!m_next) {
        return;
    }
    RefPtr<Scene> next = std::move(m_next);
    m_next = nullptr;
    // The old scene is still the running one while it exits and cleans up.
    if (m_running) {
        if (m_running->isRunning()) {
            m_running->onExit();
        }
        m_running->cleanup();
    }
    // Dropping the old scene destroys it (its owners' teardown runs) before the new one enters.
    m_running = std::move(next);
    m_running->onEnter();
}

void Director::setNotificationNode(Node* node) {
    if (m_notification && m_notification->isRunning()) {
        m_notification->onExit();
    }
    m_notification = node;
    if (m_notification) {
        m_notification->onEnter();
    }
}

void Director::reset() {
    setNotificationNode(nullptr);
    m_next = nullptr;
    if (RefPtr<Scene> old = std::move(m_running)) {
        m_running = nullptr;
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
    }
    m_scheduler->unscheduleAll();
    m_actions->removeAllActions();
    m_dispatcher->removeAllEventListeners();
    m_dispatcher->forgetTouches();
    m_interval = kDefaultInterval;
    m_frames = 0;
    m_animating = true;
    m_ending = false;
}

}  // namespace ld
