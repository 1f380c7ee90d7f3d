#pragma once
// Named notifications with an object. An observer (a target with a callback)
// is added for a name and optionally an object: it then hears only posts of
// that object (or posts without an object). Observers may be added or
// removed from inside a callback: a removed one is not called again, an added
// one hears the next post. The target is retained while its callback runs.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    static NotificationCenter* getInstanceIfCreated();

    // A second observer with the same target and name is refused.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object);
    void addObserver(Ref* target, Handler handler, const std::string& name, Ref* object);
    void removeObserver(const Ref* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(const Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    int observerCount(const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        SEL_CallFuncO selector;
        Handler handler;
        std::string name;
        Ref* object;
        bool removed = false;
    };
    bool has(const Ref* target, const std::string& name) const;

    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace eng
