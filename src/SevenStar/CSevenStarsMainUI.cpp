#include "SevenStar/CSevenStarsMainUI.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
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
    m_pWindow = UIManager::Instance()->loadUI("SevenStarsMain.ui", true, 0);
    if (!m_pWindow)
        return;
    m_pWindow->setVisible(false);
    m_pWindow->setMonopolizeTouch(true);
    CMainUIOpenCloseHandle::instance()->AddHandleUI(m_pWindow, UI_HANDLE_DOWN, true);
    if (UI* close = m_pWindow->findUI("CloseButton1"))
        close->setEvent(TE_CLICK, onSevenStarsClose, nullptr);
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

void CSevenStarsMainUI::unInit() { m_pWindow = nullptr; }

void CSevenStarsMainUI::showMorph()
{
    if (UI* morph = m_pWindow ? m_pWindow->findUI("Morph") : nullptr)
        morph->setText(checkedFormat("%d", m_morph));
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
