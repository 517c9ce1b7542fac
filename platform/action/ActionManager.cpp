#include "platform/action/ActionManager.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace ld {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        return;
    }
    RefPtr<Action> held(action);
    // Restarting an action that already runs would step it twice per frame.
    removeAction(action);
    target->m_links |= Node::kLinkActions;
    action->startWithTarget(target);
    (m_inUpdate ? m_pending : m_entries).push_back({held, target, false});
}

void ActionManager::markDead(Entry& e) {
    e.dead = true;
    m_needsCompact = true;
}

void ActionManager::removeAction(Action* action) {
    for (auto* list : {&m_entries, &m_pending}) {
        for (auto& e : *list) {
            if (!e.dead && e.action.get() == action) {
                markDead(e);
            }
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto* list : {&m_entries, &m_pending}) {
        for (auto& e : *list) {
            if (!e.dead && e.target == target && e.action->getTag() == tag) {
                markDead(e);
                compact();
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto* list : {&m_entries, &m_pending}) {
        for (auto& e : *list) {
            if (!e.dead && e.target == target) {
                markDead(e);
            }
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (auto* list : {&m_entries, &m_pending}) {
        for (auto& e : *list) {
            markDead(e);
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto* list : {&m_entries, &m_pending}) {
        for (const auto& e : *list) {
            if (!e.dead && e.target == target && e.action->getTag() == tag) {
                return e.action.get();
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const auto* list : {&m_entries, &m_pending}) {
        for (const auto& e : *list) {
            n += !e.dead && e.target == target;
        }
    }
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto* list : {&m_entries, &m_pending}) {
        for (const auto& e : *list) {
            n += !e.dead;
        }
    }
    return n;
}

void ActionManager::compact() {
    // Entries stay put during the pass: the action being stepped must outlive its own removal.
    if (m_needsCompact && !m_inUpdate) {
        std::erase_if(m_entries, [](const Entry& e) { return e.dead; });
        std::erase_if(m_pending, [](const Entry& e) { return e.dead; });
        m_needsCompact = false;
    }
}

void ActionManager::update(float dt) {
    m_inUpdate = true;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.dead || !e.target->isRunning()) {
            continue;
        }
        RefPtr<Node> keep(e.target);
        e.action->step(dt);
        if (!e.dead && e.action->isDone()) {
            e.action->stop();
            markDead(e);
        }
    }
    m_inUpdate = false;
    compact();
    if (!m_pending.empty()) {
        for (Entry& e : m_pending) {
            m_entries.push_back(std::move(e));
        }
        m_pending.clear();
    }
}

}  // namespace ld
