#pragma once
// Easing: the inner action's progress curve is changed, its duration kept.
// EaseIn t^rate (slow start), EaseOut t^(1/rate) (slow end), EaseInOut both.

#include "engine/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    bool initWithAction(ActionInterval* action, float rate);
    virtual float ease(float t) const = 0;

    ActionInterval* m_inner = nullptr;
    float m_rate = 1.f;
};

class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);

protected:
    float ease(float t) const override;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);

protected:
    float ease(float t) const override;
};

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

protected:
    float ease(float t) const override;
};

}  // namespace eng
