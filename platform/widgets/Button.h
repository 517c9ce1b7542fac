#pragma once

#include <functional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/event/Touch.h"
#include "platform/scene/Node.h"
#include "platform/sprite/SpriteFrame.h"

namespace ld {

class EventListenerTouchOneByOne;

/// An image button: normal, pressed and disabled pictures (the last two optional), an
/// optional nine-slice mode that stretches the pictures to any content size, and a zoom
/// while pressed. It claims a touch that begins on it and swallows it; its place among the
/// touch listeners is its place in the drawing order.
///
/// The callback hears Began, Moved, then Ended when the touch is lifted on the button or
/// Cancelled when it is lifted elsewhere (or the touch is cancelled).
class Button : public Node {
public:
    using Callback = std::function<void(Node* sender, TouchPhase phase)>;

    static constexpr float kDefaultZoomScale = 0.1f;

    /// Null, with the file named in the log, when the normal picture is missing.
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "");
    static RefPtr<Button> create();

    /// False when the normal picture is missing (the button keeps its old pictures).
    bool loadTextures(const std::string& normal, const std::string& pressed = "",
                      const std::string& disabled = "");
    /// The same from sprite frames (pictures of an atlas or a sheet); false without a normal
    /// frame.
    bool loadTextureFrames(RefPtr<SpriteFrame> normal, RefPtr<SpriteFrame> pressed = nullptr,
                           RefPtr<SpriteFrame> disabled = nullptr);

    void setScale9Enabled(bool enabled);
    [[nodiscard]] bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(Rect insets);
    [[nodiscard]] Rect getCapInsets() const { return m_insets; }
    /// In nine-slice mode the pictures stretch to the size; otherwise the size only sets the
    /// touch area and the pictures keep theirs.
    void setContentSize(Size size) override;

    /// Zoom by 1 + zoom scale while pressed.
    void setPressedActionEnabled(bool enabled);
    void setZoomScale(float scale);

    void addTouchEventListener(Callback callback) { m_callback = std::move(callback); }
    /// A disabled button shows its disabled picture and takes no touches.
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowTouches(bool swallow);
    /// Pressed and the touch is on the button.
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    /// Whether a point in world (design) coordinates lies on the button.
    [[nodiscard]] bool hitTest(Vec2 worldPoint) const;

    /// The node showing the current picture (a Sprite or a Scale9Sprite).
    [[nodiscard]] Node* getRendererNormal() const { return m_normal.get(); }
    [[nodiscard]] Node* getRendererPressed() const { return m_pressed.get(); }
    [[nodiscard]] Node* getRendererDisabled() const { return m_disabled.get(); }

    void onEnter() override;

protected:
    Button();

private:
    void rebuildRenderers();
    void updateState();
    [[nodiscard]] bool reachable() const;

    std::string m_files[3];
    RefPtr<SpriteFrame> m_frames[3];
    RefPtr<Node> m_normal;
    RefPtr<Node> m_pressed;
    RefPtr<Node> m_disabled;
    RefPtr<EventListenerTouchOneByOne> m_listener;
    Callback m_callback;
    Rect m_insets;
    Size m_customSize;
    float m_zoomScale = kDefaultZoomScale;
    bool m_scale9 = false;
    bool m_pressedAction = false;
    bool m_enabled = true;
    bool m_touchEnabled = true;
    bool m_highlighted = false;
    bool m_swallow = true;
};

}  // namespace ld
