// Bound callbacks (an object with one of its member functions, or a plain
// function) and ordered sets of them that can be fired as events.
#pragma once

#include <cstring>
#include <functional>
#include <set>
#include <utility>

namespace fastdelegate {

template <typename Signature>
class FastDelegate;

template <typename R, typename... Args>
class FastDelegate<R(Args...)> {
public:
    FastDelegate() = default;

    template <class X, class Y>
    FastDelegate(Y* object, R (X::*method)(Args...))
    {
        bindMember<X>(static_cast<X*>(object), method);
    }

    template <class X, class Y>
    FastDelegate(const Y* object, R (X::*method)(Args...) const)
    {
        bindMember<const X>(const_cast<X*>(static_cast<const X*>(object)), method);
    }

    FastDelegate(R (*function)(Args...))
    {
        if (function == nullptr)
            return;
        static_assert(sizeof(function) <= kStorage, "function pointer does not fit");
        std::memcpy(m_method, &function, sizeof(function));
        m_invoke = &invokeFunction;
    }

    bool empty() const { return m_invoke == nullptr; }
    void clear() { *this = FastDelegate(); }
    explicit operator bool() const { return !empty(); }
    bool operator!() const { return empty(); }

    // By object address, then by the stored member function, byte by byte.
    bool operator<(const FastDelegate& other) const
    {
        if (m_object != other.m_object)
            return std::less<const void*>()(m_object, other.m_object);
        int c = std::memcmp(m_method, other.m_method, kStorage);
        if (c != 0)
            return c < 0;
        return std::less<const void*>()(reinterpret_cast<const void*>(m_invoke),
                                        reinterpret_cast<const void*>(other.m_invoke));
    }
    bool operator==(const FastDelegate& other) const { return !(*this < other) && !(other < *this); }
    bool operator!=(const FastDelegate& other) const { return !(*this == other); }

    // Calling an empty callback is a programming error: test empty() first.
    R operator()(Args... args) const { return m_invoke(m_object, m_method, std::forward<Args>(args)...); }

private:
    static constexpr size_t kStorage = 2 * sizeof(void*);
    using Invoker = R (*)(void*, const unsigned char*, Args...);

    template <class X, class Method>
    void bindMember(void* object, Method method)
    {
        static_assert(sizeof(Method) <= kStorage, "member function pointer does not fit");
        if (object == nullptr || method == nullptr)
            return;
        m_object = object;
        std::memcpy(m_method, &method, sizeof(method));
        m_invoke = &invokeMember<X, Method>;
    }

    template <class X, class Method>
    static R invokeMember(void* object, const unsigned char* stored, Args... args)
    {
        Method method;
        std::memcpy(&method, stored, sizeof(method));
        return (static_cast<X*>(object)->*method)(std::forward<Args>(args)...);
    }

    static R invokeFunction(void*, const unsigned char* stored, Args... args)
    {
        R (*function)(Args...);
        std::memcpy(&function, stored, sizeof(function));
        return function(std::forward<Args>(args)...);
    }

    void* m_object = nullptr;
    unsigned char m_method[kStorage] = {};
    Invoker m_invoke = nullptr;
};

template <class R = void>
using FastDelegate0 = FastDelegate<R()>;
template <class P1, class R = void>
using FastDelegate1 = FastDelegate<R(P1)>;
template <class P1, class P2, class R = void>
using FastDelegate2 = FastDelegate<R(P1, P2)>;
template <class P1, class P2, class P3, class R = void>
using FastDelegate3 = FastDelegate<R(P1, P2, P3)>;

}  // namespace fastdelegate

// An ordered set of bound callbacks of one signature; each is held once.
template <typename Signature>
class _Event;

template <typename R, typename... Args>
class _Event<R(Args...)> {
public:
    using Delegate = fastdelegate::FastDelegate<R(Args...)>;

    // Adds the callback unless an equal one is held; true when added.
    bool operator+=(const Delegate& callback)
    {
        if (callback.empty())
            return false;
        return m_callbacks.insert(callback).second;
    }
    bool empty() const { return m_callbacks.empty(); }
    size_t size() const { return m_callbacks.size(); }

protected:
    std::set<Delegate> m_callbacks;
};

// An event that can be fired: every callback once, in ascending order.
template <typename Signature>
class Event;

template <typename R, typename... Args>
class Event<R(Args...)> : public _Event<R(Args...)> {
public:
    void operator()(Args... args) const
    {
        // A callback may add callbacks; the firing covers those held now.
        std::set<typename _Event<R(Args...)>::Delegate> callbacks = this->m_callbacks;
        for (const auto& callback : callbacks)
            callback(args...);
    }
};

// An event type not meant to be derived from.
template <typename E>
class Final final : public E {
};
