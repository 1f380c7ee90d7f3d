// The online survey: numbered questionnaires of four-option questions from
// the table "research", sent to the server, which grants the prizes shown.
#pragma once

#include <string>
#include <vector>

#include "UI/UIHandle.h"

class UI;

namespace pk {
// Only a pointer to the message appears in this header, so the declaration is enough and the
// protocol header stays out.
struct U2GS_RESEARCH_QUESTION_RESULT;
}

struct OSurveyQuestion {
    int id = 0;
    int type = 0;  // the survey's number
    int level = 0;
    int item1 = 0;
    int num1 = 0;
    int item2 = 0;
    int num2 = 0;
    std::string question;
    // Four fixed slots, matched by m_options below; the two sizes must change together.
    std::string answers[4];
};

struct oSurveyAnswer {
    int answer = 0;  // the chosen option's index - 1
    int questionId = 0;
};

class OnlineSurveyUI {
public:
    static constexpr int kDoneVariant = 30;

    // The one OnlineSurveyUI; set up at every call while it is not.
    static OnlineSurveyUI* instance();

    bool isInit() const { return m_init; }
    void init();
    void uninit();
    void dataInit();
    void newSurvey();
    void show();
    void close();
    void updateUI();
    void clearButton(bool hide);
    void setButtonVisible(int option);
    void selectButton(int option);
    const OSurveyQuestion* getQusetion(int id) const;
    // The question number counts from 1, so the last question still counts as running: with 5
    // questions this holds for numbers 1 to 5 and ends at 6. The test for a count above 0 keeps an
    // empty survey from running whatever the number is.
    bool isDoingSurvey() const { return m_count >= m_number && m_count > 0; }
    void addResult(const OSurveyQuestion& question);
    void nextSurvey();
    void sendSurvey();
    void btnAction(int prize);
    void receiveMessage(pk::U2GS_RESEARCH_QUESTION_RESULT* msg);

    // Static because a button event takes a plain function without an object; a handler has to
    // reach the survey through instance().
    static void onBtnClick_Close(UI*, void*);
    static void onBtnClick_Next(UI*, void*);
    static void onBtnClick_Touch(UI* button, void*);
    static void onBtnClick_Prize1(UI*, void*);
    static void onBtnClick_Prize2(UI*, void*);

    int getCurrentId() const { return m_currentId; }
    int getQuestionCount() const { return m_count; }
    int getQuestionNumber() const { return m_number; }
    bool isOpen() const { return m_open; }
    // Refers to the live list, so a caller that needs the answers after they change must copy
    // them.
    const std::vector<oSurveyAnswer>& getAnswers() const { return m_answers; }
    UI* getWindow() const { return m_window; }

private:
    struct Option {
        UI* info = nullptr;
        UI* button = nullptr;
        UI* chosen = nullptr;
        UI* mark = nullptr;
        UI* disabled = nullptr;
    };
    void drawPrize(UI* const overlays[2], int itemId, int count, int& shownId);

    UIHandle m_window = nullptr;
    // Plain pointers to elements do not turn null when the element is destroyed, so they must not
    // be used after their window is gone.
    UI* m_question = nullptr;
    UI* m_title = nullptr;
    UI* m_next = nullptr;
    int m_currentId = 0;
    int m_count = 0;
    int m_number = 1;
    int m_survey = 0;
    bool m_init = false;
    bool m_open = false;
    bool m_chosenFlag = false;
    UI* m_prizeFrames[2] = {};
    // The first index is the prize and the second the overlay: [1][0] is the second prize's icon.
    // One row is what drawPrize takes as overlays.
    UI* m_prizeOverlays[2][2] = {};  // icon, count
    int m_prizeIds[2] = {};
    int m_chosen = 0;
    Option m_options[4];
    std::vector<OSurveyQuestion> m_questions;
    std::vector<oSurveyAnswer> m_answers;
};
