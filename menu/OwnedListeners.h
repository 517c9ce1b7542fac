#pragma once

#include <functional>
#include <vector>

#include "data/GameEventData.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"

/// Named-event listeners at fixed priorities that belong to one panel or screen: they are
/// not bound to a node, so they go when the owner goes (or clears them), never later.
class OwnedListeners {
public:
    OwnedListeners() = default;
    OwnedListeners(const OwnedListeners&) = delete;
    OwnedListeners& operator=(const OwnedListeners&) = delete;
    ~OwnedListeners() { removeAll(); }

    /// The payload is null for events that carry none.
    void add(const char* name, int priority, std::function<void(GameEventData*)> callback) {
        auto listener = ld::EventListenerCustom::create(
            name, [callback = std::move(callback)](ld::EventCustom& e) {
                callback(static_cast<GameEventData*>(e.getUserData()));
            });
        ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            listener.get(), priority);
        m_listeners.push_back(listener);
    }

    void removeAll() {
        for (auto& l : m_listeners) {
            ld::Director::getInstance()->getEventDispatcher()->removeEventListener(l.get());
        }
        m_listeners.clear();
    }

private:
    std::vector<ld::RefPtr<ld::EventListenerCustom>> m_listeners;
};
