// The quiz window.
#pragma once

class CQuestionAndAnswerUI {
public:
    // Opens the quiz window, building it on first use.
    void open();
    // The one CQuestionAndAnswerUI, created on first use.
    static CQuestionAndAnswerUI* instance();

    // Advances the quiz by the frame time.
    void update(float);
    // Drops the window.
    void uninit();
};
