// The quiz window over the sample world with the run's layouts and the
// sample questions: one whole quiz played through the phase timer by the
// frame loop (countdown, a question, a help, choosing, committing once, the
// reply, the end), the helps' refusals and the right-answer help, the rank
// list with escaped names, and the visibility of each phase.
#include "gameui/ActivityTestSupport.h"
#include "gameui/HudTestSupport.h"

#include "UI/CWaitingUI.h"
#include "UI/UIMarkup.h"
#include "game/actor/CPlayer.h"
#include "gameui/daily/DailyCfg.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/quiz/CQuestionAndAnswerUI.h"
#include "gameui/quiz/CQuestionManager.h"
#include "protocol/pk_toplist.h"

namespace {

using hudtest::HudTest;

constexpr const char* kWindow = "QuestionsAndAnswers.ui";

pk::GS2U_AnswerQuestion question(int qid, int number, std::initializer_list<int> order, int rightLeft = 1,
                                 int removeLeft = 1, int doubleLeft = 1)
{
    pk::GS2U_AnswerQuestion q{};
    q.questionId = qid;
    q.number = int8_t(number);
    q.questions = 3;
    q.score = 40;
    q.rightLeft = int8_t(rightLeft);
    q.removeLeft = int8_t(removeLeft);
    q.doubleLeft = int8_t(doubleLeft);
    int i = 0;
    for (int answer : order)
        q.slotAnswer[i++] = int8_t(answer);
    q.removedAnswer[0] = 2;
    q.removedAnswer[1] = 4;
    return q;
}

class QuizScreen : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterWorld(10);
        ASSERT_NE(nullptr, hero);
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(hudtest::hudTexts({{759, "Refused"},
                                                             {858, "Read"},
                                                             {859, "Answer"},
                                                             {860, "Result"},
                                                             {861, "Starts in %d:%d"},
                                                             {862, "Over"},
                                                             {863, "Not begun"},
                                                             {864, "No answer"},
                                                             {865, "Right"},
                                                             {866, "Two off"},
                                                             {867, "Double"},
                                                             {868, "%s granted (%s)"},
                                                             {869, "Right +%d (%d)"},
                                                             {870, "Wrong: %s (%s)"},
                                                             {871, "None left"},
                                                             {872, "Choose first"}}));
        connect();
        sent();
    }
    void TearDown() override
    {
        quizScreen()->uninit();
        CQuestionManager::instance()->clear();
        CIconRemindPage::instance()->unInit();
        HudTest::TearDown();
    }
    static CQuestionAndAnswerUI* quizScreen() { return CQuestionAndAnswerUI::instance(); }
    static CQuestionManager* quiz() { return CQuestionManager::instance(); }
    static std::string textOf(const char* name)
    {
        UI* e = part(kWindow, name);
        return e ? e->getText() : "<missing>";
    }
    static bool shown(const char* name)
    {
        UI* e = part(kWindow, name);
        return e && e->isVisible();
    }
    // Whole seconds of the frame loop until the state changes, at most 100.
    int secondsUntilStateLeaves(int state)
    {
        int n = 0;
        while (quizScreen()->getState() == state && n < 100) {
            frame(1.f);
            ++n;
        }
        return n;
    }
    std::vector<worldtest::Sent> sentOf(int id)
    {
        std::vector<worldtest::Sent> out;
        for (const worldtest::Sent& s : sent())
            if (s.id == id)
                out.push_back(s);
        return out;
    }
    void tapPart(const char* name)
    {
        UI* e = part(kWindow, name);
        ASSERT_NE(nullptr, e) << name;
        tap(centreOf(e));
    }
    std::vector<std::string> tipTexts() const
    {
        std::vector<std::string> out;
        for (const MSGTips_Data& tip : MessageTips::instance()->getShownTips())
            out.push_back(activitytest::tipText(tip));
        for (const MSGTips_AddData& tip : MessageTips::instance()->getPendingTips())
            out.push_back(tip.text);
        return out;
    }
    CPlayer* hero = nullptr;
};

}  // namespace

