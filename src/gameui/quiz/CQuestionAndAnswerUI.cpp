/*
 * Runs the quiz panel as a timed state machine: a countdown, then reading, answering and
 * announcing for a question. changeState starts the countdown, a question or the end, and update
 * moves a question through its phases by its own clock. commit stores the chosen answer, which is
 * sent when the announcement begins. configUIVisibility derives what is shown from m_state,
 * m_helpInUse and the options, so these are set before it is called. Questions and remaining help
 * uses come from CQuestionManager.
 */
#include "gameui/quiz/CQuestionAndAnswerUI.h"

#include <cstdint>
#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/Console.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/quiz/CQuestionManager.h"
#include "protocol/pk_toplist.h"

namespace {

constexpr const char* kWindow = "QuestionsAndAnswers.ui";
constexpr const char* kLetters[4] = {"A", "B", "C", "D"};
constexpr const char* kPrefixes[4] = {"A.", "B.", "C.", "D."};
constexpr int kHelpNames[3] = {865, 866, 867};
constexpr int kLeft = 17;    // left, centred vertically
constexpr int kCentre = 18;  // centred both ways
constexpr float kRowHeight = 50.f;

void show(UI* e, bool on)
{
    if (e)
        e->setVisible(on);
}

// Gives the total printed behind the remaining uses: 2 for a hero with a VIP level above 0,
// otherwise 1, also when there is no hero.
int maxHelpUses()
{
    CHero* hero = game::hero();
    return hero && hero->getVIPInfo().vipLevel > 0 ? 2 : 1;
}

std::string helpRefused(int help, int reason)
{
    return checkedFormat("<C=255,0,0>[%s]</C>%s", text(kHelpNames[help]), text(reason));
}

}  // namespace

CQuestionAndAnswerUI* CQuestionAndAnswerUI::instance() { return &Singleton<CQuestionAndAnswerUI>::instance(); }

void CQuestionAndAnswerUI::setLine(UI* element, const std::string& line, int fontSize, int alignment)
{
    if (element)
        element->setText(line, fontSize, alignment);
}

void CQuestionAndAnswerUI::open()
{
    // The window may exist already, since changeState builds it as well when a quiz message comes
    // before the panel was opened.
    if (!m_window)
        init();
    if (!m_window || m_opened)
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    m_opened = true;
}

void CQuestionAndAnswerUI::close()
{
    if (!m_window || !m_opened)
        return;
    CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
    m_opened = false;
}

void CQuestionAndAnswerUI::init()
{
    CQuestionManager::instance()->init();
    // A window already registered under this name is reused. If loading fails m_window stays null,
    // and the next open or changeState tries again.
    UI* window = UIManager::Instance()->findUI(kWindow);
    if (!window) {
        window = loadPanelWindow(kWindow, {.monopolize = false});
        if (!window)
            return;
    }
    m_window = window;
    auto bind = [&](const char* name, UIEventFun fun = nullptr, void* data = nullptr) {
        UI* e = window->findUI(name);
        if (e && fun)
            e->setEvent(TEventType(1), fun, data);
        return e;
    };
    // These elements ignore touches so that they do not take presses meant for the option buttons.
    auto label = [&](const std::string& name) {
        UI* e = window->findUI(name);
        if (e)
            e->setIgnoreTouch(true);
        return e;
    };
    bind("btnQuit", onBtnClick_Close);
    const UIEventFun helps[3] = {onBtnClick_ChooseRightAnswer, onBtnClick_Eliminate2Err, onBtnClick_DoubleScore};
    for (int i = 0; i < 3; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Button1%d", i + 1);
        m_help[i] = bind(name, helps[i]);
        // The bare caption is kept because refreshHelpCaptions rebuilds the text from it;
        // appending to the shown text would pile up counters.
        m_helpCaption[i] = m_help[i] ? m_help[i]->getText() : std::string();
    }
    m_time = bind("Time");
    m_caption = bind("Text");
    m_myPoint = bind("MyPoint");
    m_progress = bind("progress");
    m_commit = bind("commit", onBtnClick_CommitAnswer);
    m_rankList = bind("ranklist");
    m_topic = bind("6TopicInfo");
    m_deco[0] = bind("4Text");
    m_deco[1] = bind("Text4");
    m_hints[0] = bind("TextNSF");
    m_hints[1] = bind("TextVipSF");
    m_stateInfo = label("state_info");
    for (int i = 0; i < 4; ++i) {
        Option& o = m_options[i];
        const std::string letter = kLetters[i];
        // The option index itself travels in the data pointer, which is never dereferenced;
        // onSelectAnswer casts it back.
        o.button = bind((letter + "Btn").c_str(), onSelectAnswer, reinterpret_cast<void*>(intptr_t{i}));
        o.info = label(letter + "Info");
        // Option C (i = 2) gets frame ChooseUI3 and highlight ChooseUI14.
        o.frame = label("ChooseUI" + std::to_string(i + 1));
        o.highlight = label("ChooseUI" + std::to_string(i + 12));
        o.disabled = label("disable_" + letter);
        if (o.disabled)
            UIBringToFront(o.disabled);
        o.enabled = true;
        o.selected = false;
    }
    if (m_time)
        m_time->setText("");
    if (m_myPoint)
        m_myPoint->setText("0");
    if (m_progress)
        m_progress->setText("0/0");
    if (m_stateInfo)
        m_stateInfo->setText("");
    onSelect(4);
    configUIVisibility();
    setLine(m_topic, text(m_state == kNone ? 863 : 862), 20, kLeft);
}

