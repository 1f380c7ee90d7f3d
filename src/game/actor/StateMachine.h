// A small state machine: one current state with an int parameter, the
// previous state, and one timed state that is followed by a queued state.
// Its owner allows or refuses changes and is told of every exit and entry.
#pragma once

enum CharactorState {
    eCharactorState_Idle = 0,
    eCharactorState_Move = 1,
    eCharactorState_Attack = 2,
    eCharactorState_Reserved3 = 3,
    eCharactorState_Death = 4,
    eCharactorState_Reserved5 = 5,
    eCharactorState_Vanish = 6,
    eCharactorState_Corpse = 7,
    eCharactorState_Count = 8,
};

// The owner of a state machine.
class ITransationInfo {
public:
    virtual ~ITransationInfo() = default;
    // Nonzero when the change is allowed.
    virtual int getStateTransitionInfo(int fromState, int toState) = 0;
    virtual void onStateExit(int state, int param) = 0;
    virtual void onStateEnter(int state, int param) = 0;
};

// The characters' 8 x 8 table (row: current state, column: requested state).
const unsigned char* CharacterStateTransTable();

class StateMachine {
public:
    StateMachine() = default;
    explicit StateMachine(ITransationInfo* owner) : m_owner(owner) {}
    virtual ~StateMachine() = default;

    // Each returns true when the state was entered; they differ in their
    // checks (see the .cpp).
    bool setState(int state, int param, float duration = 0.f, int nextState = 0, int nextParam = 0,
                  float nextDuration = 0.f);
    bool setStatePromptly(int state, int param, float duration = 0.f, int nextState = 0, int nextParam = 0,
                          float nextDuration = 0.f);
    bool setStateForce(int state, int param, float duration = 0.f, int nextState = 0, int nextParam = 0,
                       float nextDuration = 0.f);
    bool setState2(int state, int param, float duration = 0.f, int nextState = 0, int nextParam = 0,
                   float nextDuration = 0.f);
    bool setStatePromptly2(int state, int param, float duration = 0.f, int nextState = 0, int nextParam = 0,
                           float nextDuration = 0.f);
    bool setStateForce2(int state, int param, float duration = 0.f, int nextState = 0, int nextParam = 0,
                        float nextDuration = 0.f);

    bool canBeSet(int state, int param) const;
    bool canBeSetPromptly(int state, int param) const;
    bool canBeSetPromptly2(int state) const;

    // Runs the timer; true when the queued state was entered.
    bool updateMachine(float dt);
    void resetMachine();
    void clearLastState();
    void cancelTransitionState();

    int getCurrentState() const { return m_currentState; }
    int getCurrentStateParam() const { return m_currentParam; }
    int getCurrentParam() const { return m_currentParam; }
    int getPreviousState() const { return m_previousState; }
    bool isChanged() const { return m_changedFlag; }
    bool isTimed() const { return m_timedFlag; }
    float getRemainingTime() const { return m_remainingTime; }

private:
    bool allowed(int state) const;
    // The common tail of every setter once its checks passed.
    void enter(int state, int param, float duration, int nextState, int nextParam, float nextDuration);
    // A refused request for the current state with another parameter.
    void noteRefused(int state, int param);

    ITransationInfo* m_owner = nullptr;
    float m_remainingTime = 0.f;
    float m_queuedDuration = 0.f;
    int m_previousState = -1;
    int m_currentState = -1;
    int m_previousParam = -1;
    int m_currentParam = -1;
    int m_queuedState = 0;
    int m_queuedParam = 0;
    bool m_changedFlag = false;
    bool m_timedFlag = false;
};
