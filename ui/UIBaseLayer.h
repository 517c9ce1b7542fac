#pragma once

#include "platform/event/EventListener.h"
#include "platform/scene/Layer.h"

/// A layer that hosts windows and makes them modal: while it has a window (eventListening)
/// it claims every touch that gets past the windows' own buttons, so nothing below it sees
/// one. Losing a child lifts the block and, with sendRemoveChild, tells the window manager.
class UIBaseLayer : public ld::Layer {
public:
    static ld::RefPtr<UIBaseLayer> create();
    ~UIBaseLayer() override;

    bool init() override;

    /// Adds, and starts claiming touches.
    void addChild(ld::Node* node);
    void addChild(ld::Node* node, int zOrder);
    void addChild(ld::Node* node, int zOrder, int tag);
    /// Removes, stops claiming touches, and with sendRemoveChild calls
    /// UIManager::removeWinHandler. Nothing when the node is not a child.
    void removeChild(ld::Node* node, bool cleanup = true);

    void setEventListening(bool listening) { eventListening = listening; }
    void setSendRemoveChild(bool send) { sendRemoveChild = send; }

    void onEnter() override;
    void onExit() override;

    /// A window of this layer is leaving the screen. When that is not this layer's own
    /// removeChild (someone removed it through the plain node), it counts as a removal.
    void childLeaving(ld::Node* node);

    bool eventListening = false;
    bool sendRemoveChild = true;

private:
    UIBaseLayer() = default;
    void lostChild(ld::Node* node);

    ld::RefPtr<ld::EventListenerTouchOneByOne> m_listener;
    bool m_removing = false;
    bool m_exiting = false;
};
