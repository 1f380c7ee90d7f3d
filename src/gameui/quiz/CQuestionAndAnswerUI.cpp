#include "gameui/quiz/CQuestionAndAnswerUI.h"

CQuestionAndAnswerUI* CQuestionAndAnswerUI::instance()
{
    static CQuestionAndAnswerUI object;
    return &object;
}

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
