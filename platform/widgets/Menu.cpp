#include "platform/widgets/Menu.h"

#include "platform/event/EventDispatcher.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Director.h"

namespace ld {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        m_selected = false;
    }
    updateImages();
}

void MenuItem::selected() {
    m_selected = true;
    updateImages();
}

void MenuItem::unselected() {
    m_selected = false;
    updateImages();
}

void MenuItem::activate() {
    if (m_enabled && m_callback) {
        // The callback may remove the item (a window closing itself).
        RefPtr<Node> keep(this);
        Callback cb = m_callback;
        cb(this);
    }
}

bool MenuItem::hitTest(Vec2 worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback callback) {
    RefPtr<Sprite> normalImage = Sprite::create(normal);
    if (!normalImage) {
        return nullptr;
    }
    RefPtr<MenuItemImage> item(new MenuItemImage);
    if (!item->init()) {
        return nullptr;
    }
    item->m_images[0] = normalImage;
    item->m_images[1] = selected.empty() ? nullptr : Sprite::create(selected);
    item->m_images[2] = disabled.empty() ? nullptr : Sprite::create(disabled);
    Size size = normalImage->getContentSize();
    item->setContentSize(size);
    for (auto& image : item->m_images) {
        if (image) {
            image->setAnchorPoint({0, 0});
            image->setPosition(0, 0);
            item->addChild(image.get(), -1);
        }
    }
    item->setCallback(std::move(callback));
    item->updateImages();
    return item;
}

void MenuItemImage::updateImages() {
    Node* shown = m_images[0].get();
    if (!isEnabled() && m_images[2]) {
        shown = m_images[2].get();
    } else if (isEnabled() && isSelected() && m_images[1]) {
        shown = m_images[1].get();
    }
    for (auto& image : m_images) {
        if (image) {
            image->setVisible(image.get() == shown);
        }
    }
}

Menu::Menu() {
    setAnchorPoint({0, 0});
    setPosition(400, 240);
    setContentSize({800, 480});
}

RefPtr<Menu> Menu::create() {
    RefPtr<Menu> m(new Menu);
    return m->init() ? m : nullptr;
}

RefPtr<Menu> Menu::createWithArray(const std::vector<MenuItem*>& items) {
    RefPtr<Menu> m = create();
    if (m) {
        for (MenuItem* item : items) {
            m->addChild(item);
        }
    }
    return m;
}

bool Menu::reachable() const {
    if (!m_enabled) {
        return false;
    }
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
    // The item drawn last is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::onEnter() {
    Node::onEnter();
    if (m_listener && m_listener->isRegistered()) {
        return;
    }
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](const Touch& t) {
        if (m_selected || !reachable()) {
            return false;  // one finger at a time
        }
        m_selected = itemAt(t.getLocation());
        if (!m_selected) {
            return false;
        }
        m_selected->selected();
        return true;
    };
    m_listener->onTouchMoved = [this](const Touch& t) {
        MenuItem* now = itemAt(t.getLocation());
        if (now != m_selected.get()) {
            if (m_selected) {
                m_selected->unselected();
            }
            m_selected = now;
            if (m_selected) {
                m_selected->selected();
            }
        }
    };
    m_listener->onTouchEnded = [this](const Touch&) {
        RefPtr<Node> keep(this);
        if (RefPtr<MenuItem> item = m_selected) {
            m_selected = nullptr;
            item->unselected();
            item->activate();
        }
    };
    m_listener->onTouchCancelled = [this](const Touch&) {
        if (RefPtr<MenuItem> item = m_selected) {
            m_selected = nullptr;
            item->unselected();
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_listener.get(), this);
}

void Menu::onExit() {
    if (m_selected) {
        m_selected->unselected();
        m_selected = nullptr;
    }
    Node::onExit();
}

}  // namespace ld
