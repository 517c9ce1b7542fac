#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace ld {

class ActionManager;
class EventDispatcher;
class Node;
class Scene;
class Scheduler;

/// Runs the scenes and owns the engine's per-frame services. One per process.
///
/// A frame is: input (dispatched by the frame loop) → runFrame(dt): per-frame updates,
/// timers, actions, then the pending scene change → draw (by the backend).
class Director {
public:
    static constexpr float kDefaultInterval = 1.0f / 32;

    [[nodiscard]] static Director* getInstance();

    /// Makes the scene the running one at once and enters it. With a scene already running
    /// this is replaceScene.
    void runWithScene(Scene* scene);
    /// Asks for a scene change. It happens between frames, after the next scheduler pass:
    /// the old scene exits, is cleaned up and released (destroyed unless someone keeps it),
    /// then the new one enters. The last request of a frame wins.
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const { return m_running.get(); }
    /// True between replaceScene and the change.
    [[nodiscard]] bool hasPendingScene() const { return static_cast<bool>(m_next); }

    /// The 800 × 480 design area, origin at the bottom left.
    [[nodiscard]] Size getVisibleSize() const { return m_visibleSize; }
    [[nodiscard]] Vec2 getVisibleOrigin() const { return {0, 0}; }

    /// Seconds per frame (1/32 by default).
    void setAnimationInterval(double seconds);
    [[nodiscard]] double getAnimationInterval() const { return m_interval; }
    /// Stops the frame loop's updates and drawing (input and lifecycle still arrive).
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    [[nodiscard]] bool isAnimating() const { return m_animating; }
    /// Asks the frame loop to finish after the current frame.
    void end() { m_ending = true; }
    [[nodiscard]] bool isEnding() const { return m_ending; }

    /// One frame of the core: updates, timers, actions, then the pending scene change.
    void runFrame(float dt);
    /// Frames run since start (or the last reset).
    [[nodiscard]] uint64_t getTotalFrames() const { return m_frames; }

    [[nodiscard]] Scheduler* getScheduler() const { return m_scheduler.get(); }
    [[nodiscard]] ActionManager* getActionManager() const { return m_actions.get(); }
    [[nodiscard]] EventDispatcher* getEventDispatcher() const { return m_dispatcher.get(); }

    /// A node drawn above whichever scene runs, through every change of scene (a notice the
    /// player must keep seeing); null for none.
    void setNotificationNode(Node* node);
    [[nodiscard]] Node* getNotificationNode() const { return m_notification.get(); }

    /// Takes the running scene off (exit, clean-up), drops every timer, action and listener,
    /// the notification node too, and restores the defaults. The end of a run and every test's
    /// set-up use it.
    void reset();

private:
    Director();
    ~Director();
    void applyPendingScene();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actions;
    std::unique_ptr<EventDispatcher> m_dispatcher;
    RefPtr<Scene> m_running;
    RefPtr<Scene> m_next;
    RefPtr<Node> m_notification;
    Size m_visibleSize{800, 480};
    double m_interval = kDefaultInterval;
    uint64_t m_frames = 0;
    bool m_animating = true;
    bool m_ending = false;
};

}  // namespace ld
