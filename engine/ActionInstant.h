#pragma once
// Actions done at once.

#include <functional>

#include "engine/Action.h"

namespace eng {

// Calls a function (for instance at the end of a sequence).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    // (target->*selector)(), with the target kept alive while it runs.
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    ~CallFunc() override;
    void update(float t) override;

private:
    std::function<void()> m_function;
    Ref* m_selectorTarget = nullptr;
    SEL_CallFunc m_selector = nullptr;
};

}  // namespace eng
