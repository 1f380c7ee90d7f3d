// Process-wide module objects: a module class derives from
// Singleton<Module, Tag_Singleton_Auto> and is reached through instance().
//
// A class with an accessor of its own (instance(), Instance(), getInstance(),
// shareInstance() ...) keeps that name and reaches the same kind of object
// through it, in one line:
//
//   CChat* CChat::instance() { return &Singleton<CChat>::instance(); }
//   CVIPUI* CVIPUI::instance() { return initOnce(Singleton<CVIPUI>::instance()); }
//   NpcCfg* NpcCfg::instance() { return loadCfgOnce(Singleton<NpcCfg>::instance(), "npc"); }
//
// Objects that must outlive the statics destroyed at exit, or that are dropped
// and built again, use eng::leakedInstance and eng::DroppableInstance
// (engine/LazyInstance.h).
#pragma once

#include <type_traits>

struct Tag_Singleton_Auto {};

template <class T, class Tag = Tag_Singleton_Auto>
class Singleton {
public:
    // The one object, built on the first call (a function-local static, so
    // concurrent first calls are safe) and destroyed at exit.
    static T& instance()
    {
        static T object;
        return object;
    }

protected:
    Singleton() {}
    ~Singleton() {}
};

// A window object that builds its screen on first use: runs init() while
// isInit() is false (on the first call, and again once the object has been
// told to forget its screen); returns the object.
template <class T>
T* initOnce(T& window)
{
    if (!window.isInit())
        window.init();
    return &window;
}

// The same with another check for "built".
template <class T>
T* initOnce(T& window, bool (T::*built)() const)
{
    if (!(window.*built)())
        window.init();
    return &window;
}

// The same for a class that keeps the flag itself: runs init() and sets the
// flag while it is clear.
template <class T>
T* initOnce(T& window, bool& built)
{
    if (!built) {
        window.init();
        built = true;
    }
    return &window;
}

// Runs load(object) on the first call, never again (like a function-local
// static, concurrent first calls are safe); returns the object. Each lambda
// is a type of its own, so each accessor that passes one keeps its own flag.
template <class T, class Load>
T* loadOnce(T& object, Load load)
{
    static_assert(std::is_class_v<Load>, "pass a lambda: each one has a flag of its own");
    static const bool loaded = (load(object), true);
    (void)loaded;
    return &object;
}
