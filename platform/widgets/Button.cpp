/*
 * Shows one of up to three picture nodes and turns touches into callbacks. Pictures come from
 * files or from sprite frames, and loading one kind clears the other. A change of pictures, size
 * or nine-slice mode goes through rebuildRenderers, which ends in updateState, where the visible
 * picture and the zoom are chosen. Touch handlers set the highlight, refresh through updateState
 * and then call the callback, so the callback sees the new state.
 */
#include "platform/widgets/Button.h"

#include "platform/event/EventDispatcher.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Director.h"
#include "platform/sprite/TextureCache.h"

namespace ld {

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Button> Button::create() {
    RefPtr<Button> b(new Button);
    return b->init() ? b : nullptr;
}

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled) {
    RefPtr<Button> b = create();
    return b && b->loadTextures(normal, pressed, disabled) ? b : nullptr;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    // Tested before anything is stored, so a failure changes nothing. Just the normal picture is
    // tested; a pressed or disabled one that can't be made is skipped in rebuildRenderers.
    if (!TextureCache::getInstance().addImage(normal)) {
        return false;
    }
    m_files[0] = normal;
    m_files[1] = pressed;
    m_files[2] = disabled;
    // Frames win over file names in rebuildRenderers, so old ones left here would hide the new
    // files.
    for (RefPtr<SpriteFrame>& f : m_frames) {
        f = nullptr;
    }
    rebuildRenderers();
    return true;
}

bool Button::loadTextureFrames(RefPtr<SpriteFrame> normal, RefPtr<SpriteFrame> pressed,
                               RefPtr<SpriteFrame> disabled) {
    if (!normal) {
        return false;
    }
    m_frames[0] = std::move(normal);
    m_frames[1] = std::move(pressed);
    m_frames[2] = std::move(disabled);
    for (std::string& f : m_files) {
        f.clear();
    }
    rebuildRenderers();
    return true;
}

void Button::setScale9Enabled(bool enabled) {
    if (enabled != m_scale9) {
        m_scale9 = enabled;
        rebuildRenderers();
    }
}

// Existing nine-slice nodes are updated in place without a rebuild. Plain sprites fail the cast
// and are passed over; the stored insets apply when nine-slice mode is next turned on.
void Button::setCapInsets(Rect insets) {
    m_insets = insets;
    for (Node* n : {m_normal.get(), m_pressed.get(), m_disabled.get()}) {
        if (auto* s9 = dynamic_cast<Scale9Sprite*>(n)) {
            s9->setCapInsets(insets);
        }
    }
}

void Button::setContentSize(Size size) {
    // Stored first because the rebuild prefers it to the picture's own size. One side above 0 is
    // enough: {200, 0} is used as it stands, while {0, 0} brings back the natural size.
    m_customSize = size;
    Node::setContentSize(size);
    rebuildRenderers();
}

void Button::rebuildRenderers() {
    for (RefPtr<Node>* slot : {&m_normal, &m_pressed, &m_disabled}) {
        if (*slot) {
            // The slot still holds its reference here, so the node stays alive until it has left
            // the child list.
            removeChild(slot->get());
            *slot = nullptr;
        }
    }
    if (m_files[0].empty() && !m_frames[0]) {
        return;
    }
    Size natural;
    RefPtr<Node>* slots[3] = {&m_normal, &m_pressed, &m_disabled};
    for (int i = 0; i < 3; ++i) {
        RefPtr<Node> node;
        if (m_frames[i]) {
            if (m_scale9) {
                node = Scale9Sprite::createWithSpriteFrame(m_frames[i], m_insets);
            } else {
                node = Sprite::createWithSpriteFrame(m_frames[i]);
            }
        } else if (m_files[i].empty()) {
            // An empty slot is normal for the optional pictures: updateState then falls back to
            // the normal one.
            continue;
        } else if (m_scale9) {
            node = Scale9Sprite::create(m_files[i], {}, m_insets);
        } else {
            node = Sprite::create(m_files[i]);
        }
        if (!node) {
            continue;
        }
        if (i == 0) {
            natural = node->getContentSize();
        }
        *slots[i] = node;
    }
    // Nine-slice pictures take the button's size; plain ones set it unless one was given.
    Size size = m_customSize.width > 0 || m_customSize.height > 0 ? m_customSize : natural;
    // This must be the base class's version: the button's own would record the natural size as a
    // chosen one and call this method again without end.
    Node::setContentSize(size);
    for (RefPtr<Node>* slot : slots) {
        if (*slot) {
            if (m_scale9) {
                (*slot)->setContentSize(size);
            }
            (*slot)->setPosition(size.width / 2, size.height / 2);
            // The negative z keeps the pictures beneath children added at 0 or above, such as a
            // label.
            addChild(slot->get(), -1);
        }
    }
    updateState();
}