// Forgets the window and its elements without destroying them and returns to kNone, so the next
// open or changeState runs init again and looks everything up afresh.
void CQuestionAndAnswerUI::uninit()
{
    m_window = nullptr;
    for (UI*& e : m_help)
        e = nullptr;
    for (std::string& c : m_helpCaption)
        c.clear();
    m_time = m_caption = m_myPoint = m_progress = m_commit = m_rankList = m_topic = m_stateInfo = nullptr;
    m_deco[0] = m_deco[1] = m_hints[0] = m_hints[1] = nullptr;
    for (Option& o : m_options)
        o = Option{};
    m_state = kNone;
    // 3 is neither a help (0 to 2) nor "none used" (-1), so the help buttons stay hidden until
    // beginRead sets -1.
    m_helpInUse = 3;
    m_remain = m_shown = 0.f;
    m_opened = false;
    m_rightOption = 0;
    m_committed = m_right = false;
    m_points = 0;
    m_answer = m_seconds = -1;
}

// Entry for changes from outside. Answering and announcing are not accepted here, because update
// reaches them when the phase before runs out.
void CQuestionAndAnswerUI::changeState(int state)
{
    if (!m_window)
        init();
    switch (state) {
    case kCountDown: beginCountDown(); break;
    case kRead: beginRead(); break;
    case kEnded: endQA(); break;
    default: break;
    }
}

void CQuestionAndAnswerUI::beginState(int state)
{
    switch (state) {
    case kCountDown: beginCountDown(); break;
    case kRead: beginRead(); break;
    case kAnswer: beginAnswer(); break;
    case kAnnounce: beginAnnounceResult(); break;
    default: break;
    }
}

void CQuestionAndAnswerUI::endState(int state)
{
    switch (state) {
    case kAnswer: endAnswer(); break;
    case kAnnounce: endAnnounceResult(); break;
    default: break;
    }
}

