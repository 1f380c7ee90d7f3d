// A small finite-state machine: a set of states keyed by id, a default state
// entered by the first update, one update of the current state per call, and
// a switch to the state that the current one asks for at the start of the
// following update. A machine is a state too, so machines nest. A slot on the
// machine hands one value of any type to the state entered next; reading it
// checks the type.
#pragma once

#include <map>

namespace UpdateTool {

template <class Id, class Time, class P>
class TFSMachine;

template <class Id, class Time, class P>
class TFSMState {
public:
    explicit TFSMState(const Id& id) : m_id(id) {}
    virtual ~TFSMState() = default;
    TFSMState(const TFSMState&) = delete;
    TFSMState& operator=(const TFSMState&) = delete;

    void enter() { onEnter(); }
    void exit() { onExit(); }
    void update(const Time& t) { onUpdate(t); }
    void render() { onRender(); }
    bool init() { return onInit(); }
    void destroy() { onDestroy(); }
    Id checkTrans() const { return checkTrans_impl(); }
    const Id& getId() const { return m_id; }
    TFSMachine<Id, Time, P>* getParent() { return m_parent; }
    const TFSMachine<Id, Time, P>* getParent() const { return m_parent; }

protected:
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onUpdate(const Time&) {}
    virtual void onRender() {}
    virtual bool onInit() { return true; }
    virtual void onDestroy() {}
    // The state that should be current; its own id keeps it.
    virtual Id checkTrans_impl() const { return m_id; }

private:
    friend class TFSMachine<Id, Time, P>;
    Id m_id;
    TFSMachine<Id, Time, P>* m_parent = nullptr;
};

// The operations of one value type; equal tables mean the same type.
struct TFSMParamHander {
    int (*size)() = nullptr;
    void (*copy)(void* destination, const void* source) = nullptr;
    void (*destroy)(void* value) = nullptr;
    void* (*clone)(const void* value) = nullptr;
    void* (*create)() = nullptr;

    bool empty() const { return size == nullptr; }
    void clear() { *this = TFSMParamHander(); }
    bool operator==(const TFSMParamHander& o) const
    {
        return size == o.size && copy == o.copy && destroy == o.destroy && clone == o.clone && create == o.create;
    }
};

template <class T>
struct TFSMParamHanderGen {
    static int _size() { return static_cast<int>(sizeof(T)); }
    static void _copy(void* destination, const void* source)
    {
        if (destination != source)
            *static_cast<T*>(destination) = *static_cast<const T*>(source);
    }
    static void _destroy(void* value) { delete static_cast<T*>(value); }
    static void* _clone(const void* value) { return new T(*static_cast<const T*>(value)); }
    static void* _create() { return new T(); }
    static TFSMParamHander invoke()
    {
        TFSMParamHander h;
        h.size = &_size;
        h.copy = &_copy;
        h.destroy = &_destroy;
        h.clone = &_clone;
        h.create = &_create;
        return h;
    }
};

// The value handed to the next state; owned by the slot.
struct TFSMStateEnterParam {
    void* m_data = nullptr;
    TFSMParamHander m_handler;

    TFSMStateEnterParam() = default;
    TFSMStateEnterParam(const TFSMStateEnterParam&) = delete;
    TFSMStateEnterParam& operator=(const TFSMStateEnterParam&) = delete;
    ~TFSMStateEnterParam()
    {
        if (m_data && !m_handler.empty())
            m_handler.destroy(m_data);
    }
    bool empty() const { return m_data == nullptr || m_handler.empty(); }
    void clear()
    {
        if (m_data && !m_handler.empty())
            m_handler.destroy(m_data);
        m_data = nullptr;
        m_handler.clear();
    }
};

template <class Id, class Time, class P>
class TFSMachine : public TFSMState<Id, Time, P> {
public:
    using State = TFSMState<Id, Time, P>;

    explicit TFSMachine(const Id& id) : State(id) {}
    ~TFSMachine() override { _destroy(); }

    // False when the id is taken (the caller keeps the object); the machine
    // owns an accepted state.
    bool addState(State* state)
    {
        if (state == nullptr || m_states.count(state->getId()) != 0)
            return false;
        m_states[state->getId()] = state;
        state->m_parent = this;
        return true;
    }
    bool setDefaultStateId(const Id& id)
    {
        auto it = m_states.find(id);
        if (it == m_states.end())
            return false;
        m_defaultState = it->second;
        return true;
    }
    // The switch happens at the next update.
    bool transTo(const Id& id)
    {
        auto it = m_states.find(id);
        if (it == m_states.end())
            return false;
        m_pendingState = it->second;
        return true;
    }
    State* getCurrentState() { return m_currentState; }

    void update(const Time& t)
    {
        if (m_states.empty())
            return;
        if (m_pendingState) {
            if (m_currentState)
                m_currentState->exit();
            m_previousState = m_currentState;
            m_currentState = m_pendingState;
            m_pendingState = nullptr;
            m_currentState->enter();
            m_enterParam.clear();
            m_currentState->update(t);
        } else if (m_currentState) {
            m_currentState->update(t);
        } else {
            if (m_defaultState == nullptr)
                return;
            m_currentState = m_defaultState;
            m_currentState->enter();
            m_enterParam.clear();
            m_currentState->update(t);
        }
        const Id next = m_currentState->checkTrans();
        if (!(next == m_currentState->getId()))
            transTo(next);
    }

    template <class T>
    void setEnterStateData(T value)
    {
        m_enterParam.clear();
        m_enterParam.m_handler = TFSMParamHanderGen<T>::invoke();
        m_enterParam.m_data = m_enterParam.m_handler.clone(&value);
    }
    template <class T>
    bool getEnterStateData(T& out)
    {
        if (m_enterParam.empty() || !(m_enterParam.m_handler == TFSMParamHanderGen<T>::invoke()))
            return false;
        m_enterParam.m_handler.copy(&out, m_enterParam.m_data);
        return true;
    }

protected:
    void onRender() override
    {
        if (m_currentState)
            m_currentState->render();
    }
    bool onInit() override
    {
        for (auto& entry : m_states)
            if (!entry.second->init())
                return false;
        if (m_defaultState == nullptr && !m_states.empty())
            m_defaultState = m_states.begin()->second;
        return true;
    }
    void onDestroy() override { _destroy(); }

private:
    void _destroy()
    {
        for (auto& entry : m_states) {
            entry.second->destroy();
            delete entry.second;
        }
        m_states.clear();
        m_previousState = m_currentState = m_defaultState = m_pendingState = nullptr;
    }

    State* m_previousState = nullptr;
    State* m_currentState = nullptr;
    State* m_defaultState = nullptr;
    State* m_pendingState = nullptr;
    std::map<Id, State*> m_states;
    TFSMStateEnterParam m_enterParam;
};

}  // namespace UpdateTool
