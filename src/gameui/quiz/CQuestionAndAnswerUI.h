// The quiz window "QuestionsAndAnswers.ui": the countdown to the quiz, each
// question with its options A to D, the three helps, the score, the question
// counter and the rank list. The server's messages move it from state to
// state (through the quiz model); its own per-frame update runs the phases of
// a question: ten seconds of reading, eleven of answering, six of announcing.
#pragma once

#include "protocol/pk_toplist.h"
#include <string>

#include "UI/UIHandle.h"

namespace pk {
struct U2GS_AnswerCommitRet;
struct U2GS_AnswerSpecialRet;
}  // namespace pk

class UI;

class CQuestionAndAnswerUI {
public:
    // -1 not started, 0 countdown, 1 reading, 2 answering, 3 announcing, 4 ended.
    enum State { kNone = -1, kCountDown = 0, kRead = 1, kAnswer = 2, kAnnounce = 3, kEnded = 4 };

    // The one CQuestionAndAnswerUI, created on first use.
    static CQuestionAndAnswerUI* instance();
    virtual ~CQuestionAndAnswerUI() = default;

    // Opens the quiz window, building it on first use.
    void open();
    void close();
    // Builds the window.
    void init();
    // Forgets the window and every option's data.
    void uninit();
    // 0 countdown, 1 reading, 4 ended; others do nothing.
    void changeState(int state);
    void setupRankList();
    void commit_resp(const pk::U2GS_AnswerCommitRet& msg);
    void onUseSpecialFuncRet(const pk::U2GS_AnswerSpecialRet& msg);
    // Advances the phase timer by the frame time.
    virtual void update(float seconds);

    void useSpecialFunc(int type);
    // Fixes the chosen option; below 0 the seconds taken come from the timer.
    void commit(float seconds);
    void onSelect(int option);
    void chooseRightAnswer();
    void eliminate2Err();
    void configUIVisibility();

    bool isBuilt() const { return m_window != nullptr; }
    UI* getWindow() const { return m_window; }
    int getState() const { return m_state; }
    int getHelpInUse() const { return m_helpInUse; }
    int getRightOption() const { return m_rightOption; }
    float getRemainTime() const { return m_remain; }
    bool isOptionEnabled(int option) const { return validOption(option) && m_options[option].enabled; }
    bool isOptionSelected(int option) const { return validOption(option) && m_options[option].selected; }

    static void onBtnClick_Close(UI*, void*);
    static void onBtnClick_ChooseRightAnswer(UI*, void*);
    static void onBtnClick_Eliminate2Err(UI*, void*);
    static void onBtnClick_DoubleScore(UI*, void*);
    static void onBtnClick_CommitAnswer(UI*, void*);
    static void onSelectAnswer(UI*, void*);
    static void onSelectListItem(UI*, void*);

private:
    struct Option {
        UI* info = nullptr;
        UI* button = nullptr;
        UI* frame = nullptr;
        UI* highlight = nullptr;
        UI* disabled = nullptr;
        int answerIndex = 0;  // 0 to 3
        bool enabled = true;
        bool selected = false;
    };
    static bool validOption(int option) { return option >= 0 && option < 4; }

    void beginCountDown();
    void beginRead();
    void beginAnswer();
    void endAnswer();
    void beginAnnounceResult();
    void endAnnounceResult();
    void endQA();
    void beginState(int state);
    void endState(int state);
    // The help buttons' "caption(left/most)" texts.
    void refreshHelpCaptions();
    void setLine(UI* element, const std::string& text, int fontSize, int alignment);
    void resetOptions();

    int m_state = kNone;
    int m_helpInUse = -1;
    int m_rightOption = 0;
    float m_remain = 0.f;
    float m_shown = 0.f;
    bool m_opened = false;

    UIHandle m_window = nullptr;
    UI* m_help[3] = {};
    std::string m_helpCaption[3];
    UI* m_time = nullptr;
    UI* m_caption = nullptr;
    UI* m_myPoint = nullptr;
    UI* m_progress = nullptr;
    UI* m_commit = nullptr;
    UI* m_rankList = nullptr;
    UI* m_topic = nullptr;
    UI* m_deco[2] = {};
    UI* m_hints[2] = {};
    UI* m_stateInfo = nullptr;
    Option m_options[4];

    bool m_committed = false;
    bool m_right = false;
    int m_points = 0;
    int m_answer = -1;
    int m_seconds = -1;
};
