#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Node.h"

namespace ld {

class EventListenerTouchOneByOne;

/// Something a Menu can hold: shows a selected state while pressed and runs its callback
/// when the touch is lifted on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isSelected() const { return m_selected; }

    virtual void selected();
    virtual void unselected();
    /// Runs the callback (when enabled).
    virtual void activate();
    /// Whether a world point lies on the item.
    [[nodiscard]] bool hitTest(Vec2 worldPoint) const;

protected:
    MenuItem();
    virtual void updateImages() {}

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

/// A menu item shown by pictures: normal, selected while pressed, disabled (both optional).
class MenuItemImage : public MenuItem {
public:
    /// Null, with the file named in the log, when the normal picture is missing.
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        Callback callback);
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback);

    [[nodiscard]] Node* getSelectedImage() const { return m_images[1].get(); }

protected:
    MenuItemImage() = default;
    void updateImages() override;

private:
    RefPtr<Node> m_images[3];
};

/// Holds menu items and routes touches to them: a touch that begins on an enabled, visible
/// item selects it (the one drawn on top wins), sliding moves the selection, lifting
/// activates the item under the finger. The menu claims and swallows only touches that
/// begin on an item. Like a layer it covers the screen; it stands at the screen centre, so
/// items at (0, 0) are centred.
class Menu : public Node {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> createWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] MenuItem* getSelectedItem() const { return m_selected.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    Menu();

private:
    [[nodiscard]] MenuItem* itemAt(Vec2 worldPoint) const;
    [[nodiscard]] bool reachable() const;

    RefPtr<EventListenerTouchOneByOne> m_listener;
    // Held so that an item removed while pressed can still be let go.
    RefPtr<MenuItem> m_selected;
    bool m_enabled = true;
};

}  // namespace ld
