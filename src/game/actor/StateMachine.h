// A state machine over a host that approves transitions and hears every exit
// and entry; a state may be timed, moving on to a queued state when its
// timer runs out. Used by characters and by the cut-scene play books.
#pragma once

enum CharactorState {
    eCharactorState_Idle = 0,
    eCharactorState_Move = 1,
    eCharactorState_Attack = 2,
    eCharactorState_Death = 4,
};

class ITransationInfo {
public:
    virtual bool getStateTransitionInfo(int from, int to) = 0;
    virtual void onStateExit(int state, int param) = 0;
    virtual void onStateEnter(int state, int param) = 0;

protected:
    ~ITransationInfo() = default;
};

class StateMachine {
public:
    // Reset to no state (state and parameter -1, no timer). A null host
    // approves every transition and hears nothing.
    explicit StateMachine(ITransationInfo* host = nullptr) : m_host(host) {}

    int getCurrentState() const { return m_state; }
    int getCurrentParam() const { return m_param; }
    bool isTimerPending() const { return m_pending; }

    // Refused (false) when the state and parameter are the current ones,
    // while a timed state is pending, or when the host refuses. A duration
    // other than 0 makes the state timed: when it runs out the machine moves
    // to nextState/nextParam, timed by nextDuration.
    bool setState(int state, int param, float duration = 0.f, int nextState = 0, int nextParam = 0,
                  float nextDuration = 0.f);
    // As setState, but also while a timed state is pending, whose timer it drops.
    bool setStatePromptly(int state, int param, float duration = 0.f, int nextState = 0, int nextParam = 0,
                          float nextDuration = 0.f);
    // Counts the timer down; when it runs out, the queued state becomes current.
    void updateMachine(float dt);

private:
    bool change(int state, int param, float duration, int nextState, int nextParam, float nextDuration);

    ITransationInfo* m_host;
    int m_state = -1;
    int m_param = -1;
    bool m_pending = false;
    float m_timer = 0.f;
    int m_nextState = 0;
    int m_nextParam = 0;
    float m_nextDuration = 0.f;
};
