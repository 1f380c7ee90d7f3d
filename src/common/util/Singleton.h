// Process-wide module objects: a module class derives from
// Singleton<Module, Tag_Singleton_Auto> and is reached through instance().
#pragma once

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
