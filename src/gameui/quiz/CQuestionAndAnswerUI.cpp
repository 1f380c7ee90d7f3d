#include "gameui/quiz/CQuestionAndAnswerUI.h"

#include "common/util/Singleton.h"

CQuestionAndAnswerUI* CQuestionAndAnswerUI::instance() { return &Singleton<CQuestionAndAnswerUI>::instance(); }

void CQuestionAndAnswerUI::update(float)
{
    // TODO: filled in with the quiz screen.
}

void CQuestionAndAnswerUI::uninit()
{
    // TODO: filled in with the quiz screen.
}

void CQuestionAndAnswerUI::open()
{
    // TODO: filled in with the quiz.
}
