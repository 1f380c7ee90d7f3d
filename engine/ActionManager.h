#pragma once
// Runs the actions of nodes. Ticked by the scheduler at system priority.
// Actions are retained while they run; a finished action is stopped and
// released. Safe against adding or removing actions (or their targets) from
// inside an action. Main thread only.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target (retains it). An action runs on one target at a time.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt) override;

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed = false;
    };
    struct Record {
        bool paused = false;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    void removeEntry(const std::shared_ptr<Entry>& entry);

    std::unordered_map<const Node*, Record> m_records;
    std::vector<const Node*> m_order;  // first-added order of targets
};

}  // namespace eng
