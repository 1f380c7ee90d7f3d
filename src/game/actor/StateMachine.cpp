/*
 * Runs one current state with a parameter, an optional timer and one queued successor. The setters
 * differ in whether they heed a running timer and the owner's answer, and in whether the same
 * state with another parameter counts as a change. Accepted changes go through enter, which tells
 * the owner of the exit before the fields change and of the entry afterwards. updateMachine clears
 * the change flag and moves on to the queued state when the timer ends.
 */
#include "game/actor/StateMachine.h"

// Laid out by rows, so a transition sits at from * 8 + to: Attack to Death is entry 2 * 8 + 4 =
// 20, which is 1. Death leads only to 7, and 7 leads nowhere.
const unsigned char* CharacterStateTransTable()
{
    static const unsigned char table[eCharactorState_Count * eCharactorState_Count] = {
        // to: 0  1  2  3  4  5  6  7
        1, 1, 1, 1, 1, 1, 0, 0,  // from Idle
        1, 1, 1, 1, 1, 0, 0, 0,  // Move
        1, 1, 1, 0, 1, 0, 0, 0,  // Attack
        1, 1, 1, 0, 1, 0, 0, 0,  // 3
        0, 0, 0, 0, 0, 0, 0, 1,  // Death
        0, 0, 0, 0, 0, 0, 0, 0,  // 5
        0, 0, 0, 0, 0, 0, 0, 0,  // Vanish
        0, 0, 0, 0, 0, 0, 0, 0,  // Corpse
    };
    return table;
}

bool StateMachine::allowed(int state) const
{
    // Without an owner this is false for every state, which leaves only the forced setters able to
    // change it.
    return m_owner && m_owner->getStateTransitionInfo(m_currentState, state) != 0;
}

void StateMachine::noteRefused(int state, int param)
{
    // Asking for the current state with another parameter raises the changed flag even though it
    // was refused; the stored parameter keeps its old value.
    if (state == m_currentState && param != m_currentParam)
        m_changedFlag = true;
}

void StateMachine::enter(int state, int param, float duration, int nextState, int nextParam, float nextDuration)
{
    // The timer of the state being left goes first, so a new state with duration 0 does not
    // inherit it.
    cancelTransitionState();
    if (m_owner)
        m_owner->onStateExit(m_currentState, m_currentParam);
    m_previousState = m_currentState;
    m_currentState = state;
    m_currentParam = param;
    m_changedFlag = true;
    if (duration != 0.f) {
        m_timedFlag = true;
        m_queuedState = nextState;
        m_remainingTime = duration;
        m_queuedParam = nextParam;
        m_queuedDuration = nextDuration;
    }
    // Called last, so a handler that queries the machine already sees the new state, its parameter
    // and its timer.
    if (m_owner)
        m_owner->onStateEnter(m_currentState, m_currentParam);
}

bool StateMachine::canBeSet(int state, int param) const
{
    if (state == m_currentState && param == m_currentParam)
        return false;
    // The same tests as setState, but asking raises no flag.
    return !m_timedFlag && allowed(state);
}

bool StateMachine::canBeSetPromptly(int state, int param) const
{
    if (state == m_currentState && param == m_currentParam)
        return false;
    return allowed(state);
}

bool StateMachine::canBeSetPromptly2(int state) const { return state != m_currentState && allowed(state); }

bool StateMachine::setState(int state, int param, float duration, int nextState, int nextParam, float nextDuration)
{
    if (state == m_currentState && param == m_currentParam)
        return false;
    if (m_timedFlag || !allowed(state)) {
        noteRefused(state, param);
        return false;
    }
    enter(state, param, duration, nextState, nextParam, nextDuration);
    return true;
}

bool StateMachine::setStatePromptly(int state, int param, float duration, int nextState, int nextParam,
                                    float nextDuration)
{
    if (state == m_currentState && param == m_currentParam)
        return false;
    if (!allowed(state)) {
        noteRefused(state, param);
        return false;
    }
    enter(state, param, duration, nextState, nextParam, nextDuration);
    return true;
}

bool StateMachine::setStateForce(int state, int param, float duration, int nextState, int nextParam, float nextDuration)
{
    // Neither the timer nor the owner is asked, yet the current state with its current parameter
    // is still refused, so forcing cannot restart it.
    if (state == m_currentState && param == m_currentParam)
        return false;
    enter(state, param, duration, nextState, nextParam, nextDuration);
    return true;
}

bool StateMachine::setState2(int state, int param, float duration, int nextState, int nextParam, float nextDuration)
{
    // Here the state alone decides: the current state with a new parameter is not entered again,
    // only noted by noteRefused.
    if (state == m_currentState || m_timedFlag || !allowed(state)) {
        noteRefused(state, param);
        return false;
    }
    enter(state, param, duration, nextState, nextParam, nextDuration);
    return true;
}

bool StateMachine::setStatePromptly2(int state, int param, float duration, int nextState, int nextParam,
                                     float nextDuration)
{
    if (state == m_currentState || !allowed(state)) {
        noteRefused(state, param);
        return false;
    }
    enter(state, param, duration, nextState, nextParam, nextDuration);
    return true;
}

bool StateMachine::setStateForce2(int state, int param, float duration, int nextState, int nextParam,
                                  float nextDuration)
{
    if (state == m_currentState) {
        noteRefused(state, param);
        return false;
    }
    enter(state, param, duration, nextState, nextParam, nextDuration);
    return true;
}

bool StateMachine::updateMachine(float dt)
{
    m_changedFlag = false;
    m_previousState = m_currentState;
    if (!m_timedFlag)
        return false;
    m_remainingTime -= dt;
    // A duration of 0.5 with steps of 0.2 ends in the third call, at -0.1; the overshoot is not
    // taken off the next state's time.
    if (m_remainingTime > 0.f)
        return false;
    if (m_owner)
        m_owner->onStateExit(m_currentState, m_currentParam);
    m_remainingTime = m_queuedDuration;
    // A queued duration of 0 lets the machine rest in the new state.
    m_timedFlag = m_queuedDuration != 0.f;
    m_queuedDuration = 0.f;
    m_previousState = m_currentState;
    m_currentState = m_queuedState;
    m_currentParam = m_queuedParam;
    if (m_owner)
        m_owner->onStateEnter(m_currentState, m_currentParam);
    // Only one successor is held, so if that one is timed as well, it ends in state 0 with
    // parameter 0.
    m_queuedState = m_queuedParam = 0;
    return true;
}

void StateMachine::resetMachine()
{
    // With -1 as the current state, the next checked setter asks the owner about a transition from
    // -1.
    m_previousState = m_currentState = m_previousParam = m_currentParam = -1;
    m_changedFlag = m_timedFlag = false;
    m_remainingTime = m_queuedDuration = 0.f;
    m_queuedState = m_queuedParam = 0;
}

void StateMachine::clearLastState()
{
    m_previousState = m_currentState;
    m_previousParam = m_currentParam;
}

void StateMachine::cancelTransitionState()
{
    m_timedFlag = false;
    m_remainingTime = 0.f;
    m_queuedState = m_queuedParam = 0;
}
