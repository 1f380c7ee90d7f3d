// The quiz messages from a loopback peer: the ready announcement's states
// and reminder icon, a question straight away, the rank rows replaced and
// emptied, the end; bad frames and questions whose option order names no
// answer dropped with a log line while the connection stays.
#include <cstring>

#include "gameui/daily/DailyCfg.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/quiz/CQuestionAndAnswerUI.h"
#include "gameui/quiz/CQuestionManager.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_toplist.h"

namespace {

using handlertest::rawFrame;

// The list is in option order: {3, 1, 4, 2} makes option A show answer 3 and option B answer 1.
// The message starts zeroed, so a list shorter than four would leave answer 0 in an option, which
// the handler drops as a bad order.
pk::GS2U_AnswerQuestion question(int number, std::initializer_list<int> order)
{
    pk::GS2U_AnswerQuestion q{};
    q.questionId = 1;
    q.number = int8_t(number);
    q.questions = 3;
    q.score = 7;
    q.rightLeft = 1;
    q.removeLeft = 0;
    q.doubleLeft = 2;
    int i = 0;
    for (int answer : order)
        q.slotAnswer[i++] = int8_t(answer);
    q.removedAnswer[0] = 2;
    q.removedAnswer[1] = 3;
    return q;
}

// The sign of the seconds chooses what the announcement does: above zero starts the countdown, 0
// leaves the state alone and -1 ends the quiz.
pk::GS2U_AnswerReady ready(int seconds)
{
    pk::GS2U_AnswerReady r{};
    r.seconds = seconds;
    return r;
}

// Counts the icons instead of asking whether one exists, so that a second icon added by a repeated
// announcement shows up as 2.
int quizIcons()
{
    int n = 0;
    for (const IconData& icon : CIconRemindPage::instance()->getIcons())
        n += icon.type == Icon_Question;
    return n;
}

class QuizHandlers : public handlertest::HandlerWorld {
protected:
    void SetUp() override
    {
        HandlerWorld::SetUp();
        // The quiz's row of the daily table, with its icon.
        DailyCfg::instance()->clear();
        DailyData row;
        row.id = 11;
        row.icon = "Activity.png";
        DailyCfg::instance()->addDailyData(row);
    }
    // The screen, the manager and the table are singletons that outlive a test. Without this
    // clearing, the next test would start with a question, rank rows or a state left over from
    // this one.
    void TearDown() override
    {
        CQuestionAndAnswerUI::instance()->uninit();
        CQuestionManager::instance()->clear();
        DailyCfg::instance()->clear();
        HandlerWorld::TearDown();
    }
    static CQuestionManager* quiz() { return CQuestionManager::instance(); }
    static int state() { return CQuestionAndAnswerUI::instance()->getState(); }
    // Scores fall by one from 100 in the order of the names, so {"Ann", "Bo"} is sent as 100 and
    // 99.
    void rank(std::initializer_list<const char*> names)
    {
        pk::GS2U_AnswerTopList list;
        int score = 100;
        for (const char* name : names) {
            pk::AnswerTopInfo row;
            row.name = name;
            row.score = score--;
            list.rows.push_back(row);
        }
        deliver(QV_FRAME(GS2U_AnswerTopList, list));
    }
};

}  // namespace

TEST_F(QuizHandlers, TheReadyAnnouncementSetsTheStateAndEmptiesTheRankRows)
{
    EXPECT_FALSE(quiz()->isCanUseSpecialFunc(0)) << "no help before the first question";
    EXPECT_EQ(0, quiz()->getSpecialFuncRemain(2));
    EXPECT_EQ(nullptr, quiz()->getRankRows());
    rank({"Ann", "Bo"});
    ASSERT_NE(nullptr, quiz()->getRankRows());
    EXPECT_EQ(2u, quiz()->getRankRows()->size()) << "stored before the screen exists";

    // The rows run in order on one world and build on each other: 0 seconds leaves the state at -1
    // in the first row but at 0 in the fourth, after the countdowns have set it.
    const struct {
        int seconds;
        int state;  // after the announcement
        int icons;
    } cases[] = {
        {0, -1, 0},  // no state change
        {30, 0, 1},  // countdown, the icon shown
        {45, 0, 1},  // a second announcement adds no second icon
        {0, 0, 1},   // still no change
        {-1, 4, 1},  // ended
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seconds " << c.seconds);
        // A fresh row before each announcement gives it something to empty; otherwise the check
        // below would pass on the emptiness left by the round before.
        rank({"Cy"});
        deliver(QV_FRAME(GS2U_AnswerReady, ready(c.seconds)));
        EXPECT_EQ(c.seconds, quiz()->getReadySeconds());
        EXPECT_EQ(c.state, state());
        EXPECT_EQ(c.icons, quizIcons());
        // An emptied list is still a list: the pointer is null just until the first rank message
        // has come.
        ASSERT_NE(nullptr, quiz()->getRankRows());
        EXPECT_TRUE(quiz()->getRankRows()->empty()) << "every announcement empties the rank rows";
    }
}

