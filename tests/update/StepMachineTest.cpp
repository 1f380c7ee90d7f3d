// The step machine: states by id, the default state, switches at the next
// update, the typed hand-over slot; and the application update flow's
// Translation and Final states on it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/AppUpdater/TFSMachine.h"
#include "common/AppUpdater/UpdateFlow.h"

using namespace UpdateTool;

namespace {

using Machine = TFSMachine<int, float, void>;
using State = TFSMState<int, float, void>;

// Probes of one machine write into one list, so the order of calls across states can be compared
// as a whole. They hold a bare pointer to it, so each test declares the journal before the machine
// and it outlives the states.
struct Journal {
    std::vector<std::string> events;
};

class Probe : public State {
public:
    // With next left at -1 the probe answers its own id from checkTrans_impl and stays current;
    // any id from 0 up is asked for after every update.
    Probe(int id, Journal* journal, int next = -1, bool initOk = true)
        : State(id), m_journal(journal), m_next(next), m_initOk(initOk)
    {
    }
    std::string seen;  // the hand-over read in onEnter
    bool readInt = false;

protected:
    void onEnter() override
    {
        log("enter");
        int value = 0;
        // seen stays empty both when reading is off and when the slot holds no int, so a test can
        // tell a delivered value from none.
        if (readInt && getParent()->getEnterStateData(value))
            seen = std::to_string(value);
    }
    void onExit() override { log("exit"); }
    void onUpdate(const float&) override { log("update"); }
    bool onInit() override
    {
        log("init");
        return m_initOk;
    }
    int checkTrans_impl() const override { return m_next < 0 ? getId() : m_next; }

private:
    void log(const char* what) { m_journal->events.push_back(std::string(what) + std::to_string(getId())); }
    Journal* m_journal;
    int m_next;
    bool m_initOk;
};

TEST(StepMachineTest, TheFirstUpdateEntersTheDefaultAndSwitchesWaitForTheNextUpdate)
{
    Journal j;
    Machine machine(0);
    auto* one = new Probe(1, &j, 2);
    auto* two = new Probe(2, &j);
    // State 2 goes in before state 1, so the init order and the default checked below must come
    // from the ids and not from the order of adding.
    ASSERT_TRUE(machine.addState(two));
    ASSERT_TRUE(machine.addState(one));
    Probe duplicate(1, &j);
    EXPECT_FALSE(machine.addState(&duplicate));  // refused, still the caller's
    EXPECT_FALSE(machine.setDefaultStateId(7));
    EXPECT_FALSE(machine.transTo(7));
    ASSERT_TRUE(machine.init());
    EXPECT_EQ((std::vector<std::string>{"init1", "init2"}), j.events);  // ascending ids; the lowest is the default
    j.events.clear();
    machine.update(0.f);
    // State 1 already answers 2 here, yet no exit1 follows: the switch opens the next update,
    // which then runs exit1, enter2 and update2 in one call.
    EXPECT_EQ((std::vector<std::string>{"enter1", "update1"}), j.events);
    EXPECT_EQ(one, machine.getCurrentState());
    j.events.clear();
    machine.update(0.f);
    EXPECT_EQ((std::vector<std::string>{"exit1", "enter2", "update2"}), j.events);
    j.events.clear();
    machine.update(0.f);
    EXPECT_EQ((std::vector<std::string>{"update2"}), j.events);  // its own id keeps it
}

TEST(StepMachineTest, AnUnknownAnswerKeepsTheStateAndAFailedInitStopsTheRest)
{
    Journal j;
    Machine machine(0);
    // No state has the id 99, so the second update neither exits nor enters again; it just updates
    // state 1 once more.
    machine.addState(new Probe(1, &j, 99));
    machine.init();
    machine.update(0.f);
    machine.update(0.f);
    EXPECT_EQ((std::vector<std::string>{"init1", "enter1", "update1", "update1"}), j.events);

    Journal k;
    Machine failing(0);
    failing.addState(new Probe(1, &k));
    failing.addState(new Probe(2, &k, -1, false));
    failing.addState(new Probe(3, &k));
    EXPECT_FALSE(failing.init());
    EXPECT_EQ((std::vector<std::string>{"init1", "init2"}), k.events);
}

TEST(StepMachineTest, TheHandOverIsTypedAndGoneAfterTheNextEnter)
{
    Journal j;
    Machine machine(0);
    auto* one = new Probe(1, &j, 2);
    auto* two = new Probe(2, &j, 3);
    auto* three = new Probe(3, &j);
    two->readInt = three->readInt = true;
    machine.addState(one);
    machine.addState(two);
    machine.addState(three);
    machine.init();
    machine.update(0.f);
    // The slot is filled while state 1 is current, ahead of the update that enters state 2,
    // because it is read in onEnter.
    machine.setEnterStateData(41);
    machine.setEnterStateData(42);  // the second value replaces the first
    std::string text;
    // Asking for the wrong type fails without using up the value: state 2 still reads 42
    // afterwards.
    EXPECT_FALSE(machine.getEnterStateData(text));
    machine.update(0.f);
    EXPECT_EQ("42", two->seen);
    int left = 0;
    EXPECT_FALSE(machine.getEnterStateData(left));
    machine.update(0.f);
    EXPECT_EQ("", three->seen);
    machine.destroy();
    EXPECT_EQ(nullptr, machine.getCurrentState());
    machine.update(0.f);  // empty: nothing happens
}

// A step of the flow that fails or succeeds as told.
class FakeStep : public UpdateStep<FLOW_COPY_APP_VERSION> {
public:
    FakeStep(const FlowId& next, std::vector<int> results) : UpdateStep(next), m_results(std::move(results)) {}
    int entered = 0;

protected:
    void onEnter() override
    {
        // Each visit takes the next result and the last one repeats: {0, 1} fails the first visit
        // and succeeds on the second and all later ones. The list needs at least one entry.
        m_result = m_results[static_cast<size_t>(entered) < m_results.size() ? entered : m_results.size() - 1];
        ++entered;
    }

private:
    std::vector<int> m_results;
};

class FlowStatesTest : public ::testing::Test {
protected:
    void build(FakeStep* step)
    {
        updater.addState(new Idle());
        updater.addState(new Translation());
        updater.addState(new UpdateTool::Final());
        updater.addState(step);
        // Set after the step is added, since the machine refuses a default id it does not know.
        updater.setDefaultStateId(FLOW_COPY_APP_VERSION);
        ASSERT_TRUE(updater.init());
    }
    // The first update only enters the default step, so run(2) shows where that step's first
    // result leads.
    FlowId run(int updates)
    {
        for (int i = 0; i < updates; ++i)
            updater.update(0.f);
        return updater.getCurrentState()->getId();
    }
    Updater updater;
};

TEST_F(FlowStatesTest, ASuccessGoesToTheSuccessorAndFinalMarksTheEnd)
{
    auto* step = new FakeStep(FLOW_FINAL, {1});
    build(step);
    EXPECT_EQ(FLOW_FINAL, run(2));
    EXPECT_EQ(PROGRESS_FINISHED, updater.m_context.getCurProgressId());
    EXPECT_EQ(100, updater.m_context.getCurProgress());
    EXPECT_EQ(FLOW_IDLE, run(1));
}

TEST_F(FlowStatesTest, ASuccessorOfZeroMeansIdle)
{
    // The step succeeds on update 1, and update 2 is already in Idle, with no stop at Translation.
    build(new FakeStep(FLOW_UPDATER, {1}));
    EXPECT_EQ(FLOW_IDLE, run(2));
}

TEST_F(FlowStatesTest, WithoutAQuestionHandlerTheFirstFailureEndsTheFlow)
{
    // A result of 0 is a failure: update 2 enters Translation, and with nobody to ask, update 3
    // ends in Idle.
    auto* step = new FakeStep(FLOW_FINAL, {0});
    build(step);
    EXPECT_EQ(FLOW_TRANSLATION, run(2));
    EXPECT_EQ(FLOW_IDLE, run(1));
}

TEST_F(FlowStatesTest, TheAnswerToAFailureRetriesSkipsOrGivesUp)
{
    // Accept and skip both go on to the successor as if the step had succeeded; only retry enters
    // the step a second time.
    const struct {
        ConfirmValue answer;
        FlowId after;
        int entered;
    } cases[] = {
        {CONFIRM_RETRY_STEP, FLOW_COPY_APP_VERSION, 2},
        {CONFIRM_ACCEPT, FLOW_FINAL, 1},
        {CONFIRM_SKIP, FLOW_FINAL, 1},
        {CONFIRM_REFUSE, FLOW_IDLE, 1},
    };
    for (const auto& c : cases) {
        // A flow of its own for each case, so no answer or state carries over from the case
        // before.
        Updater flow;
        auto* step = new FakeStep(FLOW_FINAL, {0, 1});
        flow.addState(new Idle());
        flow.addState(new Translation());
        flow.addState(new UpdateTool::Final());
        flow.addState(step);
        flow.setDefaultStateId(FLOW_COPY_APP_VERSION);
        flow.init();
        struct Answer {
            Context* context;
            ConfirmValue value;
            // Starts at a value the flow is not expected to ask with, so the check for
            // CONFIRM_RETRY also proves that the callback ran.
            ConfirmType asked = CONFIRM_NONE;
            void onQuestion(ConfirmType type)
            {
                asked = type;
                // The screen answers from its own thread; here straight away
                // once the step waits (after this callback returns).
                std::thread([this] {
                    // A false return means the step is not waiting yet, so the value is offered
                    // again. Looping inside the callback itself would never end, as the wait
                    // starts only after it returns.
                    while (!context->setConfirmValue(value)) {
                    }
                }).detach();
            }
        } answer{&flow.m_context, c.answer};
        flow.m_context.setNeedConfirmCallback(
            fastdelegate::FastDelegate1<ConfirmType, void>(&answer, &Answer::onQuestion));
        // Update 1 fails in the step, update 2 enters Translation, and update 3 enters the state
        // the answer chose.
        for (int i = 0; i < 3; ++i)
            flow.update(0.f);
        EXPECT_EQ(CONFIRM_RETRY, answer.asked);
        EXPECT_EQ(c.after, flow.getCurrentState()->getId()) << c.answer;
        EXPECT_EQ(c.entered, step->entered) << c.answer;
    }
}

TEST_F(FlowStatesTest, TranslationWithoutParametersKeepsThoseOfItsLastVisit)
{
    auto* step = new FakeStep(FLOW_FINAL, {1});
    build(step);
    // Requested before any update, so the first one ends in Translation instead of the default
    // step.
    EXPECT_TRUE(updater.transTo(FLOW_TRANSLATION));
    EXPECT_EQ(FLOW_TRANSLATION, run(1));  // zero parameters: no question, on to Idle
    EXPECT_EQ(FLOW_IDLE, run(1));
}

}  // namespace