void CQuestionAndAnswerUI::update(float seconds)
{
    if (!m_window || m_state < kCountDown || m_state > kAnnounce)
        return;
    m_remain -= seconds;
    // m_shown is the last whole second displayed and trails m_remain. Reading starts with 10 and
    // 9, so the first frame passes this test and shows 9; the next step comes a second later. At
    // most one step is taken per call, so after a long frame the display catches up over the
    // following frames.
    if (m_shown - m_remain <= 1.0f)
        return;
    m_shown -= 1.0f;
    if (m_shown >= 0.f) {
        const int whole = static_cast<int>(m_shown);
        // The text receives minutes and seconds: 125 is passed as 2 and 5.
        if (m_state == kCountDown)
            setLine(m_topic, checkedFormat(text(861).c_str(), whole / 60, whole % 60), 20, kLeft);
        else if (m_time)
            m_time->setText(checkedFormat("<O=%d>%d</O>", whole <= 3 ? 1 : 3, whole), 32);
        return;
    }
    // m_shown has dropped below 0, after 0 was displayed for its second. The phase is kept in a
    // local because endAnnounceResult changes m_state while the next phase is counted from the one
    // that ended.
    const int ending = m_state;
    endState(ending);
    if (ending == kCountDown) {
        m_state = kEnded;  // waits for the first question
        return;
    }
    // Reading leads to answering and answering to the announcement by adding 1, so these state
    // values must stay consecutive.
    m_state = ending + 1;
    beginState(m_state);
}

void CQuestionAndAnswerUI::beginCountDown()
{
    m_state = kCountDown;
    m_remain = static_cast<float>(CQuestionManager::instance()->getReadySeconds());
    // Starting one above m_remain makes the first update print the full time instead of waiting a
    // second.
    m_shown = m_remain + 1.f;
    configUIVisibility();
}

void CQuestionAndAnswerUI::refreshHelpCaptions()
{
    CQuestionManager* quiz = CQuestionManager::instance();
    const int most = maxHelpUses();
    for (int i = 0; i < 3; ++i)
        if (m_window && m_help[i])
            m_help[i]->setText(checkedFormat("%s(%d/%d)", m_helpCaption[i], quiz->getSpecialFuncRemain(i), most));
}

void CQuestionAndAnswerUI::resetOptions()
{
    for (Option& o : m_options) {
        o.enabled = true;
        o.selected = false;
    }
}

void CQuestionAndAnswerUI::beginRead()
{
    m_state = kRead;
    m_remain = 9.f;
    m_shown = 10.f;
    // Must come before configUIVisibility, which shows the help buttons in this phase while the
    // value is -1.
    m_helpInUse = -1;
    // Negative values mean nothing was committed; beginAnnounceResult then sends no answer.
    m_answer = m_seconds = -1;
    resetOptions();
    configUIVisibility();
    if (m_window && m_stateInfo)
        m_stateInfo->setText("");
    CQuestionManager* quiz = CQuestionManager::instance();
    const pk::GS2U_AnswerQuestion* q = quiz->getCurQuestion();
    if (!q)
        return;
    if (m_window && m_progress)
        m_progress->setText(checkedFormat("%d/%d", int(q->number), int(q->questions)));
    if (m_window && m_myPoint)
        m_myPoint->setText(checkedFormat("%d", q->score));
    refreshHelpCaptions();
    if (m_window && m_caption)
        m_caption->setText(text(858));
    const CQuestion* question = quiz->getQuestion(q->questionId);
    setLine(m_topic, question ? question->question : std::string(), 20, kCentre);
    for (int i = 0; i < 4; ++i) {
        // slotAnswer gives the answer number shown in each slot, and number 1 is the right one.
        // With {3, 1, 4, 2} option A shows answer 3 and option B the right answer, so
        // m_rightOption becomes 1.
        const int k = q->slotAnswer[i];
        if (k < 1 || k > 4)
            continue;  // the model drops such questions
        Option& o = m_options[i];
        setLine(o.info, checkedFormat("%s%s", kPrefixes[i], question ? question->answer[k - 1] : std::string()), 20,
                kCentre);
        o.answerIndex = k - 1;
        if (k == 1)
            m_rightOption = i;
    }
}

// Selects one option and clears the others. Disabled options are skipped, so an eliminated one
// cannot be picked and nothing changes after commit has disabled all four. An index outside 0 to 3
// clears the selection.
void CQuestionAndAnswerUI::onSelect(int option)
{
    if (m_state != kAnswer)
        return;
    for (int i = 0; i < 4; ++i) {
        Option& o = m_options[i];
        if (!o.enabled)
            continue;
        o.selected = i == option;
        show(o.highlight, o.selected);
    }
}

