#pragma once
// Reference-counted base object. A new object holds one reference; release()
// at zero deletes it. autorelease() hands that reference to the autorelease
// pool, which gives it back (releases once) when the director's frame ends.

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++m_referenceCount; }
    // Drops one reference; deletes the object when none is left.
    void release()
    {
        if (m_referenceCount > 1) {
            --m_referenceCount;
            return;
        }
        releaseLast();
    }
    // Queues one release for the end of the frame; returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

    // Per-frame update when scheduled with the scheduler.
    virtual void update(float dt);

private:
    // The last reference goes (the object is deleted), or none was left (logged).
    void releaseLast();

    unsigned m_referenceCount = 1;
};

class Node;

// Member-function callbacks by the engine's scheduler, actions and notifications.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncO = void (Ref::*)(Ref*);

}  // namespace eng

// The macros' arguments are a member name and a type, which take no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QV_SCHEDULE_SELECTOR(sel) static_cast<eng::SEL_SCHEDULE>(&sel)
#define QV_CALLFUNC_SELECTOR(sel) static_cast<eng::SEL_CallFunc>(&sel)
#define QV_CALLFUNCN_SELECTOR(sel) static_cast<eng::SEL_CallFuncN>(&sel)
#define QV_CALLFUNCO_SELECTOR(sel) static_cast<eng::SEL_CallFuncO>(&sel)

// Declares `static T* create()`: new, init(), autorelease; null when init fails.
#define QV_CREATE_FUNC(T)                                                                                              \
    static T* create()                                                                                                 \
    {                                                                                                                  \
        T* obj = new T();                                                                                              \
        if (obj->init()) {                                                                                             \
            obj->autorelease();                                                                                        \
            return obj;                                                                                                \
        }                                                                                                              \
        delete obj;                                                                                                    \
        return nullptr;                                                                                                \
    }
// NOLINTEND(bugprone-macro-parentheses)