TEST_F(QuizScreen, AWholeQuizRunsThroughItsPhasesAndCommitsOnce)
{
    // The announcement builds the window hidden and shows the reminder icon.
    pk::GS2U_AnswerReady ready{};
    ready.seconds = 3;
    quiz()->OnGS2U_AnswerReady(ready);
    ASSERT_TRUE(quizScreen()->isBuilt());
    EXPECT_EQ(0, quizScreen()->getState());
    EXPECT_FALSE(quizScreen()->getWindow()->isVisible());
    EXPECT_FALSE(shown("ranklist")) << "no rank list in the countdown";
    const IconData* icon = nullptr;
    for (const IconData& i : CIconRemindPage::instance()->getIcons())
        if (i.type == Icon_Question)
            icon = &i;
    ASSERT_NE(nullptr, icon);
    ASSERT_NE(nullptr, icon->element);
    // The HUD's icon opens the window; a new announcement starts the count again.
    frames(30, 1.f / 60.f);
    tap(centreOf(icon->element));
    ASSERT_TRUE(quizScreen()->getWindow()->isVisible());
    frames(60, 1.f / 60.f);
    quiz()->OnGS2U_AnswerReady(ready);
    frame(1.f / 60.f);
    EXPECT_EQ("Starts in 0:3", textOf("6TopicInfo"));
    // The shown second falls one step a frame at most; the phase ends when it
    // falls below 0, and the countdown then waits for the first question.
    EXPECT_EQ(4, secondsUntilStateLeaves(0));
    EXPECT_EQ(4, quizScreen()->getState());

    // The question: option A shows answer 3, B answer 1 (the right one), C 4, D 2.
    quiz()->OnGS2U_AnswerQuestion(question(2, 1, {3, 1, 4, 2}));
    EXPECT_EQ(1, quizScreen()->getState());
    EXPECT_EQ(1, quizScreen()->getRightOption());
    EXPECT_EQ("1/3", textOf("progress"));
    EXPECT_EQ("40", textOf("MyPoint"));
    EXPECT_EQ("What do the slimes of the cave fear most?", textOf("6TopicInfo"));
    EXPECT_EQ("A.Music", textOf("AInfo"));
    EXPECT_EQ("B.Fire", textOf("BInfo"));
    EXPECT_EQ("Answer(1/1)", textOf("Button11"));
    for (const char* name : {"Button11", "Button12", "Button13", "TextNSF", "disable_A", "ranklist", "Time"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("commit"));

    // The eliminate help: asked, granted, two options go.
    tapPart("Button12");
    EXPECT_EQ(1, quizScreen()->getHelpInUse());
    std::vector<worldtest::Sent> asked = sentOf(pk::MSG_U2GS_AnswerSpecial);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(1, asked[0].field<int32_t>(0));
    pk::U2GS_AnswerSpecialRet granted{};
    quiz()->OnU2GS_AnswerSpecialRet(granted);
    EXPECT_EQ("Two off granted (Two off)", textOf("state_info"));
    for (const char* name : {"Button11", "Button12", "Button13", "TextNSF", "TextVipSF"})
        EXPECT_FALSE(shown(name)) << name;
    // Answers 2 and 4 are gone: option A (3) and B (1) stay.
    const bool enabled[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(enabled[i], quizScreen()->isOptionEnabled(i)) << i;

    EXPECT_EQ(10, secondsUntilStateLeaves(1)) << "the help's tap took the first step";
    ASSERT_EQ(2, quizScreen()->getState());
    EXPECT_TRUE(shown("commit"));
    EXPECT_TRUE(shown("disable_C")) << "eliminated";
    EXPECT_FALSE(shown("disable_A"));

    // Touching an eliminated option's button deselects every enabled one.
    tapPart("ABtn");
    EXPECT_TRUE(quizScreen()->isOptionSelected(0));
    tapPart("CBtn");
    EXPECT_FALSE(quizScreen()->isOptionSelected(0));
    EXPECT_FALSE(quizScreen()->isOptionSelected(2));
    tapPart("commit");
    EXPECT_EQ("Choose first", tipTexts().back());
    EXPECT_TRUE(shown("commit"));

    // Two seconds in, B is chosen and committed: nothing is sent before the phase ends.
    frame(1.f);
    frame(1.f);
    tapPart("BBtn");
    EXPECT_TRUE(shown("ChooseUI13"));
    tapPart("commit");
    EXPECT_FALSE(shown("commit"));
    EXPECT_TRUE(shown("disable_A"));
    EXPECT_FALSE(shown("disable_B"));
    EXPECT_TRUE(sentOf(pk::MSG_U2GS_AnswerCommit).empty());
    tapPart("ABtn");
    EXPECT_TRUE(quizScreen()->isOptionSelected(1)) << "a committed choice stays";

    EXPECT_EQ(9, secondsUntilStateLeaves(2)) << "the first tap and two seconds took three steps";
    ASSERT_EQ(3, quizScreen()->getState());
    std::vector<worldtest::Sent> commits = sentOf(pk::MSG_U2GS_AnswerCommit);
    ASSERT_EQ(1u, commits.size());
    EXPECT_EQ(1, commits[0].field<int32_t>(0)) << "the question's number";
    EXPECT_EQ(1, commits[0].field<int32_t>(4)) << "the answer option B shows";
    EXPECT_EQ(2, commits[0].field<int32_t>(8)) << "seconds taken";
    EXPECT_EQ("Result", textOf("Text"));

    pk::U2GS_AnswerCommitRet right{};
    right.result = 0;
    right.points = 18;
    quiz()->U2GS_AnswerCommitRet(right);
    EXPECT_EQ("Right +18 (18)", textOf("state_info"));
    EXPECT_EQ("58", textOf("MyPoint"));

    EXPECT_EQ(7, secondsUntilStateLeaves(3));
    EXPECT_EQ(4, quizScreen()->getState());
    EXPECT_TRUE(sentOf(pk::MSG_U2GS_AnswerCommit).empty()) << "committed once";

    pk::GS2U_AnswerClose end{};
    quiz()->OnGS2U_AnswerClose(end);
    EXPECT_EQ(4, quizScreen()->getState());
    EXPECT_EQ("Over", textOf("6TopicInfo"));
    EXPECT_FALSE(CIconRemindPage::instance()->isHaveIcon(Icon_Question));
    tapPart("btnQuit");
}

TEST_F(QuizScreen, TheRightAnswerHelpCommitsAtOnceAndRefusalsLeaveTheHelps)
{
    quizScreen()->open();
    // No uses left: the red tip, nothing sent.
    quiz()->OnGS2U_AnswerQuestion(question(1, 1, {2, 3, 1, 4}, 0, 1, 1));
    quizScreen()->useSpecialFunc(0);
    EXPECT_EQ("<C=255,0,0>[Right]</C>None left", tipTexts().back());
    EXPECT_TRUE(sentOf(pk::MSG_U2GS_AnswerSpecial).empty());
    // Refused by the server: asked again in the same reading phase.
    quizScreen()->useSpecialFunc(2);
    EXPECT_EQ(1u, sentOf(pk::MSG_U2GS_AnswerSpecial).size());
    pk::U2GS_AnswerSpecialRet refused{};
    refused.result = 1;
    quiz()->OnU2GS_AnswerSpecialRet(refused);
    EXPECT_EQ("<C=255,0,0>[Double]</C>Refused", tipTexts().back());
    EXPECT_EQ(-1, quizScreen()->getHelpInUse());

    // The right answer granted in reading: answering commits option C with 0 seconds.
    quiz()->OnGS2U_AnswerQuestion(question(1, 2, {2, 3, 1, 4}));
    quizScreen()->useSpecialFunc(0);
    pk::U2GS_AnswerSpecialRet granted{};
    quiz()->OnU2GS_AnswerSpecialRet(granted);
    EXPECT_TRUE(quizScreen()->isOptionSelected(2));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(quizScreen()->isOptionEnabled(i)) << i;
    secondsUntilStateLeaves(1);
    EXPECT_FALSE(shown("commit")) << "committed at once";
    tapPart("ABtn");
    EXPECT_TRUE(quizScreen()->isOptionSelected(2)) << "the player cannot change it";
    secondsUntilStateLeaves(2);
    std::vector<worldtest::Sent> commits = sentOf(pk::MSG_U2GS_AnswerCommit);
    ASSERT_EQ(1u, commits.size());
    EXPECT_EQ(2, commits[0].field<int32_t>(0));
    EXPECT_EQ(1, commits[0].field<int32_t>(4));
    EXPECT_EQ(0, commits[0].field<int32_t>(8));
    pk::U2GS_AnswerCommitRet wrong{};
    wrong.result = 1;
    quiz()->U2GS_AnswerCommitRet(wrong);
    EXPECT_EQ("Wrong: C (C)", textOf("state_info"));

    // Help 0 asked but unanswered when answering starts: nothing committed.
    quiz()->OnGS2U_AnswerQuestion(question(1, 3, {1, 2, 3, 4}));
    quizScreen()->useSpecialFunc(0);
    tipTexts();
    secondsUntilStateLeaves(1);
    EXPECT_EQ("Choose first", tipTexts().back());
    EXPECT_TRUE(shown("commit"));
    // No answer at all: the line says so and nothing is sent.
    sent();
    secondsUntilStateLeaves(2);
    EXPECT_EQ("No answer", textOf("state_info"));
    EXPECT_TRUE(sentOf(pk::MSG_U2GS_AnswerCommit).empty());
}

TEST_F(QuizScreen, TheRankListKeepsTheServersOrderAndEscapesNames)
{
    quizScreen()->open();
    pk::GS2U_AnswerTopList list;
    for (const char* name : {"Zed", "<C=255,0,0>Al</C>", "Bo"}) {
        pk::AnswerTopInfo row;
        row.name = name;
        row.score = 5;
        list.rows.push_back(row);
    }
    quiz()->OnGS2U_AnswerTopList(list);
    UI* ranks = part(kWindow, "ranklist");
    ASSERT_NE(nullptr, ranks);
    ASSERT_EQ(3u, ranks->getChildren().size());
    std::vector<std::string> names;
    for (eng::Node* row : ranks->getChildren()) {
        ASSERT_FALSE(row->getChildren().empty());
        names.push_back(static_cast<UI*>(row->getChildren().front())->getText());
    }
    EXPECT_EQ("1.Zed", names[0]);
    EXPECT_EQ("2." + MarkupEscape("<C=255,0,0>Al</C>"), names[1]);
    EXPECT_NE(names[1], "2.<C=255,0,0>Al</C>");
    EXPECT_EQ("3.Bo", names[2]);
    // An empty list leaves no rows; the model's rank rows follow the server.
    quiz()->OnGS2U_AnswerTopList(pk::GS2U_AnswerTopList{});
    EXPECT_TRUE(ranks->getChildren().empty());
}