TEST_F(QuizHandlers, AQuestionStartsReadingAndTheCloseRemovesTheIcon)
{
    deliver(QV_FRAME(GS2U_AnswerQuestion, question(1, {3, 1, 4, 2})));
    EXPECT_EQ(1, state()) << "no announcement needed first";
    EXPECT_EQ(1, quizIcons());
    ASSERT_NE(nullptr, quiz()->getCurQuestion());
    EXPECT_EQ(7, quiz()->getCurQuestion()->score);
    EXPECT_EQ(1, CQuestionAndAnswerUI::instance()->getRightOption()) << "option B shows answer 1";
    // Help 0 is the right answer's uses, 1 the eliminate help's, 2 the double score's.
    const int remain[] = {1, 0, 2};
    // The loop goes one past each end of the three helps. Types -1 and 3 must read as 0 uses and
    // unusable, and type 1 shows that a valid help with no uses left is unusable too.
    for (int type = -1; type <= 3; ++type) {
        const bool inside = type >= 0 && type <= 2;
        EXPECT_EQ(inside ? remain[type] : 0, quiz()->getSpecialFuncRemain(type)) << type;
        EXPECT_EQ(inside && remain[type] > 0, quiz()->isCanUseSpecialFunc(type)) << type;
    }
    pk::GS2U_AnswerClose close{};
    deliver(QV_FRAME(GS2U_AnswerClose, close));
    EXPECT_EQ(4, state());
    // Close and an announcement of -1 seconds both lead to state 4, but the announcement leaves
    // the icon in place while the close takes it away.
    EXPECT_EQ(0, quizIcons());
    EXPECT_TRUE(g_Net.IsConnected());
}

TEST_F(QuizHandlers, BadQuestionFramesAreDroppedWithALogLineAndTheConnectionStays)
{
    // A good question numbered 1 is stored first. The bad ones below carry number 2, so a number
    // that is still 1 shows that they changed nothing.
    deliver(QV_FRAME(GS2U_AnswerQuestion, question(1, {1, 2, 3, 4})));
    ASSERT_EQ(1, quiz()->getCurQuestion()->number);
    // The rank frame gives its length of 4 explicitly, because its second byte is zero and would
    // end a plain C string there.
    const struct {
        const char* what;
        std::string frame;
        const char* line;
    } cases[] = {
        {"1724 cut short", rawFrame(pk::MSG_GS2U_AnswerQuestion, std::string(9, '\x01')), "dropped: body of"},
        {"1727 with a count past the body", rawFrame(pk::MSG_GS2U_AnswerTopList, std::string("\x09\x00\x01\x00", 4)),
         "dropped: body of"},
        {"an option showing answer 0", QV_FRAME(GS2U_AnswerQuestion, question(2, {1, 0, 3, 4})),
         "dropped: answer 0 in the option order"},
        {"an option showing answer 5", QV_FRAME(GS2U_AnswerQuestion, question(2, {5, 2, 3, 4})),
         "dropped: answer 5 in the option order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two cases share their log text, so the count is compared with the one before
        // the frame and not with 1.
        const int before = logCount(c.line);
        deliver(c.frame);
        EXPECT_EQ(before + 1, logCount(c.line));
        EXPECT_TRUE(g_Net.IsConnected());
        EXPECT_EQ(1, quiz()->getCurQuestion()->number) << "nothing taken from a bad frame";
    }
}
