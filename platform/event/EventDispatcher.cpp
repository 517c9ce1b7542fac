#include "platform/event/EventDispatcher.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"

namespace ld {
namespace {

// Sort key: fixed below 0, then node-bound (top first), then fixed 0 and up.
int group(const EventListener* l) {
    if (l->getSceneGraphNode()) {
        return 1;
    }
    return l->getFixedPriority() < 0 ? 0 : 2;
}

}  // namespace

EventDispatcher::~EventDispatcher() = default;

bool EventDispatcher::attach(EventListener* listener) {
    if (!listener) {
        return false;
    }
    if (listener->m_attached) {
        Log::warning("event listener registered twice; create a new one instead");
        return false;
    }
    listener->m_attached = true;
    listener->m_removed = false;
    listener->m_order = m_nextOrder++;
    (m_depth > 0 ? m_pending : m_listeners).emplace_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node || !listener || listener->m_attached) {
        attach(node ? listener : nullptr);  // only to report a second registration
        return;
    }
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    node->m_links |= Node::kLinkListeners;
    attach(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (!listener || listener->m_attached) {
        attach(listener);
        return;
    }
    listener->m_node = nullptr;
    listener->m_fixedPriority = fixedPriority;
    attach(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(std::string eventName,
                                                             EventListenerCustom::Callback callback,
                                                             int fixedPriority) {
    auto l = EventListenerCustom::create(std::move(eventName), std::move(callback));
    addEventListenerWithFixedPriority(l.get(), fixedPriority);
    return l.get();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_attached || listener->m_removed) {
        return;
    }
    listener->m_removed = true;
    m_needsPurge = true;
    if (m_depth == 0) {
        finishDispatch();
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    for (auto* list : {&m_listeners, &m_pending}) {
        for (auto& l : *list) {
            if (l->m_node == node && !l->m_removed) {
                l->m_removed = true;
                m_needsPurge = true;
            }
        }
    }
    if (m_depth == 0) {
        finishDispatch();
    }
}

void EventDispatcher::removeCustomEventListeners(std::string_view eventName) {
    for (auto* list : {&m_listeners, &m_pending}) {
        for (auto& l : *list) {
            if (l->m_type == EventListener::Type::Custom &&
                static_cast<EventListenerCustom*>(l.get())->m_name == eventName) {
                l->m_removed = true;
                m_needsPurge = true;
            }
        }
    }
    if (m_depth == 0) {
        finishDispatch();
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* list : {&m_listeners, &m_pending}) {
        for (auto& l : *list) {
            l->m_removed = true;
        }
    }
    m_needsPurge = true;
    if (m_depth == 0) {
        finishDispatch();
    }
}

size_t EventDispatcher::getListenerCount() const {
    size_t n = 0;
    for (const auto* list : {&m_listeners, &m_pending}) {
        for (const auto& l : *list) {
            n += !l->m_removed;
        }
    }
    return n;
}

bool EventDispatcher::callable(const EventListener* l) {
    return !l->m_removed && l->m_enabled && (!l->m_node || l->m_node->isRunning());
}

void EventDispatcher::finishDispatch() {
    if (m_depth > 0) {
        return;
    }
    if (m_needsPurge) {
        auto drop = [](const RefPtr<EventListener>& l) {
            if (l->m_removed) {
                l->m_attached = false;
                l->m_node = nullptr;
                return true;
            }
            return false;
        };
        std::erase_if(m_listeners, drop);
        std::erase_if(m_pending, drop);
        m_needsPurge = false;
    }
    if (!m_pending.empty()) {
        for (auto& l : m_pending) {
            m_listeners.push_back(std::move(l));
        }
        m_pending.clear();
    }
}

void EventDispatcher::assignDrawOrder(Node* node) {
    // The order the renderer draws in: children below 0 first, then the node, then the rest.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        assignDrawOrder(children[i].get());
    }
    node->m_eventOrder = ++m_walkCounter;
    for (; i < children.size(); ++i) {
        assignDrawOrder(children[i].get());
    }
}

void EventDispatcher::collect(EventListener::Type type, std::string_view name,
                              std::vector<EventListener*>& out) {
    out.clear();
    bool anyNode = false;
    for (const auto& l : m_listeners) {
        if (l->m_type != type || !callable(l.get())) {
            continue;
        }
        if (type == EventListener::Type::Custom &&
            static_cast<const EventListenerCustom*>(l.get())->m_name != name) {
            continue;
        }
        out.push_back(l.get());
        anyNode = anyNode || l->m_node;
    }
    if (anyNode) {
        m_roots.clear();
        for (EventListener* l : out) {
            if (!l->m_node) {
                continue;
            }
            Node* root = l->m_node;
            while (root->getParent()) {
                root = root->getParent();
            }
            if (std::find(m_roots.begin(), m_roots.end(), root) == m_roots.end()) {
                m_roots.push_back(root);
                assignDrawOrder(root);
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const EventListener* a, const EventListener* b) {
        int ga = group(a), gb = group(b);
        if (ga != gb) {
            return ga < gb;
        }
        if (ga == 1 && a->m_node->m_eventOrder != b->m_node->m_eventOrder) {
            return a->m_node->m_eventOrder > b->m_node->m_eventOrder;
        }
        if (ga != 1 && a->m_fixedPriority != b->m_fixedPriority) {
            return a->m_fixedPriority < b->m_fixedPriority;
        }
        return a->m_order < b->m_order;
    });
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [touchId](const Touch& t) { return t.getId() == touchId; });
    if (phase == TouchPhase::Began) {
        if (it != m_touches.end()) {
            // A second down for a finger that is down: finish the old sequence first.
            dispatchTouch(TouchPhase::Cancelled, touchId, it->getLocation());
        }
        m_touches.emplace_back(touchId, location);
    } else if (it == m_touches.end()) {
        return;
    } else {
        it->moveTo(location);
    }
    it = std::find_if(m_touches.begin(), m_touches.end(),
                      [touchId](const Touch& t) { return t.getId() == touchId; });
    // A copy: listeners may start other touches, which may move the list.
    const Touch touch = *it;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        m_touches.erase(it);
    }

    if (m_scratch.size() <= static_cast<size_t>(m_depth)) {
        m_scratch.emplace_back();
    }
    std::vector<EventListener*>& order = m_scratch[static_cast<size_t>(m_depth)];
    collect(EventListener::Type::TouchOneByOne, {}, order);
    ++m_depth;
    for (EventListener* base : order) {
        if (!callable(base)) {
            continue;
        }
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        RefPtr<EventListener> keepListener(l);
        RefPtr<Node> keepNode(l->m_node);
        if (phase == TouchPhase::Began) {
            bool claimed = l->onTouchBegan && l->onTouchBegan(touch);
            if (claimed) {
                if (!l->m_removed) {
                    l->m_claimed.push_back(touchId);
                }
                if (l->m_swallow) {
                    break;
                }
            }
            continue;
        }
        if (!l->hasClaimed(touchId)) {
            continue;
        }
        if (phase == TouchPhase::Moved) {
            if (l->onTouchMoved) {
                l->onTouchMoved(touch);
            }
        } else {
            std::erase(l->m_claimed, touchId);
            auto& cb = phase == TouchPhase::Ended ? l->onTouchEnded : l->onTouchCancelled;
            if (cb) {
                cb(touch);
            }
        }
        if (l->m_swallow) {
            break;
        }
    }
    --m_depth;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Claims of listeners that were paused or disabled meanwhile end with the touch too.
        for (const auto& l : m_listeners) {
            if (l->m_type == EventListener::Type::TouchOneByOne) {
                std::erase(static_cast<EventListenerTouchOneByOne*>(l.get())->m_claimed, touchId);
            }
        }
    }
    finishDispatch();
}