void CQuestionAndAnswerUI::beginAnswer()
{
    m_state = kAnswer;
    m_committed = m_right = false;
    m_points = 0;
    m_remain = 10.f;
    m_shown = 11.f;
    configUIVisibility();
    if (m_window && m_caption)
        m_caption->setText(text(859));
    // The right-answer help has already selected the option during reading, so it is committed at
    // once with 0 seconds. This follows configUIVisibility, which would otherwise show the commit
    // button again.
    if (m_helpInUse == 0)
        commit(0.f);
}

// Locks in the selected option and stores its answer number and time. A negative argument means
// the time is measured here. With nothing selected the player gets a tip and can still commit.
void CQuestionAndAnswerUI::commit(float seconds)
{
    int chosen = -1;
    for (int i = 0; i < 4 && chosen < 0; ++i)
        if (m_options[i].selected)
            chosen = i;
    if (chosen < 0) {
        game::showTextTip(872);
        show(m_window.live(m_commit), true);
        return;
    }
    if (!m_committed && CQuestionManager::instance()->getCurQuestion()) {
        // The answer's own number is stored, not the slot: with slotAnswer {3, 1, 4, 2}, choosing
        // option C stores 4.
        m_answer = m_options[chosen].answerIndex + 1;
        // Answering starts with m_remain at 10, so 6.4 left gives 3.6 elapsed, stored as 3.
        m_seconds = seconds < 0.f ? static_cast<int>(10.f - m_remain) : static_cast<int>(seconds);
        m_committed = true;
        show(m_window.live(m_commit), false);
    }
    // All four are disabled so that onSelect can no longer change the choice; the chosen one keeps
    // its highlight and gets no disabled mark.
    for (Option& o : m_options) {
        o.enabled = false;
        if (!o.selected && m_window) {
            show(o.disabled, true);
            show(o.highlight, false);
        }
    }
}

void CQuestionAndAnswerUI::endAnswer()
{
    if (!m_committed && m_window)
        setLine(m_stateInfo, text(864), 20, kCentre);
}

void CQuestionAndAnswerUI::beginAnnounceResult()
{
    m_state = kAnnounce;
    m_remain = 5.f;
    m_shown = 6.f;
    const pk::GS2U_AnswerQuestion* q = CQuestionManager::instance()->getCurQuestion();
    // Sent here rather than in commit, so the reply arrives in the announcement phase. Both values
    // are still -1 when nothing was committed.
    if (q && m_answer >= 0 && m_seconds >= 0) {
        pk::U2GS_AnswerCommit reply{};
        reply.number = q->number;
        reply.answer = m_answer;
        reply.seconds = m_seconds;
        reply.Send();
        eng::Console::log("COMMIT:%d\t%d\t%d\t", reply.number, reply.answer, reply.seconds);
    }
    configUIVisibility();
    if (m_window && m_caption)
        m_caption->setText(text(860));
}

void CQuestionAndAnswerUI::endAnnounceResult() { m_state = kEnded; }

void CQuestionAndAnswerUI::commit_resp(const pk::U2GS_AnswerCommitRet& msg)
{
    m_right = msg.result == 0;
    m_points = msg.points;
    eng::Console::log("COMMIT RET: %s,%d", m_right ? "RIGHT" : "ERR", m_points);
    // The result line repeats its value: 5 points are passed twice, and a wrong answer passes the
    // right option's letter twice, such as B for m_rightOption 1.
    const std::string line = m_right
                                 ? checkedFormat(text(869).c_str(), m_points, m_points)
                                 : checkedFormat(text(870).c_str(), kLetters[m_rightOption], kLetters[m_rightOption]);
    game::showTip(line);
    setLine(m_stateInfo, line, 20, kCentre);
    const pk::GS2U_AnswerQuestion* q = CQuestionManager::instance()->getCurQuestion();
    // Adds to the score that came with the question, not to the number on display, so handling the
    // same reply again gives the same total.
    if (m_window && m_myPoint)
        m_myPoint->setText(checkedFormat("%d", (q ? q->score : 0) + m_points));
}

