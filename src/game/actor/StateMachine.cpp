#include "game/actor/StateMachine.h"

bool StateMachine::setState(int state, int param, float, int, int, int)
{
    // TODO: filled in with the state machine: the transition table, timed follow-ups and state entry.
    m_state = state;
    m_param = param;
    return true;
}
