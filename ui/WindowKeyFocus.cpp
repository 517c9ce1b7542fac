#include "ui/WindowKeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "ui/MenuKeys.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"

namespace {

constexpr float kLine = 3;
constexpr float kMargin = 3;
constexpr ld::Color4B kFrameColour{255, 214, 64, 255};

// One key press is for one window: the first focus on top takes it. The gate runs before
// every listener bound to a node and opens the next press to whoever is on top.
bool g_keyTaken = false;
ld::RefPtr<ld::EventListenerKeyboard>& gate() {
    static ld::RefPtr<ld::EventListenerKeyboard> listener;
    return listener;
}
void ensureGate() {
    ld::RefPtr<ld::EventListenerKeyboard>& g = gate();
    if (g && g->isRegistered()) {
        return;
    }
    g = ld::EventListenerKeyboard::create();
    g->onKeyPressed = [](std::string_view) { g_keyTaken = false; };
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(g.get(),
                                                                                         -1000);
}

const ld::Node* topChild(const ld::Node* layer) {
    const auto& children = layer->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->isVisible()) {
            return it->get();
        }
    }
    return nullptr;
}

}  // namespace

ld::RefPtr<WindowKeyFocus> WindowKeyFocus::create() {
    ld::RefPtr<WindowKeyFocus> focus(new WindowKeyFocus());
    return focus->init() ? focus : nullptr;
}

void WindowKeyFocus::clear() {
    m_targets.clear();
    m_focused = -1;
    if (m_frame) {
        m_frame->setVisible(false);
    }
}

void WindowKeyFocus::add(ld::Node* target, std::function<void()> press) {
    if (target) {
        m_targets.push_back({ld::RefPtr<ld::Node>(target), std::move(press)});
    }
}

void WindowKeyFocus::focus(ld::Node* target) {
    for (size_t i = 0; i < m_targets.size(); ++i) {
        if (m_targets[i].node.get() == target) {
            m_focused = static_cast<int>(i);
            showFrame();
            return;
        }
    }
}

ld::Node* WindowKeyFocus::getFocused() const {
    return m_focused >= 0 ? m_targets[static_cast<size_t>(m_focused)].node.get() : nullptr;
}

bool WindowKeyFocus::isFrameShown() const {
    return m_frame && m_frame->isVisible();
}