void CQuestionAndAnswerUI::useSpecialFunc(int type)
{
    if (type < 0 || type > 2)
        return;
    if (CQuestionManager::instance()->isCanUseSpecialFunc(type)) {
        // Remembered before sending, because onUseSpecialFuncRet takes the kind of help from here
        // and not from the reply.
        m_helpInUse = type;
        pk::U2GS_AnswerSpecial request{};
        request.help = type;
        request.Send();
        CWaitingUI::instance()->Open();
        return;
    }
    game::showTip(helpRefused(type, 871));
}

// Closes the waiting window first, whatever the result. A refusal sets m_helpInUse back to -1 and
// leaves the buttons, so another help can be tried; success applies the help and hides all three.
// Help 2 changes no option here.
void CQuestionAndAnswerUI::onUseSpecialFuncRet(const pk::U2GS_AnswerSpecialRet& msg)
{
    CWaitingUI::instance()->Close();
    const bool known = m_helpInUse >= 0 && m_helpInUse <= 2;
    if (msg.result != 0) {
        if (known)
            game::showTip(helpRefused(m_helpInUse, 759));
        m_helpInUse = -1;
        return;
    }
    if (known) {
        const std::string name = text(kHelpNames[m_helpInUse]);
        const std::string line = checkedFormat(text(868).c_str(), name, name);
        game::showTip(line);
        setLine(m_window.live(m_stateInfo), line, 20, kCentre);
    }
    if (m_window) {
        show(m_hints[0], false);
        show(m_hints[1], false);
    }
    if (m_helpInUse == 0)
        chooseRightAnswer();
    else if (m_helpInUse == 1)
        eliminate2Err();
    if (m_window)
        for (UI* help : m_help)
            show(help, false);
    refreshHelpCaptions();
}

// Selects the right option and disables all four, so the player cannot change it. The choice is
// committed when beginAnswer runs.
void CQuestionAndAnswerUI::chooseRightAnswer()
{
    for (int i = 0; i < 4; ++i) {
        m_options[i].enabled = false;
        m_options[i].selected = i == m_rightOption;
    }
}

void CQuestionAndAnswerUI::eliminate2Err()
{
    const pk::GS2U_AnswerQuestion* q = CQuestionManager::instance()->getCurQuestion();
    for (Option& o : m_options) {
        // removedAnswer holds answer numbers, not slots: with slotAnswer {3, 1, 4, 2} and removed
        // answers 2 and 4, options C and D are disabled. Without a question all stay enabled.
        const int answer = o.answerIndex + 1;
        o.enabled = !(q && (answer == q->removedAnswer[0] || answer == q->removedAnswer[1]));
        o.selected = false;
    }
}

// Sets visibility from the current state alone, so it can be repeated freely. commit and
// onUseSpecialFuncRet then adjust single elements themselves.
void CQuestionAndAnswerUI::configUIVisibility()
{
    if (!m_window)
        return;
    const bool inQuestion = m_state >= kRead && m_state <= kAnnounce;
    for (UI* e : {m_myPoint, m_progress, m_caption, m_time, m_deco[0], m_deco[1]})
        show(e, inQuestion);
    show(m_topic, true);
    show(m_rankList, m_state >= kRead && m_state <= kEnded);
    for (UI* help : m_help)
        show(help, m_state == kRead && m_helpInUse == -1);
    const bool picked = m_state == kAnswer || m_state == kAnnounce;
    for (Option& o : m_options) {
        show(o.button, inQuestion);
        show(o.info, inQuestion);
        show(o.frame, inQuestion);
        show(o.highlight, picked && o.selected);
        // While reading, every option carries the disabled mark, since none can be picked yet.
        // Afterwards it stays on options that are disabled and not selected, which is when an
        // elimination becomes visible.
        show(o.disabled, m_state == kRead || (picked && !o.enabled && !o.selected));
    }
    show(m_commit, m_state == kAnswer);
    show(m_hints[0], m_state == kRead);
    show(m_hints[1], m_state == kRead);
}

