/*
 * Puts a multiple-choice survey to the hero, one question at a time, and sends all answers
 * together. init() reads the questions and wires the window, and newSurvey() picks the block that
 * is due. For each question updateUI() draws, selectButton() notes the choice and nextSurvey()
 * stores it and moves on, until the last one leads to sendSurvey(). A result of 0 closes the
 * window and picks the next block. m_number counts from 1 to m_count while m_currentId advances in
 * step, so the ids within a block must be consecutive.
 */
#include "gameui/welfare/OnlineSurveyUI.h"

#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/TableReader.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "protocol/pk_player_welfare.h"

using uiparts::part;

namespace {
constexpr const char* kLayout = "Survey.ui";
constexpr const char* kLetters[4] = {"A", "B", "C", "D"};
constexpr int kHubPage = 2;
constexpr int kHubEntry = 3;

void centred(UI* element, const std::string& text)
{
    if (element)
        element->setText(text, 20, 17);
}

// Adds a child inset by 7 on each side that lets touches through, so a click on the prize still
// reaches the frame. The pointer goes back through `overlay` for later drawing and for removal in
// uninit().
void plainOverlay(UI* frame, UI*& overlay)
{
    overlay = UI::node();
    overlay->setSize(frame->getWidth() - 14, frame->getHeight() - 14);
    overlay->setPosition(7, 7);
    overlay->setIgnoreTouch(true);
    frame->addChild(overlay);
}
}  // namespace

OnlineSurveyUI* OnlineSurveyUI::instance() { return initOnce(Singleton<OnlineSurveyUI>::instance()); }

void OnlineSurveyUI::dataInit()
{
    m_init = m_chosenFlag = m_open = false;
    // A count of 0 with the number at 1 is the state for "no question": updateUI() and
    // getQusetion() both test m_count < m_number.
    m_count = 0;
    m_number = 1;
    m_questions.clear();
    static const CfgColumn<OSurveyQuestion> kColumns[] = {
        {"id", &OSurveyQuestion::id},       {"type", &OSurveyQuestion::type},
        {"level", &OSurveyQuestion::level}, {"itemID_1", &OSurveyQuestion::item1},
        {"num_1", &OSurveyQuestion::num1},  {"itemID_2", &OSurveyQuestion::item2},
        {"num_2", &OSurveyQuestion::num2},  {"question", &OSurveyQuestion::question},
    };
    const std::string table = "Sheet" + std::to_string(1);
    const bool found = forEachPrivateRow("research", table.c_str(), [this](const TTable& t, int r) {
        OSurveyQuestion q = readCfgRecord(t, r, kColumns);
        for (int i = 0; i < 4; ++i)
            q.answers[i] = t.GetFieldString(r, ("answer" + std::to_string(i + 1)).c_str());
        // Row order matters, because getQusetion() uses id - 1 as the position: the sheet has to
        // list ids 1, 2, 3 and so on without gaps.
        m_questions.push_back(q);
    });
    if (!found) {
        Log::GetInstance()->error_out("OnlineSurveyUI: table research is missing");
        return;
    }
    newSurvey();
}

void OnlineSurveyUI::newSurvey()
{
    m_answers.clear();
    m_number = 1;
    m_count = 0;
    m_currentId = 0;
    const CPlayer* h = game::heroPlayer();
    if (!h)
        return;
    const int level = h->getLevel();
    // The variant holds how many surveys are done, so a value of 0 makes the questions of type 1
    // due.
    const int due = Variant::instance().getPlayerVariant(kDoneVariant) + 1;
    CGiftShortUI* hub = CGiftShortUI::instance();
    // Tells the hub which level the next survey needs, once the current ones are finished. A hero
    // of level 35 who has done the first has due 2 and gets 41. With a survey still open at that
    // level, no case applies and the hub keeps its setting.
    if (level <= 30)
        hub->SetShortNeedLevel(kHubPage, kHubEntry, 31);
    else if (level <= 40 && due >= 2)
        hub->SetShortNeedLevel(kHubPage, kHubEntry, 41);
    else if (level >= 41 && level <= 50 && due >= 3)
        hub->SetShortNeedLevel(kHubPage, kHubEntry, 51);
    for (const OSurveyQuestion& q : m_questions) {
        // A question belongs to the block if its type is the due one and the hero has reached its
        // level.
        if (q.level > level || q.type != due)
            continue;
        // The first match supplies the starting id and the survey number for the title; further
        // matches only raise the count.
        if (++m_count == 1) {
            m_currentId = q.id;
            m_survey = due;
        }
        hub->SetShortShowAnimation(kHubPage, kHubEntry, true);
    }
}

