#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/event/Touch.h"

namespace ld {

class Node;

/// A named event as its listeners see it. The payload lives only during the dispatch.
class EventCustom {
public:
    EventCustom(std::string_view name, void* userData) : m_name(name), m_userData(userData) {}
    [[nodiscard]] std::string_view getEventName() const { return m_name; }
    [[nodiscard]] void* getUserData() const { return m_userData; }

private:
    std::string_view m_name;
    void* m_userData;
};

/// Something registered with the event dispatcher. A listener is registered once; to listen
/// again after removal, create a new one.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Custom, Keyboard };

    /// A disabled listener stays registered but hears nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    /// True from registration until removal.
    [[nodiscard]] bool isRegistered() const { return m_attached && !m_removed; }
    /// The node whose place in the drawing order sets the priority, or null for fixed priority.
    [[nodiscard]] Node* getSceneGraphNode() const { return m_node; }
    [[nodiscard]] int getFixedPriority() const { return m_fixedPriority; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    uint64_t m_order = 0;
    bool m_attached = false;
    bool m_removed = false;
    bool m_enabled = true;
};

/// Sees touches one at a time. onTouchBegan answers whether it claims the touch; only a
/// claiming listener sees that touch's moved, ended and cancelled. With swallowing, a claimed
/// touch is hidden from the listeners after this one.
class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    [[nodiscard]] bool hasClaimed(int touchId) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    std::vector<int> m_claimed;
    bool m_swallow = false;
};

/// Hears the named event it was made for.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom&)>;
    static RefPtr<EventListenerCustom> create(std::string eventName, Callback callback);
    [[nodiscard]] const std::string& getEventName() const { return m_name; }

private:
    friend class EventDispatcher;
    EventListenerCustom(std::string name, Callback cb)
        : EventListener(Type::Custom), m_name(std::move(name)), m_callback(std::move(cb)) {}
    std::string m_name;
    Callback m_callback;
};

/// Hears keyboard keys by name ("space", "left", "a", "escape", ...; the backend's names).
class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();
    std::function<void(std::string_view key)> onKeyPressed;
    std::function<void(std::string_view key)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace ld
