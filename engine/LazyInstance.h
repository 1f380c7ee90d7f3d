// The one object of a class, built on first use, behind the class's own
// accessor (getInstance(), instance() ...), so that the accessor's body is
// one line. Three lifetimes:
//
//   lazyInstance<T>()          a function-local static: destroyed at exit
//   leakedInstance<T>()        never destroyed, for objects that others still
//                              reach while the statics are destroyed at exit
//   DroppableInstance<T>::     held by a pointer that drop() deletes, so the
//     get() / drop()           next get() builds a fresh one (tests start from
//                              a new object); ifCreated() never builds one
//
// Each keeps one object per class: call it from the class's one accessor.
// The game's code reaches its function-local statics through Singleton<T>
// (common/util/Singleton.h), the same thing under the game's own name.
#pragma once

#include <mutex>
#include <type_traits>

namespace eng {

// What becomes of a droppable object that is still there when the process exits.
enum class AtExit {
    Leak,     // never destroyed: nodes, textures and delegates may still reach it
    Destroy,  // destroyed with the other statics
};

template <class T, AtExit atExit, class Lock>
class DroppableInstance;

// A class with a private constructor lets these build it:
//   friend class eng::LazyInstance<Director>;
template <class T>
class LazyInstance {
public:
    // Built on the first call (concurrent first calls are safe) and destroyed at exit.
    static T& local()
    {
        static T object;
        return object;
    }

    // Built on the first call (concurrent first calls are safe) and never destroyed.
    static T* leaked()
    {
        static T* const object = new T();
        return object;
    }

    // The same, with made(object) run once on the new object before any
    // caller gets it.
    template <class Made>
    static T* leaked(Made made)
    {
        static T* const object = [&made] {
            T* built = new T();
            made(*built);
            return built;
        }();
        return object;
    }

private:
    template <class U, AtExit, class Lock>
    friend class DroppableInstance;

    static T* make() { return new T(); }
    static void destroy(T* object) { delete object; }
};

template <class T>
T& lazyInstance()
{
    return LazyInstance<T>::local();
}
template <class T>
T* leakedInstance()
{
    return LazyInstance<T>::leaked();
}
template <class T, class Made>
T* leakedInstance(Made made)
{
    return LazyInstance<T>::leaked(made);
}

// No lock, for objects that only the main thread reaches.
struct NoLock {
    void lock() {}
    void unlock() {}
};

// An object built on the first get() and again on the first get() after
// drop(). With Lock = std::mutex, get, ifCreated and drop may be called from
// any thread.
template <class T, AtExit atExit = AtExit::Leak, class Lock = NoLock>
class DroppableInstance {
public:
    static T* get()
    {
        return get([] { return LazyInstance<T>::make(); });
    }
    // make() builds the object (with new) when there is none.
    template <class Make>
    static T* get(Make make)
    {
        std::lock_guard<Lock> guard(s_lock);
        if (!s_slot.object)
            s_slot.object = make();
        return s_slot.object;
    }
    // The object, or null when none is built.
    static T* ifCreated()
    {
        std::lock_guard<Lock> guard(s_lock);
        return s_slot.object;
    }
    // Deletes the object; the next get() builds a new one.
    static void drop()
    {
        std::lock_guard<Lock> guard(s_lock);
        destroy(s_slot.object);
        s_slot.object = nullptr;
    }

private:
    // Trivially destructible for AtExit::Leak, so nothing runs at exit.
    struct LeakedSlot {
        T* object = nullptr;
    };
    struct DestroyedSlot {
        T* object = nullptr;
        ~DestroyedSlot() { destroy(object); }
    };
    using Slot = std::conditional_t<atExit == AtExit::Destroy, DestroyedSlot, LeakedSlot>;

    static void destroy(T* object) { LazyInstance<T>::destroy(object); }

    static inline Lock s_lock;
    static inline Slot s_slot;
};

}  // namespace eng
