/*
 * Implements an instant action that calls a stored function or a method on a retained target when
 * updated, ignoring the progress value.
 */
#include "engine/ActionInstant.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function)
{
    auto* a = new CallFunc();
    a->m_function = std::move(function);
    a->autorelease();
    return a;
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector)
{
    if (!target || !selector)
        return nullptr;
    auto* a = new CallFunc();
    a->m_selectorTarget = target;
    // Held until the destructor releases it, so a pending call cannot outlive its target.
    target->retain();
    a->m_selector = selector;
    a->autorelease();
    return a;
}

CallFunc::~CallFunc()
{
    if (m_selectorTarget)
        m_selectorTarget->release();
}

void CallFunc::update(float)
{
    if (m_selectorTarget)
        (m_selectorTarget->*m_selector)();
    else if (m_function) {
        auto fn = m_function;  // the action may be released inside
        fn();
    }
}

}  // namespace eng
