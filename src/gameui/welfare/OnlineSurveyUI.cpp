#include "gameui/welfare/OnlineSurveyUI.h"

#include "common/util/Singleton.h"

OnlineSurveyUI* OnlineSurveyUI::instance() { return &Singleton<OnlineSurveyUI>::instance(); }

void OnlineSurveyUI::uninit()
{
    // TODO: filled in with the welfare screens.
}

void OnlineSurveyUI::receiveMessage(pk::U2GS_RESEARCH_QUESTION_RESULT*)
{
    // TODO: filled in with the welfare screens.
}

void OnlineSurveyUI::init()
{
    // TODO: filled in with the online survey: build "Survey.ui" once.
}

void OnlineSurveyUI::show()
{
    // TODO: filled in with the online survey.
}
