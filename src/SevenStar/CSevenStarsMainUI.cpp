/*
 * Keeps the player's star practice and morph choice in step between server messages and the
 * window's elements. The message handlers write the practised star, its seconds and the activated
 * list whether or not the window is open, and open() draws from these members. Each star change
 * ends in showStars(), while a morph change goes through showMorph(), which ends in showStars()
 * too. The buttons only send requests and open the waiting indicator; what is shown changes when
 * the server's answer comes in.
 */
#include "SevenStar/CSevenStarsMainUI.h"

#include <algorithm>
#include <cstdint>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player_cultivation.h"

namespace {

// Closing goes through the same handler that open() uses to open the window, so both ends pass
// through one place.
void onSevenStarsClose(UI*, void*)
{
    CMainUIOpenCloseHandle::instance()->CloseUI(CSevenStarsMainUI::instance()->getWindow());
}

// Answer of the box from openConfirm(): any answer but yes leaves everything as it was.
void onOpenAsk(enMSG answer, void*, void*)
{
    if (answer == MSG_YES)
        CSevenStarsMainUI::instance()->open();
}

void onFastFixAsk(enMSG answer, void*, void*)
{
    if (answer == MSG_YES)
        CSevenStarsMainUI::instance()->sendFastFix();
}

void onFixClick(UI*, void*) { CSevenStarsMainUI::instance()->onFix(); }
void onFastFixClick(UI*, void*) { CSevenStarsMainUI::instance()->onFastFix(); }
// The user pointer is not an address: build() packs the morph number 1 to 4 into it, and the cast
// here takes it out again.
void onMorphClick(UI*, void* morph) { CSevenStarsMainUI::instance()->onMorph(int(reinterpret_cast<intptr_t>(morph))); }

// Finds an element of a numbered series, so "Morph%d" with 3 gives the element "Morph3".
UI* numbered(UI* window, const char* format, int n) { return uiparts::part(window, checkedFormat(format, n)); }

}  // namespace

CSevenStarsMainUI* CSevenStarsMainUI::instance() { return &Singleton<CSevenStarsMainUI>::instance(); }

// Loads the window once and ties its buttons to the callbacks above. Later calls return at once,
// so the events are not set again. When loading fails m_pWindow stays null and the next open()
// tries again.
void CSevenStarsMainUI::build()
{
    if (m_pWindow)
        return;
    m_pWindow = loadPanelWindow("SevenStarsMain.ui",
                                {.exclusive = true, .close = {.name = "CloseButton1", .fun = onSevenStarsClose}});
    if (!m_pWindow)
        return;
    // A button that the layout lacks is skipped; the rest of the window still works.
    if (UI* fix = m_pWindow->findUI("Fix"))
        fix->setEvent(TE_CLICK, onFixClick, nullptr);
    if (UI* fast = m_pWindow->findUI("FastFix"))
        fast->setEvent(TE_CLICK, onFastFixClick, nullptr);
    for (int n = 1; n <= kMorphs; ++n)
        if (UI* morph = numbered(m_pWindow, "Morph%d", n))
            morph->setEvent(TE_CLICK, onMorphClick, reinterpret_cast<void*>(intptr_t(n)));
}

void CSevenStarsMainUI::openConfirm()
{
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), CText::Instance()->GetText(kConfirmText), 3, onOpenAsk,
                               nullptr, nullptr);
}

// The order matters: the window must exist before it is drawn, and selectNext() must run before
// showMorph(), whose last step shows the selected star. The window is opened last, already filled
// with current values.
void CSevenStarsMainUI::open()
{
    build();
    if (!m_pWindow)
        return;
    selectNext();
    showMorph();
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pWindow);
}

void CSevenStarsMainUI::update(float) {}

// Puts the members back to their initial values. A selected star of 1 is also what selectNext()
// finds for an empty list, so the two agree. With the pointer cleared, the next open() loads the
// window anew.
void CSevenStarsMainUI::unInit()
{
    m_pWindow = nullptr;
    m_selected = 1;
    m_practised = 0;
    m_secondsLeft = 0;
    m_activeStars.clear();
}

int CSevenStarsMainUI::getMorph()
{
    // The variant holds the base plus the morph: 159 - 156 gives morph 3. A variant of 156 gives 0
    // and 161 gives 5, which is out of range, so both count as none.
    const int morph = Variant::instance().getPlayerVariant(kMorphVariant) - kMorphBase;
    return morph >= 1 && morph <= kMorphs ? morph : 0;
}

// Redraws the morph number and lights only the mark of the chosen morph. With morph 0 no n
// matches, so all four marks are hidden.
void CSevenStarsMainUI::showMorph()
{
    const int morph = getMorph();
    if (UI* shown = uiparts::part(m_pWindow, "Morph"))
        shown->setText(checkedFormat("%d", morph));
    for (int n = 1; n <= kMorphs; ++n)
        if (UI* mark = numbered(m_pWindow, "Activation%d", n))
            mark->setVisible(n == morph);
    showStars();
}

// Takes the lowest star that is not in the list, whatever order the list has: with 1, 2 and 4
// activated the result is 3. When all seven are there it stays 0, which blanks the "Next" text and
// makes onFix() do nothing. Run it after every change of m_activeStars.
void CSevenStarsMainUI::selectNext()
{
    m_selected = 0;
    for (int star = 1; star <= kStars && m_selected == 0; ++star)
        if (std::find(m_activeStars.begin(), m_activeStars.end(), star) == m_activeStars.end())
            m_selected = star;
}

