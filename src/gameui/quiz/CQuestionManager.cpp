/*
 * Keeps the latest quiz data and turns each server message into a step of the quiz window. The
 * countdown, question and rank handlers store their data before calling the window, so the getters
 * already return the new values during that call. Answers to a commit or a help go straight
 * through and leave nothing here. The question table is loaded separately by init(), and a step
 * registered for the leaving phase empties everything.
 */
#include "gameui/quiz/CQuestionManager.h"

#include "app/CoreSteps.h"
#include "common/tables/TableReader.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "gameui/daily/DailyCfg.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/quiz/CQuestionAndAnswerUI.h"
#include "protocol/pk_toplist.h"

namespace {

constexpr int kQuizActivity = 11;  // the quiz's row in the daily table

// Guards the switch in getSpecialFuncRemain: with other types turned away, its default branch can
// only mean type 2.
bool helpType(int type) { return type >= 0 && type <= 2; }

}  // namespace

CQuestionManager* CQuestionManager::instance() { return &Singleton<CQuestionManager>::instance(); }

CQuestionManager::~CQuestionManager() { clear(); }

void CQuestionManager::init()
{
    // The flag is set only after the table was found, so a failed load runs again on the next
    // call, and so does a load after clear().
    if (m_loaded)
        return;
    const bool found = withPrivateTable("question", "question", [&](const TTable& table) {
        forEachRow(table, [&](const TTable& t, int r) {
            auto q = std::make_unique<CQuestion>();
            q->qid = t.GetField(r, "qid");
            q->type = t.GetField(r, "type");
            q->question = t.GetFieldString(r, "question");
            q->answer[0] = t.GetFieldString(r, "answer1");
            q->answer[1] = t.GetFieldString(r, "answer2");
            q->answer[2] = t.GetFieldString(r, "answer3");
            q->answer[3] = t.GetFieldString(r, "answer4");
            const int qid = q->qid;
            // The id is copied out beforehand because q is already null when the index is
            // evaluated (the right side goes first since C++17). If a qid occurs twice, the later
            // row replaces the earlier one.
            m_questions[qid] = std::move(q);
        });
    });
    if (!found) {
        Log::GetInstance()->error_out("CQuestionManager::init no table question");
        return;
    }
    m_loaded = true;
}

// The map keeps ownership, so the returned pointer must not be used after clear(). An unknown qid
// gives null.
const CQuestion* CQuestionManager::getQuestion(int qid) const
{
    auto it = m_questions.find(qid);
    return it == m_questions.end() ? nullptr : it->second.get();
}

int CQuestionManager::getSpecialFuncRemain(int type) const
{
    // Before the first question there are no counts to read, so each help reports 0 left and
    // isCanUseSpecialFunc refuses it.
    if (!m_current || !helpType(type))
        return 0;
    switch (type) {
    case 0: return m_current->rightLeft;
    case 1: return m_current->removeLeft;
    default: return m_current->doubleLeft;
    }
}

bool CQuestionManager::isCanUseSpecialFunc(int type) const { return getSpecialFuncRemain(type) > 0; }

void CQuestionManager::clear()
{
    m_current.reset();
    m_rank.reset();
    m_questions.clear();
    m_loaded = false;
}

void CQuestionManager::showRemindIcon()
{
    if (const DailyData* quiz = DailyCfg::instance()->findDailyDataByID(kQuizActivity))
        CIconRemindPage::instance()->addDailyIcon(quiz->icon, true);
}

void CQuestionManager::OnGS2U_AnswerReady(const pk::GS2U_AnswerReady& msg)
{
    m_readySeconds = msg.seconds;
    // The sign picks the step: 30 starts the countdown, -1 ends the quiz, and 0 is stored but
    // leaves the window's state alone.
    if (msg.seconds > 0) {
        CQuestionAndAnswerUI::instance()->changeState(0);
        showRemindIcon();
    } else if (msg.seconds < 0) {
        CQuestionAndAnswerUI::instance()->changeState(4);
    }
    // The rows are emptied but the vector stays, so getRankRows() then gives an empty list, not
    // null.
    if (m_rank) {
        m_rank->clear();
        CQuestionAndAnswerUI::instance()->setupRankList();
    }
}

void CQuestionManager::OnGS2U_AnswerQuestion(const pk::GS2U_AnswerQuestion& msg)
{
    // The option order picks answers by number: one outside 1 to 4 would pick none.
    for (int8_t answer : msg.slotAnswer) {
        // One bad number drops the whole message before anything is stored, so the previous
        // question and the window's state stay as they were.
        if (answer < 1 || answer > 4) {
            Log::GetInstance()->error_out(
                "CQuestionManager::OnGS2U_AnswerQuestion dropped: answer %d in the option order", int(answer));
            return;
        }
    }
    showRemindIcon();
    // Allocated once and then overwritten, so a pointer from getCurQuestion() stays valid from
    // question to question, until clear().
    if (!m_current)
        m_current = std::make_unique<pk::GS2U_AnswerQuestion>();
    *m_current = msg;
    CQuestionAndAnswerUI::instance()->changeState(1);
}

void CQuestionManager::OnGS2U_AnswerClose(const pk::GS2U_AnswerClose&)
{
    CQuestionAndAnswerUI::instance()->changeState(4);
    CIconRemindPage::instance()->hideDailyIcon(true);
}

void CQuestionManager::OnGS2U_AnswerTopList(const pk::GS2U_AnswerTopList& msg)
{
    if (!m_rank)
        m_rank = std::make_unique<std::vector<pk::AnswerTopInfo>>();
    *m_rank = msg.rows;
    CQuestionAndAnswerUI::instance()->setupRankList();
}

void CQuestionManager::U2GS_AnswerCommitRet(const pk::U2GS_AnswerCommitRet& msg)
{
    CQuestionAndAnswerUI::instance()->commit_resp(msg);
}

void CQuestionManager::OnU2GS_AnswerSpecialRet(const pk::U2GS_AnswerSpecialRet& msg)
{
    CQuestionAndAnswerUI::instance()->onUseSpecialFuncRet(msg);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CQuestionManager::clear", [] { CQuestionManager::instance()->clear(); }),
};

}  // namespace
