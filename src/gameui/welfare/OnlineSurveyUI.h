// The online survey window.
#pragma once

namespace pk {
struct U2GS_RESEARCH_QUESTION_RESULT;
}

class OnlineSurveyUI {
public:
    // The one OnlineSurveyUI, created on first use.
    static OnlineSurveyUI* instance();
    // Opens the survey.
    void show();

    // Drops the window.
    void uninit();
    // The survey's questions.
    void receiveMessage(pk::U2GS_RESEARCH_QUESTION_RESULT*);

    // Builds the survey window once.
    void init();
};
