// The character state machine: its transition table, the six setters'
// checks, and the timed follow-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/StateMachine.h"

namespace {

// An owner that answers with the characters' table and records every call.
class Recorder : public ITransationInfo {
public:
    int getStateTransitionInfo(int from, int to) override
    {
        // The table is read as a flat array of 8 rows with 8 entries each, so from 4 to 7 is entry
        // 4 * 8 + 7 = 39. An index outside 0 to 7 is answered with 0, which counts as a refusal,
        // before the table is touched.
        if (from < 0 || from > 7 || to < 0 || to > 7)
            return 0;
        return CharacterStateTransTable()[from * 8 + to];
    }
    void onStateExit(int state, int param) override { calls.push_back("exit " + pair(state, param)); }
    void onStateEnter(int state, int param) override { calls.push_back("enter " + pair(state, param)); }
    // Joins state and parameter as "4,42", so one string comparison checks both numbers, and the
    // order of the strings in calls checks the order of the callbacks.
    static std::string pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    std::vector<std::string> calls;
};

// A machine forced into `state` with parameter 0.
struct Machine {
    explicit Machine(int state)
    {
        // The start state is forced because the table lets no state lead to some of them by
        // request, for example 5 or 6. Clearing the record afterwards leaves only the calls made
        // by the test itself.
        machine.setStateForce(state, 0);
        owner.calls.clear();
    }
    // The owner stands before the machine because members are constructed in this order and
    // destroyed in reverse: the machine gets the address of a finished object and is gone before
    // it.
    Recorder owner;
    StateMachine machine{&owner};
};

}  // namespace

