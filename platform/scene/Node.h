#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace ld {

class Action;
class ActionManager;
class EventDispatcher;
class Scheduler;

/// A scene-graph node. A parent owns its children; the parent pointer is a raw back-pointer.
/// Children are kept in draw order: ascending z-order, then order of arrival.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static RefPtr<Node> create();
    ~Node() override;

    virtual bool init() { return true; }

    // Geometry. Position is where the anchor point sits in the parent's space.
    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    [[nodiscard]] Vec2 getPosition() const { return m_position; }
    [[nodiscard]] float getPositionX() const { return m_position.x; }
    [[nodiscard]] float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }
    /// Anchor in content-size units: (0, 0) bottom left, (0.5, 0.5) centre.
    void setAnchorPoint(Vec2 a) { m_anchor = a; }
    [[nodiscard]] Vec2 getAnchorPoint() const { return m_anchor; }
    [[nodiscard]] Vec2 getAnchorPointInPoints() const {
        return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    }
    virtual void setContentSize(Size s) { m_contentSize = s; }
    [[nodiscard]] Size getContentSize() const { return m_contentSize; }

    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    /// The x scale; the common scale when both are equal.
    [[nodiscard]] float getScale() const { return m_scaleX; }
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }
    /// Degrees, clockwise.
    void setRotation(float degrees) { m_rotation = degrees; }
    [[nodiscard]] float getRotation() const { return m_rotation; }

    // Appearance.
    void setVisible(bool v) { m_visible = v; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    void setOpacity(uint8_t o) { m_opacity = o; }
    [[nodiscard]] uint8_t getOpacity() const { return m_opacity; }
    /// Own opacity multiplied by every ancestor's, as it is drawn.
    [[nodiscard]] uint8_t getDisplayedOpacity() const;
    void setColor(Color3B c) { m_color = c; }
    [[nodiscard]] Color3B getColor() const { return m_color; }
    /// Flips mirror the node's own content, not its children.
    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    [[nodiscard]] bool isFlippedX() const { return m_flipX; }
    [[nodiscard]] bool isFlippedY() const { return m_flipY; }

    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& getName() const { return m_name; }

    // Hierarchy.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    /// Detaches the child; with cleanup its actions and timers stop for good.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    /// In draw order.
    [[nodiscard]] const std::vector<RefPtr<Node>>& getChildren() const { return m_children; }
    [[nodiscard]] size_t getChildrenCount() const { return m_children.size(); }
    [[nodiscard]] Node* getParent() const { return m_parent; }
    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return m_zOrder; }
    /// Later arrivals draw above earlier ones of the same z-order.
    [[nodiscard]] uint64_t getOrderOfArrival() const { return m_arrival; }

    // Transforms.
    [[nodiscard]] AffineTransform getNodeToParentTransform() const;
    [[nodiscard]] AffineTransform getNodeToWorldTransform() const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 p) const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    /// The content rectangle in the parent's space (axis-aligned bounds).
    [[nodiscard]] Rect getBoundingBox() const;
    /// The content rectangle in the scene's space (axis-aligned bounds).
    [[nodiscard]] Rect getWorldBoundingBox() const;

    // Life on screen. A node is running while it is part of the running scene's tree.
    virtual void onEnter();
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return m_running; }
    /// Stops this node's actions, timers and touch or event listeners for good, and its
    /// children's.
    virtual void cleanup();

    // Timers, on the director's scheduler (see Scheduler for the timing rules). They run only
    // while the node is running and die with cleanup() or the node.
    /// Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    /// The per-frame step, with the frame's elapsed seconds.
    virtual void update(float dt) { (void)dt; }
    /// Every `interval` seconds (0: every frame) until unscheduled, under `key`.
    void schedule(std::function<void(float)> callback, float interval, std::string key);
    /// Fires repeat + 1 times, the first after `delay` seconds when delay > 0.
    void schedule(std::function<void(float)> callback, float interval, uint32_t repeat, float delay,
                  std::string key);
    /// Once, `delay` seconds from now.
    void scheduleOnce(std::function<void(float)> callback, float delay, std::string key);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    /// Removes every timer of this node and its per-frame update.
    void unscheduleAllCallbacks();

    // Actions, on the director's action manager.
    /// Starts the action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;

protected:
    Node() = default;

private:
    friend class ActionManager;
    friend class EventDispatcher;
    friend class Scheduler;
    // What the engine's services hold for this node, so the destructor only asks them when
    // they have something.
    enum : uint8_t { kLinkScheduler = 1, kLinkActions = 2, kLinkListeners = 4 };

    void insertChild(Node* child, int zOrder);

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    bool m_running = false;
    bool m_flipX = false;
    bool m_flipY = false;
    uint8_t m_opacity = 255;
    Color3B m_color;
    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    uint64_t m_arrival = 0;
    std::string m_name;
    Node* m_parent = nullptr;
    std::vector<RefPtr<Node>> m_children;
    uint8_t m_links = 0;
    uint64_t m_eventOrder = 0;  // position in the last touch walk, set by the dispatcher
};

}  // namespace ld
