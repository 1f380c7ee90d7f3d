#include "game/actor/StateMachine.h"

bool StateMachine::setState(int state, int param, float duration, int nextState, int nextParam, float nextDuration)
{
    if (m_pending)
        return false;
    return change(state, param, duration, nextState, nextParam, nextDuration);
}

bool StateMachine::setStatePromptly(int state, int param, float duration, int nextState, int nextParam,
                                    float nextDuration)
{
    if (state == m_state && param == m_param)
        return false;
    m_pending = false;
    return change(state, param, duration, nextState, nextParam, nextDuration);
}

bool StateMachine::change(int state, int param, float duration, int nextState, int nextParam, float nextDuration)
{
    if (state == m_state && param == m_param)
        return false;
    if (m_host && !m_host->getStateTransitionInfo(m_state, state))
        return false;
    const int oldState = m_state;
    const int oldParam = m_param;
    m_state = state;
    m_param = param;
    m_pending = duration != 0.f;
    m_timer = duration;
    m_nextState = nextState;
    m_nextParam = nextParam;
    m_nextDuration = nextDuration;
    // The exit is heard after the new state is set, so that a host that
    // changes state from onStateExit cannot re-enter the old one.
    if (m_host) {
        m_host->onStateExit(oldState, oldParam);
        if (m_state == state && m_param == param)
            m_host->onStateEnter(state, param);
    }
    return true;
}

void StateMachine::updateMachine(float dt)
{
    if (!m_pending)
        return;
    m_timer -= dt;
    if (m_timer > 0.f)
        return;
    m_pending = false;
    const int oldState = m_state;
    const int oldParam = m_param;
    m_state = m_nextState;
    m_param = m_nextParam;
    m_timer = m_nextDuration;
    m_pending = m_nextDuration != 0.f;
    m_nextState = 0;
    m_nextParam = 0;
    m_nextDuration = 0.f;
    if (m_host) {
        m_host->onStateExit(oldState, oldParam);
        m_host->onStateEnter(m_state, m_param);
    }
}
