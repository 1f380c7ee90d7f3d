#pragma once
// Base classes of actions: an action changes its target node over time and is
// run by the action manager (Node::runAction). update(t) takes the progress
// 0..1; step(dt) takes the frame time.

#include "engine/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called when the action is done or removed; forgets the target.
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    // Progress 0..1 (not the frame time).
    void update(float t) override;

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a duration (seconds).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d > 0.f ? d : 0.f; }

protected:
    float m_duration = 0.f;
};

// Runs over its duration; step() maps elapsed time to progress.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return m_elapsed; }

protected:
    float m_elapsed = 0.f;
    bool m_started = false;
};

// Done in one step: update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

protected:
    bool m_done = false;
};

}  // namespace eng
