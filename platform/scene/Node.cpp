#include "platform/scene/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/action/ActionManager.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"

namespace ld {
namespace {

uint64_t g_nextArrival = 1;

bool drawsBefore(const RefPtr<Node>& a, const RefPtr<Node>& b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    }
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

}  // namespace

RefPtr<Node> Node::create() {
    RefPtr<Node> n(new Node);
    return n->init() ? n : nullptr;
}

Node::~Node() {
    for (auto& c : m_children) {
        c->m_parent = nullptr;
    }
    if (m_links) {
        Director* d = Director::getInstance();
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getActionManager()->removeAllActionsFromTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

uint8_t Node::getDisplayedOpacity() const {
    int o = m_opacity;
    for (const Node* p = m_parent; p; p = p->m_parent) {
        o = o * p->m_opacity / 255;
    }
    return static_cast<uint8_t>(o);
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child || child->m_parent || child == this) {
        return;
    }
    insertChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child->m_parent || child == this) {
        return;
    }
    child->m_tag = tag;
    insertChild(child, zOrder);
}

void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    child->m_arrival = g_nextArrival++;
    child->m_parent = this;
    RefPtr<Node> held(child);
    auto at = std::upper_bound(m_children.begin(), m_children.end(), held, drawsBefore);
    m_children.insert(at, held);
    if (m_running) {
        child->onEnter();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == m_children.end()) {
        return;
    }
    // Keep the child alive until its exit and clean-up hooks have run.
    RefPtr<Node> held = *it;
    m_children.erase(it);
    if (held->m_running) {
        held->onExit();
    }
    if (cleanup) {
        held->cleanup();
    }
    held->m_parent = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) {
        removeChild(c, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty()) {
        removeChild(m_children.back().get(), cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) {
        m_parent->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : m_children) {
        if (c->m_tag == tag) {
            return c.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : m_children) {
        if (c->m_name == name) {
            return c.get();
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (!m_parent) {
        m_zOrder = z;
        return;
    }
    Node* parent = m_parent;
    auto& siblings = parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const RefPtr<Node>& c) { return c.get() == this; });
    RefPtr<Node> held = *it;
    siblings.erase(it);
    m_zOrder = z;
    m_arrival = g_nextArrival++;
    siblings.insert(std::upper_bound(siblings.begin(), siblings.end(), held, drawsBefore), held);
}

AffineTransform Node::getNodeToParentTransform() const {
    float radians = -m_rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    Vec2 ap = getAnchorPointInPoints();
    AffineTransform t;
    t.a = cs * m_scaleX;
    t.b = sn * m_scaleX;
    t.c = -sn * m_scaleY;
    t.d = cs * m_scaleY;
    // Translate so that the anchor point lands on the position.
    t.tx = m_position.x - (t.a * ap.x + t.c * ap.y);
    t.ty = m_position.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 p) const {
    return getNodeToWorldTransform().apply(p);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

namespace {

Rect boundsUnder(const AffineTransform& t, Size size) {
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                       t.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

Rect Node::getBoundingBox() const {
    return boundsUnder(getNodeToParentTransform(), m_contentSize);
}

Rect Node::getWorldBoundingBox() const {
    return boundsUnder(getNodeToWorldTransform(), m_contentSize);
}

namespace {

// Calls fn on each child of a snapshot of children: a child's onEnter or onExit may add or
// remove siblings. A few children (most nodes have none or one or two) are copied on the
// stack, so a node coming and going allocates nothing.
template <class Fn>
void forEachOfSnapshot(const std::vector<RefPtr<Node>>& children, Fn&& fn) {
    constexpr size_t kOnStack = 8;
    if (children.size() <= kOnStack) {
        std::array<RefPtr<Node>, kOnStack> snapshot;
        std::copy(children.begin(), children.end(), snapshot.begin());
        for (size_t i = 0; i < children.size() && i < kOnStack; ++i) {
            fn(snapshot[i].get());
        }
        return;
    }
    std::vector<RefPtr<Node>> snapshot = children;
    for (auto& c : snapshot) {
        fn(c.get());
    }
}

}  // namespace

void Node::onEnter() {
    m_running = true;
    forEachOfSnapshot(m_children, [this](Node* c) {
        if (c->m_parent == this && !c->m_running) {
            c->onEnter();
        }
    });
}

void Node::onExit() {
    forEachOfSnapshot(m_children, [this](Node* c) {
        if (c->m_parent == this && c->m_running) {
            c->onExit();
        }
    });
    m_running = false;
}

void Node::cleanup() {
    if (m_links) {
        Director* d = Director::getInstance();
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getActionManager()->removeAllActionsFromTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
        m_links = 0;
    }
    for (auto& c : m_children) {
        c->cleanup();
    }
}

void Node::scheduleUpdateWithPriority(int priority) {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, std::string key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval,
                                                      std::move(key));
}

void Node::schedule(std::function<void(float)> callback, float interval, uint32_t repeat,
                    float delay, std::string key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, repeat,
                                                      delay, std::move(key));
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, std::string key) {
    Director::getInstance()->getScheduler()->scheduleOnce(std::move(callback), this, delay,
                                                          std::move(key));
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

Action* Node::runAction(Action* action) {
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

}  // namespace ld