void OnlineSurveyUI::init()
{
    if (m_init)
        return;
    dataInit();
    if (!UIManager::Instance()->findUI(kLayout)) {
        m_window =
            loadPanelWindow(kLayout, {.monopolize = false, .close = {.name = "btnQuit", .fun = onBtnClick_Close}});
        if (UI* w = m_window) {
            m_next = part(w, "Button13");
            uiparts::bind(m_next, TE_CLICK, onBtnClick_Next);
            m_question = part(w, "6TopicInfo");
            m_title = part(w, "null1");
            m_prizeFrames[0] = part(w, "FrameBase1");
            m_prizeFrames[1] = part(w, "FrameBase2");
            for (int p = 0; p < 2; ++p) {
                if (UI* frame = m_prizeFrames[p]) {
                    // Overlay 0 takes the item's icon, overlay 1 the count and quality frame;
                    // drawPrize() relies on this order.
                    plainOverlay(frame, m_prizeOverlays[p][0]);
                    plainOverlay(frame, m_prizeOverlays[p][1]);
                    frame->setEvent(TE_CLICK, p == 0 ? onBtnClick_Prize1 : onBtnClick_Prize2, nullptr);
                }
            }
            for (int i = 0; i < 4; ++i) {
                const std::string letter = kLetters[i];
                Option& o = m_options[i];
                o.button = part(w, (letter + "Btn").c_str());
                if (o.button) {
                    // The tag is the option's index, which onBtnClick_Touch() hands to
                    // selectButton().
                    o.button->setTag(i);
                    o.button->setEvent(TE_CLICK, onBtnClick_Touch, nullptr);
                }
                // The element names follow from the index: option 2 uses CBtn, ChooseUI14,
                // ChooseUI3, CInfo and disable_C.
                o.chosen = part(w, ("ChooseUI" + std::to_string(12 + i)).c_str());
                o.mark = part(w, ("ChooseUI" + std::to_string(1 + i)).c_str());
                o.info = part(w, (letter + "Info").c_str());
                o.disabled = part(w, ("disable_" + letter).c_str());
                // These elements belong to the option's button and must not catch the clicks meant
                // for it.
                for (UI* e : {o.chosen, o.mark, o.info, o.disabled})
                    if (e)
                        e->setIgnoreTouch(true);
                uiparts::show(o.chosen, false);
                uiparts::show(o.disabled, false);
            }
        }
    }
    m_init = true;
}

void OnlineSurveyUI::uninit()
{
    m_window = nullptr;
    for (auto& overlays : m_prizeOverlays) {
        for (UI*& overlay : overlays) {
            if (overlay && overlay->getParent())
                overlay->removeFromParentAndCleanup(true);
            overlay = nullptr;
        }
    }
    m_question = m_title = m_next = nullptr;
    m_prizeFrames[0] = m_prizeFrames[1] = nullptr;
    for (Option& o : m_options)
        o = Option{};
    m_questions.clear();
    m_answers.clear();
    // With m_init cleared, the next init() reads the table again and starts from fresh state.
    m_init = m_open = m_chosenFlag = false;
    m_count = 0;
    m_number = 1;
    m_currentId = 0;
}

void OnlineSurveyUI::show()
{
    if (m_open)
        return;
    // Drawn before the panel opens, so it appears with the current question already in place.
    updateUI();
    m_open = true;
    uiparts::openPanel(m_window);
}

void OnlineSurveyUI::close()
{
    if (!m_open)
        return;
    m_open = false;
    uiparts::closePanel(m_window);
}

// Hides or shows the controls of a question. The question element is left alone because it also
// carries the notice for "no question", and the disabled marks stay hidden either way.
void OnlineSurveyUI::clearButton(bool hide)
{
    if (!m_window)
        return;
    const bool v = !hide;
    uiparts::show(m_next, v);
    uiparts::show(m_title, v);
    uiparts::show(m_prizeFrames[0], v);
    uiparts::show(m_prizeFrames[1], v);
    for (Option& o : m_options) {
        uiparts::show(o.button, v);
        uiparts::show(o.mark, v);
        uiparts::show(o.info, v);
        uiparts::show(o.disabled, false);
    }
}

// Marks one option as chosen; -1 matches no index and so clears all four marks.
void OnlineSurveyUI::setButtonVisible(int option)
{
    for (int i = 0; i < 4; ++i)
        uiparts::show(m_options[i].chosen, i == option);
}

// A later click simply replaces the choice, as nothing is stored until nextSurvey() runs.
void OnlineSurveyUI::selectButton(int option)
{
    setButtonVisible(option);
    m_chosen = option;
    m_chosenFlag = true;
}

void OnlineSurveyUI::drawPrize(UI* const overlays[2], int itemId, int count, int& shownId)
{
    const ItemData* data = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (!data)
        return;
    if (overlays[0])
        overlays[0]->setImageByFullPath(shopui::iconPath(*data), false);
    if (overlays[1]) {
        overlays[1]->setText(std::to_string(count), 20, 68);
        overlays[1]->setImageByFullPath(shopui::qualityFrame(data->quality), false);
    }
    // Updated only after the item was found, so the tooltip opened by btnAction() matches the
    // picture on show. An unknown item leaves both the picture and the id as they were.
    shownId = itemId;
}