ld::Rect WindowKeyFocus::rectOf(const ld::Node* node) const {
    ld::Size s = node->getContentSize();
    ld::Vec2 a = convertToNodeSpace(node->convertToWorldSpace({0, 0}));
    ld::Vec2 b = convertToNodeSpace(node->convertToWorldSpace({s.width, s.height}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool WindowKeyFocus::move(Direction direction) {
    if (m_targets.empty()) {
        return false;
    }
    m_revealed = true;
    if (m_focused < 0) {
        m_focused = 0;
        showFrame();
        return true;
    }
    ld::Rect from = rectOf(getFocused());
    ld::Vec2 c{from.minX() + from.size.width / 2, from.minY() + from.size.height / 2};
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < m_targets.size(); ++i) {
        if (static_cast<int>(i) == m_focused || !m_targets[i].node->isVisible()) {
            continue;
        }
        ld::Rect r = rectOf(m_targets[i].node.get());
        float dx = r.minX() + r.size.width / 2 - c.x;
        float dy = r.minY() + r.size.height / 2 - c.y;
        float along = direction == Direction::Left    ? -dx
                      : direction == Direction::Right ? dx
                      : direction == Direction::Up    ? dy
                                                      : -dy;
        float across = direction == Direction::Left || direction == Direction::Right ? dy : dx;
        if (along <= 0) {
            continue;
        }
        // Straight ahead beats the same distance off to the side.
        float score = along + 2 * std::abs(across);
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    if (best < 0) {
        showFrame();
        return false;
    }
    m_focused = best;
    showFrame();
    return true;
}

bool WindowKeyFocus::press() {
    if (m_focused < 0) {
        return false;
    }
    // The press may close the window and this focus with it.
    ld::RefPtr<WindowKeyFocus> keep(this);
    std::function<void()> action = m_targets[static_cast<size_t>(m_focused)].press;
    if (action) {
        action();
    }
    return true;
}

void WindowKeyFocus::showFrame() {
    if (!m_revealed) {
        return;
    }
    if (!m_frame) {
        m_frame = ld::Node::create();
        for (int i = 0; i < 4; ++i) {
            m_frame->addChild(ld::LayerColor::create(kFrameColour).get());
        }
        addChild(m_frame.get());
    }
    ld::Node* target = getFocused();
    if (!target) {
        m_frame->setVisible(false);
        return;
    }
    ld::Rect r = rectOf(target);
    float x0 = r.minX() - kMargin - kLine;
    float y0 = r.minY() - kMargin - kLine;
    float w = r.size.width + 2 * (kMargin + kLine);
    float h = r.size.height + 2 * (kMargin + kLine);
    const auto& strips = m_frame->getChildren();
    const ld::Rect parts[4] = {{x0, y0, w, kLine},
                               {x0, y0 + h - kLine, w, kLine},
                               {x0, y0, kLine, h},
                               {x0 + w - kLine, y0, kLine, h}};
    for (int i = 0; i < 4; ++i) {
        strips[static_cast<size_t>(i)]->setPosition(parts[i].origin);
        strips[static_cast<size_t>(i)]->setContentSize(parts[i].size);
    }
    m_frame->setVisible(true);
}

void WindowKeyFocus::keyPressed(std::string_view key) {
    key = menuKey(key);
    if (g_keyTaken || !isTopWindow(getParent())) {
        return;
    }
    g_keyTaken = true;
    // The window on top owns the key: the screen below must not act on it as well (an Escape
    // that closes this window is not also the screen's Escape).
    ld::Director::getInstance()->getEventDispatcher()->stopPropagation();
    ld::RefPtr<WindowKeyFocus> keep(this);
    if (std::optional<Direction> d = arrow(key)) {
        if (!move(*d) && onEdge) {
            onEdge(*d);
        }
    } else if (key == "enter") {
        m_revealed = true;
        showFrame();
        press();
    } else if (onKey) {
        onKey(key);
    }
}

std::optional<WindowKeyFocus::Direction> WindowKeyFocus::arrow(std::string_view key) {
    if (key == "left") {
        return Direction::Left;
    }
    if (key == "right") {
        return Direction::Right;
    }
    if (key == "up") {
        return Direction::Up;
    }
    if (key == "down") {
        return Direction::Down;
    }
    return std::nullopt;
}

bool WindowKeyFocus::isTopWindow(const ld::Node* window) {
    if (!window || !window->isRunning() || !window->isVisible()) {
        return false;
    }
    const ld::Node* parent = window->getParent();
    const UIBaseLayer* second = UIManager::secondLayer;
    if (second && parent == second) {
        return topChild(second) == window;
    }
    if (second && topChild(second)) {
        return false;
    }
    if (UIManager::normalLayer && parent == UIManager::normalLayer) {
        return topChild(UIManager::normalLayer) == window;
    }
    return true;
}

bool WindowKeyFocus::ownsKeys(const ld::Node* window) {
    if (!window) {
        return false;
    }
    for (const auto& child : window->getChildren()) {
        if (dynamic_cast<const WindowKeyFocus*>(child.get())) {
            return true;
        }
    }
    return false;
}

void WindowKeyFocus::onEnter() {
    Node::onEnter();
    ensureGate();
    if (m_listener && m_listener->isRegistered()) {
        return;
    }
    m_listener = ld::EventListenerKeyboard::create();
    m_listener->onKeyPressed = [this](std::string_view key) { keyPressed(key); };
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_listener.get(), this);
}
