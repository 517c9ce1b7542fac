#include "ui/OpenWindows.h"

#include <algorithm>
#include <charconv>

#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Menu.h"
#include "ui/CustomWindow.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"

namespace {

// The renderer's order, which is also the order touches are offered in, reversed.
void drawOrder(const ld::Node* node, std::vector<const ld::Node*>& out) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        drawOrder(children[i].get(), out);
    }
    out.push_back(node);
    for (; i < children.size(); ++i) {
        drawOrder(children[i].get(), out);
    }
}

bool shown(const ld::Node* node) {
    for (const ld::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node->isRunning();
}

bool isAncestor(const ld::Node* maybe, const ld::Node* node) {
    for (const ld::Node* n = node; n; n = n->getParent()) {
        if (n == maybe) {
            return true;
        }
    }
    return false;
}

bool takesTouches(const ld::Node* node) {
    if (!shown(node)) {
        return false;
    }
    if (const auto* b = dynamic_cast<const ld::Button*>(node)) {
        return b->isEnabled() && b->isTouchEnabled();
    }
    if (const auto* item = dynamic_cast<const ld::MenuItem*>(node)) {
        const auto* menu = dynamic_cast<const ld::Menu*>(item->getParent());
        // A menu takes one finger at a time.
        return item->isEnabled() && menu && menu->isEnabled() && !menu->getSelectedItem();
    }
    return false;
}

ld::Rect windowWorldRect(const ld::Node* node) {
    ld::Size s = node->getContentSize();
    ld::Vec2 corners[] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    ld::Vec2 lo = node->convertToWorldSpace(corners[0]);
    ld::Vec2 hi = lo;
    for (ld::Vec2 c : corners) {
        ld::Vec2 p = node->convertToWorldSpace(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool insideWindow(const ld::Node* node) {
    for (const ld::Node* n = node; n; n = n->getParent()) {
        if (dynamic_cast<const CustomWindow*>(n)) {
            return true;
        }
    }
    return false;
}

// A window layer or a window drawn after position `from` claims every touch that reaches it.
bool blockedAbove(const std::vector<const ld::Node*>& order, size_t from, const ld::Node* node) {
    for (size_t j = from + 1; j < order.size(); ++j) {
        const auto* layer = dynamic_cast<const UIBaseLayer*>(order[j]);
        if (layer && layer->eventListening && shown(layer) && !isAncestor(layer, node)) {
            return true;
        }
        const auto* window = dynamic_cast<const CustomWindow*>(order[j]);
        if (window && shown(window) && !isAncestor(window, node)) {
            return true;
        }
    }
    return false;
}

std::optional<int> asNumber(std::string_view s) {
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return n;
}

WindowLayer layerOf(const CustomWindow* window) {
    const ld::Node* parent = window->getParent();
    if (parent && parent == UIManager::normalLayer) {
        return WindowLayer::Normal;
    }
    if (parent && parent == UIManager::secondLayer) {
        return WindowLayer::Second;
    }
    return WindowLayer::Other;
}

// Every node under root (the running scene when null) in the order they are drawn.
std::vector<const ld::Node*> drawnUnder(const ld::Node* root) {
    std::vector<const ld::Node*> order;
    if (!root) {
        root = ld::Director::getInstance()->getRunningScene();
    }
    if (root) {
        drawOrder(root, order);
    }
    return order;
}

}  // namespace

const char* windowLayerName(WindowLayer layer) {
    switch (layer) {
        case WindowLayer::Normal:
            return "normal";
        case WindowLayer::Second:
            return "second";
        case WindowLayer::Other:
            break;
    }
    return "other";
}

std::vector<OpenWindow> listOpenWindows(const ld::Node* root) {
    std::vector<OpenWindow> windows;
    std::vector<const ld::Node*> order = drawnUnder(root);
    for (size_t i = 0; i < order.size(); ++i) {
        const auto* window = dynamic_cast<const CustomWindow*>(order[i]);
        if (!window || !shown(window)) {
            continue;
        }
        // A window layer drawn above claims every touch its own windows leave.
        bool blocked = blockedAbove(order, i, window);
        OpenWindow open;
        open.window = const_cast<CustomWindow*>(window);
        open.id = window->getWinId();
        open.layer = layerOf(window);
        open.name = window->getName();
        std::vector<const ld::Node*> inside;
        drawOrder(window, inside);
        for (const ld::Node* n : inside) {
            if (!blocked && n != window && takesTouches(n)) {
                open.buttons.push_back(
                    {n->getTag(), n->getName(), windowWorldRect(n), const_cast<ld::Node*>(n)});
            }
        }
        windows.push_back(std::move(open));
    }
    return windows;
}

std::vector<OpenButton> listSceneButtons(const ld::Node* root) {
    std::vector<OpenButton> buttons;
    std::vector<const ld::Node*> order = drawnUnder(root);
    for (size_t i = 0; i < order.size(); ++i) {
        const ld::Node* n = order[i];
        ld::Rect rect;
        if (const auto* area = dynamic_cast<const TouchArea*>(n)) {
            if (!shown(n)) {
                continue;
            }
            rect = area->getTouchArea();
            if (rect.size.width <= 0 || rect.size.height <= 0) {
                continue;
            }
        } else if (takesTouches(n)) {
            rect = windowWorldRect(n);
        } else {
            continue;
        }
        if (insideWindow(n) || blockedAbove(order, i, n)) {
            continue;
        }
        buttons.push_back({n->getTag(), n->getName(), rect, const_cast<ld::Node*>(n)});
    }
    return buttons;
}

std::optional<OpenButton> findOpenButton(std::string_view window, std::string_view button) {
    std::vector<OpenButton> candidates;
    if (window == "scene") {
        candidates = listSceneButtons();
    } else {
        std::optional<int> id = asNumber(window);
        for (OpenWindow& w : listOpenWindows()) {
            bool match = id ? (*id > 0 && w.id == *id) : w.name == window;
            if (match) {
                candidates.insert(candidates.end(), w.buttons.begin(), w.buttons.end());
            }
        }
    }
    std::optional<int> tag = asNumber(button);
    for (auto b = candidates.rbegin(); b != candidates.rend(); ++b) {
        bool match = tag ? (*tag != ld::Node::kInvalidTag && b->tag == *tag) : b->name == button;
        if (match) {
            return *b;
        }
    }
    return std::nullopt;
}

bool pressWindowButton(std::span<const std::string_view> names) {
    std::vector<OpenWindow> windows = listOpenWindows();
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        if (w->buttons.empty()) {
            continue;
        }
        for (std::string_view name : names) {
            for (auto b = w->buttons.rbegin(); b != w->buttons.rend(); ++b) {
                if (b->name != name) {
                    continue;
                }
                // A finger of its own, so that it meets no touch that is down.
                constexpr int kKeyFinger = 0x4b4559;
                ld::Vec2 at(b->rect.origin.x + b->rect.size.width / 2,
                            b->rect.origin.y + b->rect.size.height / 2);
                ld::EventDispatcher* events = ld::Director::getInstance()->getEventDispatcher();
                events->dispatchTouch(ld::TouchPhase::Began, kKeyFinger, at);
                events->dispatchTouch(ld::TouchPhase::Ended, kKeyFinger, at);
                return true;
            }
        }
        return false;
    }
    return false;
}
