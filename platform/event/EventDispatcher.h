#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/EventListener.h"

namespace ld {

class Node;

/// Delivers touches, keys and named events to listeners, synchronously on the game thread.
///
/// Order of listeners for every kind of event: fixed priorities below 0 (ascending), then the
/// listeners bound to nodes, the node drawn on top first, then fixed priorities 0 and up
/// (ascending). Equal places keep the order of registration. Listeners bound to a node hear
/// nothing while the node is not running, and are removed by its cleanup or destruction.
///
/// During a dispatch, listeners added are first heard from the next dispatch on, and
/// listeners removed are not called again, even later in the same dispatch.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    /// Binds the listener to the node: its priority is the node's place in the drawing order.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    /// Shorthand for a named-event listener at a fixed priority; returns it for removal.
    EventListenerCustom* addCustomEventListener(std::string eventName,
                                                EventListenerCustom::Callback callback,
                                                int fixedPriority = 1);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeCustomEventListeners(std::string_view eventName);
    /// Every listener: touch, key and named alike.
    void removeAllEventListeners();

    /// A touch phase of one finger. Several fingers each run their own began…ended.
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 location);
    /// Cancels every touch that is down (the window lost focus, the app went away).
    void cancelAllTouches();
    /// Forgets the touches that are down without telling anyone (the director's reset).
    void forgetTouches() { m_touches.clear(); }
    /// Runs every listener of the name, in order, before returning.
    void dispatchCustomEvent(std::string_view eventName, void* userData = nullptr);
    void dispatchKey(std::string_view key, bool down);
    /// Called by a listener hearing a key: the listeners after it do not hear this one.
    void stopPropagation() { m_keyStopped = true; }

    [[nodiscard]] size_t getListenerCount() const;
    [[nodiscard]] size_t getActiveTouchCount() const { return m_touches.size(); }

private:
    bool attach(EventListener* listener);
    void collect(EventListener::Type type, std::string_view name, std::vector<EventListener*>& out);
    void assignDrawOrder(Node* root);
    void finishDispatch();
    [[nodiscard]] static bool callable(const EventListener* l);

    std::vector<RefPtr<EventListener>> m_listeners;
    std::vector<RefPtr<EventListener>> m_pending;
    // One scratch list per nesting level: a listener may post another event.
    std::deque<std::vector<EventListener*>> m_scratch;
    std::vector<Node*> m_roots;
    std::vector<Touch> m_touches;
    uint64_t m_nextOrder = 1;
    uint64_t m_walkCounter = 0;
    int m_depth = 0;
    bool m_needsPurge = false;
    bool m_keyStopped = false;
};

}  // namespace ld
