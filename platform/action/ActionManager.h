#pragma once

#include <cstddef>
#include <vector>

#include "platform/action/Action.h"

namespace ld {

class Node;

/// Steps every running action once per frame, in the order they were started. Actions of a
/// node that is not running (off the screen) wait; Node::cleanup and the node's destruction
/// drop them. A stopped action is dropped where it stands, without its stop() hook; an
/// action that finishes gets its stop() and is then dropped. Actions started during the
/// pass take their first step on the next frame.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts the action on the node (startWithTarget runs now).
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool dead;
    };
    void markDead(Entry& e);
    void compact();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_pending;
    bool m_inUpdate = false;
    bool m_needsCompact = false;
};

}  // namespace ld