void EventDispatcher::cancelAllTouches() {
    while (!m_touches.empty()) {
        Touch t = m_touches.front();
        dispatchTouch(TouchPhase::Cancelled, t.getId(), t.getLocation());
    }
}

void EventDispatcher::dispatchCustomEvent(std::string_view eventName, void* userData) {
    if (m_scratch.size() <= static_cast<size_t>(m_depth)) {
        m_scratch.emplace_back();
    }
    std::vector<EventListener*>& order = m_scratch[static_cast<size_t>(m_depth)];
    collect(EventListener::Type::Custom, eventName, order);
    ++m_depth;
    EventCustom event(eventName, userData);
    for (EventListener* base : order) {
        if (!callable(base)) {
            continue;
        }
        auto* l = static_cast<EventListenerCustom*>(base);
        RefPtr<EventListener> keepListener(l);
        RefPtr<Node> keepNode(l->m_node);
        if (l->m_callback) {
            l->m_callback(event);
        }
    }
    --m_depth;
    finishDispatch();
}

void EventDispatcher::dispatchKey(std::string_view key, bool down) {
    if (m_scratch.size() <= static_cast<size_t>(m_depth)) {
        m_scratch.emplace_back();
    }
    std::vector<EventListener*>& order = m_scratch[static_cast<size_t>(m_depth)];
    collect(EventListener::Type::Keyboard, {}, order);
    ++m_depth;
    // A key posted from inside a listener stops on its own.
    bool outerStopped = std::exchange(m_keyStopped, false);
    for (EventListener* base : order) {
        if (!callable(base)) {
            continue;
        }
        auto* l = static_cast<EventListenerKeyboard*>(base);
        RefPtr<EventListener> keepListener(l);
        RefPtr<Node> keepNode(l->m_node);
        auto& cb = down ? l->onKeyPressed : l->onKeyReleased;
        if (cb) {
            cb(key);
        }
        if (m_keyStopped) {
            break;
        }
    }
    m_keyStopped = outerStopped;
    --m_depth;
    finishDispatch();
}

}  // namespace ld
