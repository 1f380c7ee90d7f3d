/*
 * Keeps one flat list of observers and calls the matching ones in the order they were added. Both
 * ways of adding go through has(), so a pair of target and name is in the list at most once.
 * Removal marks an entry before erasing it, and posting walks a copy of the list, so the mark is
 * how a running post learns that a callback removed someone.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

#include "engine/LazyInstance.h"

namespace eng {

namespace {
using TheCenter = DroppableInstance<NotificationCenter>;  // never destroyed
}

NotificationCenter* NotificationCenter::getInstance() { return TheCenter::get(); }

NotificationCenter* NotificationCenter::getInstanceIfCreated() { return TheCenter::ifCreated(); }

bool NotificationCenter::has(const Ref* target, const std::string& name) const
{
    // Object and callback take no part in the match, so one target cannot listen to the same name
    // for two different objects.
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [&](const std::shared_ptr<Observer>& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object)
{
    if (!target || !selector || has(target, name))
        return;
    m_observers.push_back(std::make_shared<Observer>(Observer{target, selector, nullptr, name, object}));
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name, Ref* object)
{
    if (!target || !handler || has(target, name))
        return;
    m_observers.push_back(std::make_shared<Observer>(Observer{target, nullptr, std::move(handler), name, object}));
}

void NotificationCenter::removeObserver(const Ref* target, const std::string& name)
{
    for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
        if ((*it)->target == target && (*it)->name == name) {
            (*it)->removed = true;
            // The erase invalidates the iterator, so the loop has to end here; no second match can
            // exist.
            m_observers.erase(it);
            return;
        }
    }
}

int NotificationCenter::removeAllObservers(const Ref* target)
{
    int removed = 0;
    for (auto it = m_observers.begin(); it != m_observers.end();) {
        if ((*it)->target == target) {
            (*it)->removed = true;
            it = m_observers.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // Copies the pointers, not the observers. Callbacks may change m_observers, even through a
    // nested post, without upsetting this loop, and an erased entry stays alive here with its mark
    // readable.
    const std::vector<std::shared_ptr<Observer>> observers(m_observers);
    for (const auto& o : observers) {
        if (o->removed || o->name != name)
            continue;
        if (o->object && object && o->object != object)
            continue;
        Ref* target = o->target;
        target->retain();
        if (o->selector)
            (target->*(o->selector))(object);
        else {
            Handler h = o->handler;
            h(object);
        }
        target->release();
    }
}

int NotificationCenter::observerCount(const std::string& name) const
{
    return static_cast<int>(std::count_if(m_observers.begin(), m_observers.end(),
                                          [&](const std::shared_ptr<Observer>& o) { return o->name == name; }));
}

}  // namespace eng