TEST(CharacterStateTable, EveryTransition)
{
    // Row: from state; the states it may change to.
    const std::vector<std::vector<int>> allowed = {
        {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, {0, 1, 2, 4}, {0, 1, 2, 4}, {7}, {}, {}, {}};
    for (int from = 0; from < 8; ++from) {
        for (int to = 0; to < 8; ++to) {
            const bool expected = std::find(allowed[from].begin(), allowed[from].end(), to) != allowed[from].end();
            // Every pair gets its own machine, since an accepted change would leave the next pair
            // with the wrong start state. State 3 is missing from its own row, so 3 to 3 is
            // refused even with the new parameter 9.
            Machine m(from);
            // A new parameter, so the diagonal is a real request.
            EXPECT_EQ(expected, m.machine.setState(to, 9)) << from << " -> " << to;
            EXPECT_EQ(expected ? to : from, m.machine.getCurrentState());
        }
    }
}

TEST(CharacterStateMachine, SettersDifferInTheirChecks)
{
    struct Case {
        const char* name;
        // Default arguments do not work through a member pointer, so the type spells out all six
        // parameters and the call below passes each of them.
        bool (StateMachine::*set)(int, int, float, int, int, float);
        int from;  // the current state (parameter 0)
        int state;
        int param;
        bool timed;  // a timed transition pending
        bool entered;
    };
    // Read the cases in pairs. From state 1 with parameter 0, a request for state 1 with parameter
    // 3 is accepted by setState but refused by setState2, which already objects to the same state.
    const Case cases[] = {
        {"setState same state and parameter", &StateMachine::setState, 1, 1, 0, false, false},
        {"setState new facing while walking", &StateMachine::setState, 1, 1, 3, false, true},
        {"setState refused while timed", &StateMachine::setState, 0, 1, 0, true, false},
        {"setStatePromptly ignores the timer", &StateMachine::setStatePromptly, 0, 1, 0, true, true},
        {"setStatePromptly asks the table", &StateMachine::setStatePromptly, 4, 0, 0, false, false},
        {"setStateForce ignores the table", &StateMachine::setStateForce, 7, 0, 0, false, true},
        {"setStateForce same state and parameter", &StateMachine::setStateForce, 7, 7, 0, false, false},
        {"setState2 refuses the current state", &StateMachine::setState2, 1, 1, 3, false, false},
        {"setStatePromptly2 another state", &StateMachine::setStatePromptly2, 1, 0, 0, true, true},
        {"setStateForce2 refuses the current state", &StateMachine::setStateForce2, 6, 6, 5, false, false},
        {"setStateForce2 leaves Vanish", &StateMachine::setStateForce2, 6, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        Recorder owner;
        StateMachine machine(&owner);
        // A time of 5 seconds leaves a follow-up pending. No update runs in this test, so the
        // timer is still running when the setter under test is called.
        machine.setStateForce(c.from, 0, c.timed ? 5.f : 0.f, 0, 0, 0.f);
        owner.calls.clear();
        EXPECT_EQ(c.entered, (machine.*c.set)(c.state, c.param, 0.f, 0, 0, 0.f)) << c.name;
        // An accepted change reports the exit with the old parameter 0 first and then the entry
        // with the new one. A refused change must not reach the owner at all.
        if (c.entered) {
            EXPECT_EQ((std::vector<std::string>{"exit " + Recorder::pair(c.from, 0),
                                                "enter " + Recorder::pair(c.state, c.param)}),
                      owner.calls)
                << c.name;
        } else {
            EXPECT_TRUE(owner.calls.empty()) << c.name;
        }
    }
}

TEST(CharacterStateMachine, TimedDeathFollowedByVanish)
{
    Machine m(0);
    ASSERT_TRUE(m.machine.setStatePromptly(eCharactorState_Death, 42, 2.0f, eCharactorState_Vanish, 0, 0.f));
    m.owner.calls.clear();
    EXPECT_FALSE(m.machine.setState(eCharactorState_Idle, 0)) << "refused while the timer runs";
    // 19 updates of 0.1 take 1.9 of the 2.0 seconds, so about 0.1 is left. The update after the
    // loop adds a tiny surplus, because float rounding could otherwise leave the timer just above
    // 0.
    for (int i = 0; i < 19; ++i)
        EXPECT_FALSE(m.machine.updateMachine(0.1f));
    EXPECT_TRUE(m.owner.calls.empty());
    // The timer test is "still above 0": the update reaching 0 performs it.
    EXPECT_TRUE(m.machine.updateMachine(0.1f + 1e-6f));
    EXPECT_EQ((std::vector<std::string>{"exit 4,42", "enter 6,0"}), m.owner.calls);
    EXPECT_FALSE(m.machine.isTimed());
    m.owner.calls.clear();
    // An update far longer than the first timer shows that the follow-up was given no time of its
    // own and starts nothing more.
    EXPECT_FALSE(m.machine.updateMachine(10.f)) << "no further timed change";
    EXPECT_TRUE(m.owner.calls.empty());
    EXPECT_FALSE(m.machine.setState(eCharactorState_Idle, 0)) << "Vanish leaves only by force";
}

TEST(CharacterStateMachine, ChainOfTwoTimedLinksEndsInIdle)
{
    Machine m(0);
    // The arguments are state, parameter and duration, then the same three for the follow-up.
    // Because the follow-up has a duration too, its end needs a target, and that is Idle with
    // parameter 0.
    ASSERT_TRUE(m.machine.setState(eCharactorState_Attack, 5, 1.f, eCharactorState_Move, 3, 1.f));
    m.machine.updateMachine(1.f);
    EXPECT_EQ(eCharactorState_Move, m.machine.getCurrentState());
    EXPECT_EQ(3, m.machine.getCurrentStateParam());
    m.machine.updateMachine(1.f);
    EXPECT_EQ(eCharactorState_Idle, m.machine.getCurrentState());
    EXPECT_EQ(0, m.machine.getCurrentStateParam());
}

TEST(CharacterStateMachine, ARefusedNewParameterOnlyMarksTheChange)
{
    Machine m(1);
    // An update of zero seconds lowers the changed mark that the forced start may have left, so
    // the mark seen further down comes from the refused request.
    m.machine.updateMachine(0.f);
    EXPECT_FALSE(m.machine.isChanged());
    EXPECT_FALSE(m.machine.setState2(eCharactorState_Move, 6));
    EXPECT_TRUE(m.machine.isChanged());
    EXPECT_EQ(0, m.machine.getCurrentStateParam()) << "nothing is stored";
}