void OnlineSurveyUI::updateUI()
{
    if (m_count < m_number) {
        clearButton(true);
        setButtonVisible(-1);
        centred(m_question, text(957));
        uiparts::show(part(m_window, "null2"), false);
        uiparts::show(part(m_window, "null3"), false);
        return;
    }
    clearButton(false);
    // The last question of the block gets its own button text, 958 instead of 960.
    centred(m_next, text(m_number == m_count ? 958 : 960));
    const OSurveyQuestion* q = getQusetion(m_currentId);
    if (!q)
        return;
    // The number shown is the question's id in the whole table, so a block starting at id 6 begins
    // with "6." and not "1."
    if (m_question)
        m_question->setText(checkedFormat("%d. %s", m_currentId, q->question), 20, 18);
    const int title = m_survey == 1 ? 961 : m_survey == 2 ? 962 : m_survey == 3 ? 992 : 0;
    centred(m_title, title ? text(title) : std::string());
    for (int i = 0; i < 4; ++i)
        if (m_options[i].info)
            m_options[i].info->setText(q->answers[i], 20, 18);
    // If the first prize is unknown, neither prize is redrawn.
    if (!ItemCfg::instance()->findItemDataByID(q->item1, ""))
        return;
    drawPrize(m_prizeOverlays[0], q->item1, q->num1, m_prizeIds[0]);
    drawPrize(m_prizeOverlays[1], q->item2, q->num2, m_prizeIds[1]);
}

// Looks up by position, so id 7 yields m_questions[6]. It returns null for ids out of range and
// when no question is left. The pointer holds only until m_questions is next changed.
const OSurveyQuestion* OnlineSurveyUI::getQusetion(int id) const
{
    if (m_questions.empty() || int(m_questions.size()) < id || m_count < m_number || id < 1)
        return nullptr;
    return &m_questions[size_t(id - 1)];
}

void OnlineSurveyUI::addResult(const OSurveyQuestion&)
{
    // The server takes the option's index - 1: A is -1, B 0, C 1, D 2.
    m_answers.push_back({m_chosen - 1, m_currentId});
}

void OnlineSurveyUI::nextSurvey()
{
    const OSurveyQuestion* q = getQusetion(m_currentId);
    if (!q || !m_chosenFlag) {
        game::showTextTip(964);
        return;
    }
    if (m_number < m_count) {
        // Cleared so that the next question needs a click of its own; otherwise the old choice
        // would count for it too.
        m_chosenFlag = false;
        addResult(*q);
        setButtonVisible(-1);
        // Both counters move together: the id selects the question, the number tells when the
        // block ends.
        ++m_currentId;
        ++m_number;
        updateUI();
        return;
    }
    addResult(*q);
    sendSurvey();
}

void OnlineSurveyUI::sendSurvey()
{
    if (m_answers.empty())
        return;
    pk::U2GS_RESEARCH_QUESTION request{};
    const CPlayer* h = game::heroPlayer();
    request.heroId = h ? h->getActorID() : 0;
    for (const oSurveyAnswer& a : m_answers) {
        pk::ResearchInfo info{};
        info.questionId = a.questionId;
        // Stored answers run from -1 to 2, so the narrow type holds them.
        info.answer = static_cast<int8_t>(a.answer);
        request.answers.push_back(info);
    }
    request.Send();
    CWaitingUI::instance()->Open();
}

void OnlineSurveyUI::btnAction(int prize)
{
    if (prize != 1 && prize != 2)
        return;
    // m_prizeFrames holds plain pointers, so the frame is taken through the window handle, and a
    // null result ends the call.
    UI* frame = m_window.live(m_prizeFrames[prize - 1]);
    if (!frame)
        return;
    const eng::Point at = frame->getRealPos();
    ItemTipsUI::instance()->showIteminfoBackBuyList(
        m_prizeIds[prize - 1], eng::Rect(at.x, at.y, float(frame->getWidth()), float(frame->getHeight())));
}

void OnlineSurveyUI::receiveMessage(pk::U2GS_RESEARCH_QUESTION_RESULT* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    // A refusal shows a tip and leaves the window and the survey state untouched. Results other
    // than -1 and 0 are ignored.
    if (msg->result == -1) {
        game::showTextTip(959);
        return;
    }
    if (msg->result != 0)
        return;
    close();
    clearButton(true);
    setButtonVisible(-1);
    centred(m_window.live(m_question), text(957));
    // Must come before newSurvey(), which switches the animation on again if another block is
    // ready for the hero; in reverse order that signal would be lost.
    CGiftShortUI::instance()->SetShortShowAnimation(kHubPage, kHubEntry, false);
    m_chosenFlag = false;
    newSurvey();
}

void OnlineSurveyUI::onBtnClick_Close(UI*, void*) { instance()->close(); }
void OnlineSurveyUI::onBtnClick_Next(UI*, void*) { instance()->nextSurvey(); }
void OnlineSurveyUI::onBtnClick_Touch(UI* button, void*)
{
    if (button)
        instance()->selectButton(button->getTag());
}
void OnlineSurveyUI::onBtnClick_Prize1(UI*, void*) { instance()->btnAction(1); }
void OnlineSurveyUI::onBtnClick_Prize2(UI*, void*) { instance()->btnAction(2); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "OnlineSurveyUI::uninit", [] { OnlineSurveyUI::instance()->uninit(); }),
};

}  // namespace