void CQuestionAndAnswerUI::endQA()
{
    m_state = kEnded;
    configUIVisibility();
    if (m_window && m_stateInfo)
        m_stateInfo->setText("");
    setLine(m_topic, text(862), 20, kLeft);
}

void CQuestionAndAnswerUI::setupRankList()
{
    if (!m_rankList)
        return;
    // The list is rebuilt from nothing on each call, so old rows must go first; without rank rows
    // it stays empty.
    m_rankList->removeAllChildrenWithCleanup(true);
    if (auto* scroll = dynamic_cast<UIScrollView*>(m_rankList)) {
        scroll->SetScrollType(4);
        scroll->resetStartPos();
    }
    const std::vector<pk::AnswerTopInfo>* rows = CQuestionManager::instance()->getRankRows();
    if (!rows)
        return;
    const float width = static_cast<float>(m_rankList->getWidth());
    const float height = static_cast<float>(m_rankList->getHeight());
    for (size_t i = 0; i < rows->size(); ++i) {
        const pk::AnswerTopInfo& r = (*rows)[i];
        UI* row = UI::node();
        row->setSize(static_cast<int>(width), static_cast<int>(kRowHeight));
        // Rows go down from the top edge in steps of 50: with a list height of 300, the first is
        // placed at 225 and the second at 175.
        row->setPosition(0.f, height - static_cast<float>(i + 1) * kRowHeight - kRowHeight / 2.f);
        row->setEvent(TEventType(1), onSelectListItem, nullptr);
        m_rankList->addChild(row);
        // The name is escaped so that markup characters in it are shown as text instead of being
        // interpreted.
        const std::string name = checkedFormat("%d.%s", static_cast<int>(i) + 1, MarkupEscape(r.name));
        if (UIText* who =
                UIText::initUITextWithString(name, 20.f, eng::Size(width * 0.7f, kRowHeight), kCentre, true)) {
            // Half the leftover height centres the text: a height of 24 in a row of 50 gives 13.
            who->setPosition(0.f, (kRowHeight - static_cast<float>(who->getHeight())) / 2.f);
            row->addChild(who);
        }
        if (UIText* score = UIText::initUITextWithString(checkedFormat("%d", r.score), 20.f,
                                                         eng::Size(width * 0.3f, kRowHeight), kCentre, true)) {
            score->setPosition(width * 0.7f, (kRowHeight - static_cast<float>(score->getHeight())) / 2.f);
            row->addChild(score);
        }
    }
}

void CQuestionAndAnswerUI::onBtnClick_Close(UI*, void*) { instance()->close(); }
// The numbers passed by these three handlers index m_help and kHelpNames too, so their order must
// match.
void CQuestionAndAnswerUI::onBtnClick_ChooseRightAnswer(UI*, void*) { instance()->useSpecialFunc(0); }
void CQuestionAndAnswerUI::onBtnClick_Eliminate2Err(UI*, void*) { instance()->useSpecialFunc(1); }
void CQuestionAndAnswerUI::onBtnClick_DoubleScore(UI*, void*) { instance()->useSpecialFunc(2); }
void CQuestionAndAnswerUI::onBtnClick_CommitAnswer(UI*, void*) { instance()->commit(-1.f); }
void CQuestionAndAnswerUI::onSelectAnswer(UI*, void* tag)
{
    instance()->onSelect(static_cast<int>(reinterpret_cast<intptr_t>(tag)));
}
void CQuestionAndAnswerUI::onSelectListItem(UI*, void*) {}

namespace {

// The clock runs from the frame step and close leaves m_state alone, so the phases depend on the
// window existing and not on the panel being open.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CQuestionAndAnswerUI::update",
               [](float dt) { CQuestionAndAnswerUI::instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CQuestionAndAnswerUI::uninit",
               [] { CQuestionAndAnswerUI::instance()->uninit(); }),
};

}  // namespace