// Draws the star part from the members alone, so callers must update these first. Star 3 with 90
// seconds left reads "3, 90 s"; with no practice the text is emptied and its caption hidden.
void CSevenStarsMainUI::showStars()
{
    if (UI* stars = uiparts::part(m_pWindow, "Stars"))
        stars->setText(checkedFormat("%d", int(m_activeStars.size())));
    // The practice line, caption and value, only while a star is practised.
    if (UI* practice = uiparts::part(m_pWindow, "Practice"))
        practice->setText(m_practised > 0 ? checkedFormat("%d, %d s", m_practised, m_secondsLeft) : std::string());
    if (UI* caption = uiparts::part(m_pWindow, "PracticeTitle"))
        caption->setVisible(m_practised > 0);
    if (UI* next = uiparts::part(m_pWindow, "Next"))
        next->setText(m_selected > 0 ? checkedFormat("%d", m_selected) : std::string());
    for (int star = 1; star <= kStars; ++star)
        if (UI* lit = numbered(m_pWindow, "Lit%d", star))
            lit->setVisible(std::find(m_activeStars.begin(), m_activeStars.end(), star) != m_activeStars.end());
}

// Asks the server to practise the selected star. Nothing is marked as practised here; that comes
// with OnGS2U_UpdateDestinyInfo().
void CSevenStarsMainUI::onFix()
{
    if (m_selected < 1)
        return;
    pk::U2GS_FixDestiny request{};
    request.starId = m_selected;
    request.Send();
    CWaitingUI::instance()->Open();
}

// Only asks; the request goes out from sendFastFix() once the box is answered with yes.
void CSevenStarsMainUI::onFastFix()
{
    if (m_practised < 1)
        return;
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), CText::Instance()->GetText(kFastFixText), 3,
                               onFastFixAsk, nullptr, nullptr);
}

void CSevenStarsMainUI::sendFastFix()
{
    // Checked again because the practice may have ended while the box was open, for example
    // through OnGS2U_ActiveDestiny().
    if (m_practised < 1)
        return;
    pk::U2GS_FastFixDestiny request{};
    request.starId = m_practised;
    request.Send();
    CWaitingUI::instance()->Open();
}

void CSevenStarsMainUI::onMorph(int morph)
{
    if (morph < 1 || morph > kMorphs)
        return;
    // The visible mark stands for the morph already chosen, so clicking that one sends nothing.
    if (UI* mark = numbered(m_pWindow, "Activation%d", morph); mark && mark->isVisible())
        return;
    pk::U2GS_DestinySet request{};
    request.kind = 1;
    // Sent in the same form that getMorph() reads back: morph 2 goes out as 158.
    request.value = kMorphBase + morph;
    request.Send();
    CWaitingUI::instance()->Open();
}

void CSevenStarsMainUI::OnGS2U_FixDestinyResult(pk::GS2U_FixDestinyResult*) { CWaitingUI::instance()->Close(); }

void CSevenStarsMainUI::OnGS2U_UpdateDestinyInfo(pk::GS2U_UpdateDestinyInfo* msg)
{
    // The star may be 0 here, which means that no practice is running, so only negative ids are
    // refused.
    if (!msg)
        return;
    if (msg->starId < 0) {
        Log::GetInstance()->error_out("GS2U_UpdateDestinyInfo dropped: star %d", msg->starId);
        return;
    }
    m_practised = msg->starId;
    // Negative times are shown as 0.
    m_secondsLeft = msg->seconds > 0 ? msg->seconds : 0;
    showStars();
}

// A star has been completed: it joins the list, the practice ends and the next star is selected.
// If stars 1 and 2 were active and 3 arrives, the selection moves to 4.
void CSevenStarsMainUI::OnGS2U_ActiveDestiny(pk::GS2U_ActiveDestiny* msg)
{
    if (!msg)
        return;
    if (msg->starId < 1) {
        Log::GetInstance()->error_out("GS2U_ActiveDestiny dropped: star %d", msg->starId);
        return;
    }
    // A repeated message does not add the star twice, which keeps the count shown in "Stars"
    // right; the practice is still cleared.
    if (std::find(m_activeStars.begin(), m_activeStars.end(), msg->starId) == m_activeStars.end())
        m_activeStars.push_back(msg->starId);
    m_practised = 0;
    m_secondsLeft = 0;
    selectNext();
    showStars();
}

void CSevenStarsMainUI::OnGS2U_FixedDestiny(pk::GS2U_FixedDestiny* msg)
{
    if (!msg)
        return;
    // Collected in a local list first, so that one bad id drops the whole message and leaves the
    // old list untouched. Duplicates are left out, and the running practice is not changed.
    std::vector<int> stars;
    for (const pk::activeDestiny& star : msg->stars) {
        if (star.starId < 1) {
            Log::GetInstance()->error_out("GS2U_FixedDestiny dropped: star %d", star.starId);
            return;
        }
        if (std::find(stars.begin(), stars.end(), star.starId) == stars.end())
            stars.push_back(star.starId);
    }
    m_activeStars = stars;
    selectNext();
    showStars();
}

void CSevenStarsMainUI::OnGS2U_DestinySetResult(pk::GS2U_DestinySetResult* msg)
{
    // The indicator closes even without a record, so the player is not left waiting. The morph
    // itself is read from the player variant, not from the message.
    CWaitingUI::instance()->Close();
    if (msg)
        showMorph();
}

// A skill id that the table does not know gives false.
bool isSevenStarSkill(int skillID)
{
    const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(skillID);
    return skill && skill->SkillGroup == CSevenStarsMainUI::kSkillLine;
}

namespace {

// Hands update() and unInit() to the core step list, so they run in their phases without a direct
// call from here.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CSevenStarsMainUI::update",
               [](float dt) { CSevenStarsMainUI::instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CSevenStarsMainUI::unInit", [] { CSevenStarsMainUI::instance()->unInit(); }),
};

}  // namespace
