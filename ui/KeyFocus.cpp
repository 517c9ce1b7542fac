#include "ui/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/sprite/Texture.h"
#include "ui/CustomWindow.h"
#include "ui/MenuKeys.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"
#include "ui/WindowKeyFocus.h"

namespace {

constexpr float kFrameMargin = 5;

ld::Rect worldRect(const ld::Node* node) {
    ld::Size s = node->getContentSize();
    ld::Vec2 a = node->convertToWorldSpace({0, 0});
    ld::Vec2 b = node->convertToWorldSpace({s.width, s.height});
    float x0 = std::min(a.x, b.x);
    float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

ld::Vec2 centre(const ld::Node* node) {
    ld::Rect r = worldRect(node);
    return {r.minX() + r.size.width / 2, r.minY() + r.size.height / 2};
}

bool shownUpToTheTop(const ld::Node* node) {
    for (const ld::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node->isRunning();
}

void collect(ld::Node* node, std::vector<ld::Button*>& out) {
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        if (auto* b = dynamic_cast<ld::Button*>(child.get())) {
            if (b->isEnabled() && b->isTouchEnabled()) {
                out.push_back(b);
            }
            continue;
        }
        collect(child.get(), out);
    }
}

CustomWindow* lastShownWindow(UIBaseLayer* layer) {
    if (!layer) {
        return nullptr;
    }
    const auto& children = layer->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* w = dynamic_cast<CustomWindow*>(it->get()); w && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// A gold ring edged dark on both sides, so it reads on the red screens and on the cream
// panels alike.
ld::RefPtr<ld::Texture> frameTexture() {
    constexpr int kSize = 24;
    return ld::Texture::createPainted(
        kSize, kSize,
        [](int x, int y) -> ld::Color4B {
            int edge = std::min(std::min(x, y), std::min(kSize - 1 - x, kSize - 1 - y));
            if (edge == 0 || edge == 5) {
                return {70, 30, 0, 255};
            }
            if (edge < 5) {
                return {255, 214, 64, 255};
            }
            return {0, 0, 0, 0};
        },
        "KeyFocus frame");
}

}  // namespace

ld::RefPtr<KeyFocus> KeyFocus::create(ld::Node* screen) {
    ld::RefPtr<KeyFocus> focus(new KeyFocus());
    return focus->initFocus(screen) ? focus : nullptr;
}

bool KeyFocus::initFocus(ld::Node* screen) {
    if (!init() || !screen) {
        return false;
    }
    setName("KeyFocus");
    m_screen = screen;
    m_frame = ld::Scale9Sprite::createWithTexture(frameTexture(), {}, {7, 7, 10, 10});
    if (!m_frame) {
        return false;
    }
    m_frame->setAnchorPoint({0, 0});
    m_frame->setVisible(false);
    addChild(m_frame.get());
    scheduleUpdate();
    return true;
}

void KeyFocus::onEnter() {
    Node::onEnter();
    if (m_keys && m_keys->isRegistered()) {
        return;
    }
    m_keys = ld::EventListenerKeyboard::create();
    m_keys->onKeyPressed = [this](std::string_view k) { handleKey(k, true); };
    m_keys->onKeyReleased = [this](std::string_view k) { handleKey(k, false); };
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_keys.get(), this);
}

CustomWindow* KeyFocus::topWindow() {
    if (CustomWindow* w = lastShownWindow(UIManager::secondLayer)) {
        return w;
    }
    return lastShownWindow(UIManager::normalLayer);
}

ld::Node* KeyFocus::scope() const {
    if (CustomWindow* w = topWindow()) {
        return w;
    }
    return m_screen.get();
}

std::vector<ld::Button*> KeyFocus::buttonsUnder(ld::Node* root) {
    std::vector<ld::Button*> found;
    if (!root || !shownUpToTheTop(root)) {
        return found;
    }
    collect(root, found);
    // Rows from the top: a button whose centre lies within the first one's height shares
    // its row.
    std::stable_sort(found.begin(), found.end(), [](ld::Button* a, ld::Button* b) {
        return worldRect(a).maxY() > worldRect(b).maxY();
    });
    std::vector<ld::Button*> ordered;
    for (size_t i = 0; i < found.size();) {
        ld::Rect first = worldRect(found[i]);
        size_t end = i + 1;
        while (end < found.size()) {
            float cy = centre(found[end]).y;
            if (cy < first.minY() || cy > first.maxY()) {
                break;
            }
            ++end;
        }
        std::stable_sort(found.begin() + static_cast<long>(i),
                         found.begin() + static_cast<long>(end),
                         [](ld::Button* a, ld::Button* b) { return centre(a).x < centre(b).x; });
        ordered.insert(ordered.end(), found.begin() + static_cast<long>(i),
                       found.begin() + static_cast<long>(end));
        i = end;
    }
    return ordered;
}

std::vector<ld::Button*> KeyFocus::buttons() const {
    return buttonsUnder(scope());
}

ld::Button* KeyFocus::findButton(ld::Node* root, std::string_view name) {
    for (ld::Button* b : buttonsUnder(root)) {
        if (b->getName() == name) {
            return b;
        }
    }
    return nullptr;
}

void KeyFocus::tap(ld::Button* button) {
    if (!button) {
        return;
    }
    ld::RefPtr<ld::Button> keep(button);
    ld::Vec2 at = centre(button);
    ld::EventDispatcher* events = ld::Director::getInstance()->getEventDispatcher();
    events->dispatchTouch(ld::TouchPhase::Began, kKeyTouchId, at);
    events->dispatchTouch(ld::TouchPhase::Ended, kKeyTouchId, at);
}

bool KeyFocus::focus(ld::Button* button) {
    std::vector<ld::Button*> reach = buttons();
    if (std::find(reach.begin(), reach.end(), button) == reach.end()) {
        return false;
    }
    m_scope = scope();
    m_focused = button;
    m_active = true;
    placeFrame();
    return true;
}

bool KeyFocus::isFrameShown() const {
    return m_frame->isVisible();
}

bool KeyFocus::handleKey(std::string_view key, bool down) {
    key = menuKey(key);
    if (WindowKeyFocus::ownsKeys(topWindow())) {
        return false;
    }
    if (key == "left_shift" || key == "right_shift") {
        m_shift = down;
        return true;
    }
    if (!down) {
        return key == "tab" || key == "enter" || key == "left" || key == "right" || key == "up" ||
               key == "down";
    }
    follow();
    bool firstUse = !m_active || !m_focused;
    if (key == "tab") {
        m_active = true;
        step(firstUse ? 0 : (m_shift ? -1 : 1));
    } else if (key == "left" || key == "right" || key == "up" || key == "down") {
        m_active = true;
        if (firstUse) {
            step(0);
        } else {
            float dx = key == "left" ? -1.f : key == "right" ? 1.f : 0.f;
            float dy = key == "down" ? -1.f : key == "up" ? 1.f : 0.f;
            moveToward(dx, dy);
        }
    } else if (key == "enter") {
        if (firstUse) {
            // The first Enter only shows where the focus is, so it never presses blindly.
            m_active = true;
            step(0);
        } else {
            placeFrame();
            tap(m_focused.get());
        }
    } else {
        return false;
    }
    placeFrame();
    return true;
}

void KeyFocus::step(int delta) {
    std::vector<ld::Button*> reach = buttons();
    m_scope = scope();
    if (reach.empty()) {
        m_focused = nullptr;
        return;
    }
    auto it = std::find(reach.begin(), reach.end(), m_focused.get());
    if (it == reach.end() || delta == 0) {
        m_focused = reach.front();
        // A question whose first button is the one that cannot be undone starts elsewhere.
        if (const auto* window = dynamic_cast<const CustomWindow*>(m_scope.get())) {
            for (ld::Button* b : reach) {
                if (!window->getFocusStart().empty() && b->getName() == window->getFocusStart()) {
                    m_focused = b;
                }
            }
        }
        return;
    }
    auto n = static_cast<long>(reach.size());
    long at = ((it - reach.begin()) + delta % n + n) % n;
    m_focused = reach[static_cast<size_t>(at)];
}

void KeyFocus::moveToward(float dx, float dy) {
    ld::Vec2 from = centre(m_focused.get());
    ld::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (ld::Button* b : buttons()) {
        if (b == m_focused.get()) {
            continue;
        }
        ld::Vec2 c = centre(b);
        float vx = c.x - from.x;
        float vy = c.y - from.y;
        float along = vx * dx + vy * dy;
        if (along < 1) {
            continue;
        }
        // Straight ahead beats a closer button off to the side.
        float score = along + 2 * std::fabs(vx * dy - vy * dx);
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) {
        m_focused = best;
    }
}

void KeyFocus::follow() {
    ld::Node* now = scope();
    if (now != m_scope.get()) {
        // Another window came up or went: the focus starts again inside what is on top.
        m_scope = now;
        m_focused = nullptr;
        if (m_active) {
            step(0);
        }
        return;
    }
    if (!m_focused) {
        return;
    }
    std::vector<ld::Button*> reach = buttons();
    if (std::find(reach.begin(), reach.end(), m_focused.get()) != reach.end()) {
        return;
    }
    // The focused button went away (hidden, disabled): take the one nearest to it.
    ld::Vec2 was = centre(m_focused.get());
    ld::Button* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (ld::Button* b : reach) {
        ld::Vec2 c = centre(b);
        float d = std::hypot(c.x - was.x, c.y - was.y);
        if (d < best) {
            best = d;
            nearest = b;
        }
    }
    m_focused = nearest;
}

void KeyFocus::placeFrame() {
    if (!m_active || !m_focused) {
        m_frame->setVisible(false);
        return;
    }
    ld::Rect r = worldRect(m_focused.get());
    // Around the button, but never past the screen's edge, where it would be cut.
    const ld::Vec2 lo = ld::Director::getInstance()->getVisibleOrigin();
    const ld::Size size = ld::Director::getInstance()->getVisibleSize();
    float x0 = std::max(lo.x, r.minX() - kFrameMargin);
    float y0 = std::max(lo.y, r.minY() - kFrameMargin);
    float x1 = std::min(lo.x + size.width, r.maxX() + kFrameMargin);
    float y1 = std::min(lo.y + size.height, r.maxY() + kFrameMargin);
    m_frame->setPosition(convertToNodeSpace({x0, y0}));
    m_frame->setContentSize({std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)});
    m_frame->setVisible(true);
}

void KeyFocus::update(float dt) {
    (void)dt;
    follow();
    placeFrame();
}
