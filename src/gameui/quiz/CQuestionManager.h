// The quiz model: the question table, the current question with its helps
// left, the rank rows, and the server's six quiz messages, which move the
// quiz window from state to state.
#pragma once

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocol/pk_toplist.h"

// One question of the "question" table; answer 1 is the right one.
struct CQuestion {
    int qid = 0;
    int type = 0;
    std::string question;
    std::string answer[4];
};

class CQuestionManager {
public:
    static CQuestionManager* instance();
    ~CQuestionManager();

    // Reads the question table once it is found; a missing table is tried again next time.
    void init();
    bool isLoaded() const { return m_loaded; }
    const CQuestion* getQuestion(int qid) const;
    // Help 0 right answer, 1 eliminate two, 2 double score.
    bool isCanUseSpecialFunc(int type) const;
    int getSpecialFuncRemain(int type) const;
    // Frees the current question, the rank rows and every question.
    void clear();

    int getReadySeconds() const { return m_readySeconds; }
    // The last question the server sent, or null before the first.
    const pk::GS2U_AnswerQuestion* getCurQuestion() const { return m_current.get(); }
    // The rank rows of the last rank list, or null before the first.
    const std::vector<pk::AnswerTopInfo>* getRankRows() const { return m_rank.get(); }

    void OnGS2U_AnswerReady(const pk::GS2U_AnswerReady& msg);
    void OnGS2U_AnswerQuestion(const pk::GS2U_AnswerQuestion& msg);
    void OnGS2U_AnswerClose(const pk::GS2U_AnswerClose& msg);
    void OnGS2U_AnswerTopList(const pk::GS2U_AnswerTopList& msg);
    void U2GS_AnswerCommitRet(const pk::U2GS_AnswerCommitRet& msg);
    void OnU2GS_AnswerSpecialRet(const pk::U2GS_AnswerSpecialRet& msg);

private:
    // Shows the quiz's reminder icon with daily activity 11's picture.
    static void showRemindIcon();

    std::map<int, std::unique_ptr<CQuestion>> m_questions;
    bool m_loaded = false;
    int m_readySeconds = INT_MAX;
    std::unique_ptr<pk::GS2U_AnswerQuestion> m_current;
    std::unique_ptr<std::vector<pk::AnswerTopInfo>> m_rank;
};
