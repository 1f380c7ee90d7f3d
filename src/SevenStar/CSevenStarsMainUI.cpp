#include "SevenStar/CSevenStarsMainUI.h"

#include <algorithm>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player.h"

namespace {

void onSevenStarsClose(UI*, void*)
{
    CMainUIOpenCloseHandle::instance()->CloseUI(CSevenStarsMainUI::instance()->getWindow());
}

void onOpenAsk(enMSG answer, void*, void*)
{
    if (answer == MSG_YES)
        CSevenStarsMainUI::instance()->open();
}

}  // namespace

CSevenStarsMainUI* CSevenStarsMainUI::instance() { return &Singleton<CSevenStarsMainUI>::instance(); }

void CSevenStarsMainUI::build()
{
    if (m_pWindow)
        return;
    m_pWindow = loadPanelWindow("SevenStarsMain.ui",
                                {.exclusive = true, .close = {.name = "CloseButton1", .fun = onSevenStarsClose}});
}

void CSevenStarsMainUI::openConfirm()
{
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), CText::Instance()->GetText(kConfirmText), 3, onOpenAsk,
                               nullptr, nullptr);
}

void CSevenStarsMainUI::open()
{
    build();
    if (!m_pWindow)
        return;
    showMorph();
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pWindow);
}

void CSevenStarsMainUI::update(float) {}

void CSevenStarsMainUI::unInit()
{
    m_pWindow = nullptr;
    m_practised = 0;
    m_secondsLeft = 0;
    m_activeStars.clear();
}

void CSevenStarsMainUI::showMorph()
{
    if (UI* morph = m_pWindow ? m_pWindow->findUI("Morph") : nullptr)
        morph->setText(checkedFormat("%d", m_morph));
    showStars();
}

void CSevenStarsMainUI::showStars()
{
    if (UI* stars = m_pWindow ? m_pWindow->findUI("Stars") : nullptr)
        stars->setText(checkedFormat("%d", int(m_activeStars.size())));
    if (UI* practice = m_pWindow ? m_pWindow->findUI("Practice") : nullptr)
        practice->setText(m_practised > 0 ? checkedFormat("%d %d", m_practised, m_secondsLeft) : std::string());
}

void CSevenStarsMainUI::OnGS2U_FixDestinyResult(pk::GS2U_FixDestinyResult*) { CWaitingUI::instance()->Close(); }

void CSevenStarsMainUI::OnGS2U_UpdateDestinyInfo(pk::GS2U_UpdateDestinyInfo* msg)
{
    if (!msg)
        return;
    if (msg->starId < 0) {
        Log::GetInstance()->error_out("GS2U_UpdateDestinyInfo dropped: star %d", msg->starId);
        return;
    }
    m_practised = msg->starId;
    m_secondsLeft = msg->seconds > 0 ? msg->seconds : 0;
    showStars();
}

void CSevenStarsMainUI::OnGS2U_ActiveDestiny(pk::GS2U_ActiveDestiny* msg)
{
    if (!msg)
        return;
    if (msg->starId < 1) {
        Log::GetInstance()->error_out("GS2U_ActiveDestiny dropped: star %d", msg->starId);
        return;
    }
    if (std::find(m_activeStars.begin(), m_activeStars.end(), msg->starId) == m_activeStars.end())
        m_activeStars.push_back(msg->starId);
    m_practised = 0;
    m_secondsLeft = 0;
    showStars();
}

void CSevenStarsMainUI::OnGS2U_FixedDestiny(pk::GS2U_FixedDestiny* msg)
{
    if (!msg)
        return;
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
    showStars();
}

void CSevenStarsMainUI::OnGS2U_DestinySetResult(pk::GS2U_DestinySetResult* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    m_morph = msg->result;
    showMorph();
}

bool isSevenStarSkill(int skillID)
{
    const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(skillID);
    return skill && skill->SkillGroup == CSevenStarsMainUI::kSkillLine;
}
