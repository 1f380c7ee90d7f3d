// A character's state machine (Idle, Move, Attack, Death, ...).
#pragma once

enum CharactorState {
    eCharactorState_Idle = 0,
    eCharactorState_Move = 1,
    eCharactorState_Attack = 2,
    eCharactorState_Death = 4,
};

class StateMachine {
public:
    // Switches to the state with its parameter.
    bool setState(int state, int param, float duration = 0.f, int a = 0, int b = 0, int c = 0);
    int getCurrentState() const { return m_state; }
    int getCurrentParam() const { return m_param; }

private:
    int m_state = eCharactorState_Idle;
    int m_param = 0;
};