void Button::setPressedActionEnabled(bool enabled) {
    m_pressedAction = enabled;
    updateState();
}

void Button::setZoomScale(float scale) {
    m_zoomScale = scale;
    updateState();
}

void Button::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        // Drops the highlight of a touch in progress. The move and end handlers test m_enabled as
        // well, so that touch can't light the button again and finishes as Cancelled.
        m_highlighted = false;
    }
    updateState();
}

void Button::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    // No listener exists before the first onEnter, which passes on the stored flag.
    if (m_listener) {
        m_listener->setSwallowTouches(swallow);
    }
}

void Button::updateState() {
    Node* shown = m_normal.get();
    if (!m_enabled && m_disabled) {
        shown = m_disabled.get();
    } else if (m_enabled && m_highlighted && m_pressed) {
        shown = m_pressed.get();
    }
    // With the default scale a press gives 1 + 0.1 = 1.1. All the pictures get the factor, so none
    // keeps an old zoom when the shown one changes.
    float zoom = m_enabled && m_highlighted && m_pressedAction ? 1 + m_zoomScale : 1;
    for (Node* n : {m_normal.get(), m_pressed.get(), m_disabled.get()}) {
        if (n) {
            n->setVisible(n == shown);
            n->setScale(zoom);
        }
    }
}

bool Button::reachable() const {
    if (!m_enabled || !m_touchEnabled) {
        return false;
    }
    // The walk starts at the button itself and goes up to the root, because a hidden ancestor
    // hides the button without changing its own flag.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Button::hitTest(Vec2 worldPoint) const {
    // Testing in the button's own space takes its position, scale and rotation, and those of its
    // parents, into account. The press zoom is set on the pictures, not the button, so the touch
    // area stays the same while pressed.
    Vec2 p = convertToNodeSpace(worldPoint);
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

void Button::onEnter() {
    Node::onEnter();
    // Entering again with a live listener must not add a second one, or each touch would be
    // reported twice.
    if (m_listener && m_listener->isRegistered()) {
        return;
    }
    // A listener dies with the node's clean-up; a button that comes back needs a new one.
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(m_swallow);
    // The handlers capture a plain pointer: a RefPtr would form a cycle, as the button owns the
    // listener and the listener owns the handlers.
    m_listener->onTouchBegan = [this](const Touch& t) {
        if (!reachable() || !hitTest(t.getLocation())) {
            return false;
        }
        // The callback may drop the last outside reference to the button; this one keeps it alive
        // until the handler returns.
        RefPtr<Node> keep(this);
        m_highlighted = true;
        updateState();
        if (m_callback) {
            m_callback(this, TouchPhase::Began);
        }
        return true;
    };
    m_listener->onTouchMoved = [this](const Touch& t) {
        RefPtr<Node> keep(this);
        // The highlight follows the finger: sliding off clears it and sliding back restores it.
        m_highlighted = m_enabled && hitTest(t.getLocation());
        updateState();
        if (m_callback) {
            m_callback(this, TouchPhase::Moved);
        }
    };
    m_listener->onTouchEnded = [this](const Touch& t) {
        RefPtr<Node> keep(this);
        // Decided before the callback runs. A button disabled during the touch reports Cancelled
        // even if the finger lifts on it.
        bool inside = m_enabled && hitTest(t.getLocation());
        m_highlighted = false;
        updateState();
        if (m_callback) {
            m_callback(this, inside ? TouchPhase::Ended : TouchPhase::Cancelled);
        }
    };
    m_listener->onTouchCancelled = [this](const Touch&) {
        RefPtr<Node> keep(this);
        m_highlighted = false;
        updateState();
        if (m_callback) {
            m_callback(this, TouchPhase::Cancelled);
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_listener.get(), this);
}

}  // namespace ld
