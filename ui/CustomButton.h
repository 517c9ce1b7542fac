#pragma once

#include <string>

#include "platform/core/Geometry.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Button.h"

/// An image button with an optional icon ("ui/icon/") and text picture ("ui/langImg/")
/// centred on it. It acts through the engine button inside, whose tag is this node's.
class CustomButton : public ld::Node {
public:
    /// Centres the icon and the text (side by side when both are there).
    virtual void updateLayout();
    /// This node and the button inside, then the layout.
    virtual void setSize(int w, int h);
    /// The callback hears the inner button (tagged like this node) and the touch phase.
    virtual void addTouchEventListener(ld::Button::Callback callback);
    /// On this node and on the inner button.
    void setTag(int tag);
    /// On this node and on the inner button, which is the node that takes the touch.
    void setName(const std::string& name);

    using Node::init;
    /// The button with nine-slice on, the cap insets and file as its normal picture.
    bool init(const std::string& file, const ld::Rect& capInsets);
    /// Replaces the text picture (textId ≥ 0) and the icon (iconId ≥ 0); below 0 keeps it.
    void setTitleIcon(int textId, int iconId);

    [[nodiscard]] ld::Button* getButton() const { return m_button; }
    [[nodiscard]] ld::Sprite* getIcon() const { return m_icon; }
    [[nodiscard]] ld::Sprite* getText() const { return m_text; }

protected:
    CustomButton() = default;

private:
    void replace(ld::Sprite*& slot, const std::string& file);

    ld::Button* m_button = nullptr;  // children of this node, or null
    ld::Sprite* m_icon = nullptr;
    ld::Sprite* m_text = nullptr;
};

// The button styles only choose their picture.

class Button0 : public CustomButton {
public:
    static ld::RefPtr<Button0> create();

private:
    Button0() = default;
};

class Button3 : public CustomButton {
public:
    static ld::RefPtr<Button3> create();

private:
    Button3() = default;
};

class Button4 : public CustomButton {
public:
    static ld::RefPtr<Button4> create();

private:
    Button4() = default;
};

class Button6 : public CustomButton {
public:
    static ld::RefPtr<Button6> create();

private:
    Button6() = default;
};
