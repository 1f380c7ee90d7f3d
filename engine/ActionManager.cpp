/*
 * Keeps a record of running actions for each target and steps them once per update, with targets
 * in the order they were first added. Actions enter through addAction() and leave through
 * removeEntry(), which unlinks the entry before it stops and releases the action. Actions may
 * change the records while they run, so update() walks a snapshot of shared entries and checks
 * their removed flag. Targets are held as plain pointers and retained only during a step, so a
 * target's actions must be removed before it is destroyed.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Console.h"
#include "engine/Node.h"

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    // Looks through all targets, since one action object holds the state of a single run and
    // cannot serve two at once.
    for (auto& [t, rec] : m_records) {
        for (auto& e : rec.entries) {
            if (e->action == action && !e->removed) {
                Console::log("ActionManager::addAction: action %p already runs", static_cast<void*>(action));
                return;
            }
        }
    }
    auto it = m_records.find(target);
    if (it == m_records.end()) {
        it = m_records.emplace(target, Record{}).first;
        // The paused argument counts only for a new record; a target that already has actions
        // keeps its present state.
        it->second.paused = paused;
        m_order.push_back(target);
    }
    action->retain();
    it->second.entries.push_back(std::make_shared<Entry>(Entry{action, target}));
    // Comes last because starting may run code that changes the records, after which the iterator
    // could be invalid.
    action->startWithTarget(target);
}

void ActionManager::removeEntry(const std::shared_ptr<Entry>& entry)
{
    if (entry->removed)
        return;
    // Set before anything else, so a nested call returns at once and a running update() skips the
    // entry.
    entry->removed = true;
    auto it = m_records.find(entry->target);
    if (it != m_records.end()) {
        auto& v = it->second.entries;
        v.erase(std::remove(v.begin(), v.end(), entry), v.end());
        // An empty record is dropped together with its paused flag; the next addAction() for this
        // target sets the flag anew.
        if (v.empty()) {
            m_records.erase(it);
            m_order.erase(std::remove(m_order.begin(), m_order.end(), entry->target), m_order.end());
        }
    }
    Action* action = entry->action;
    // Stopped only after the records are consistent again, as stop() may call back into the
    // manager.
    action->stop();
    action->release();
}

void ActionManager::removeAllActions()
{
    // Collected first, because removeEntry() erases from the containers being walked.
    std::vector<std::shared_ptr<Entry>> all;
    for (auto& [t, rec] : m_records)
        all.insert(all.end(), rec.entries.begin(), rec.entries.end());
    for (auto& e : all)
        removeEntry(e);
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    auto it = m_records.find(target);
    if (it == m_records.end())
        return;
    auto entries = it->second.entries;
    for (auto& e : entries)
        removeEntry(e);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    for (auto& [t, rec] : m_records) {
        for (auto& e : rec.entries) {
            if (e->action == action) {
                // removeEntry() takes a reference and erases this element from the vector, so a
                // separate copy has to keep the entry alive.
                auto keep = e;
                removeEntry(keep);
                return;
            }
        }
    }
}

// Removes just the first match in the order added; others with the same tag go on running.
void ActionManager::removeActionByTag(int tag, const Node* target)
{
    auto it = m_records.find(target);
    if (it == m_records.end())
        return;
    for (auto& e : it->second.entries) {
        if (e->action->getTag() == tag) {
            auto keep = e;
            removeEntry(keep);
            return;
        }
    }
}

// The pointer returned is not retained for the caller.
Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    auto it = m_records.find(target);
    if (it == m_records.end())
        return nullptr;
    for (auto& e : it->second.entries)
        if (e->action->getTag() == tag)
            return e->action;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    auto it = m_records.find(target);
    return it == m_records.end() ? 0u : static_cast<unsigned>(it->second.entries.size());
}

void ActionManager::pauseTarget(const Node* target)
{
    auto it = m_records.find(target);
    if (it != m_records.end())
        it->second.paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    auto it = m_records.find(target);
    if (it != m_records.end())
        it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    auto it = m_records.find(target);
    return it != m_records.end() && it->second.paused;
}

void ActionManager::update(float dt)
{
    // Actions added during this update are not in the snapshot and get their first step in the
    // next one.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const Node* t : m_order) {
        auto it = m_records.find(t);
        if (it != m_records.end() && !it->second.paused)
            snapshot.insert(snapshot.end(), it->second.entries.begin(), it->second.entries.end());
    }
    for (auto& e : snapshot) {
        // Checked again here, since an earlier action in the same update may have removed this
        // entry or paused its target.
        if (e->removed || isTargetPaused(e->target))
            continue;
        // Keep both alive: the action may remove itself or its target.
        Action* action = e->action;
        Node* target = e->target;
        action->retain();
        target->retain();
        action->step(dt);
        // An action that removed itself during step() was already stopped and released by
        // removeEntry().
        if (!e->removed && action->isDone())
            removeEntry(e);
        target->release();
        action->release();
    }
}

}  // namespace eng
