#include "gameui/recharge/CRechargEditBraskoUI.h"

#include <cstdint>

#include "UI/UIManager.h"
#include "common/CText.h"
#include "common/CheckedFormat.h"
#include "gameui/recharge/CMoneyManager.h"
#include "gameui/recharge/CRechargeEditUI.h"

int CRechargEditBraskoUI::m_selectTYPE = 0;
const int CRechargEditBraskoUI::kAmounts[kChoices] = {10, 15, 20, 25, 30};
const eng::Point CRechargEditBraskoUI::kMarkerPositions[kChoices] = {
    {-204, 90}, {11, 90}, {-204, 31}, {11, 31}, {-204, -29},
};

CRechargEditBraskoUI* CRechargEditBraskoUI::instance()
{
    static CRechargEditBraskoUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CRechargEditBraskoUI::init()
{
    m_window = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!m_window)
        return;
    // TODO: the UI toolkit's touch, sound and panel-registry calls: monopolise
    // touches, hide the window and register it (slide down, not exclusive);
    // bind "Button11" to onBraskoRecharBtnUP, hide and disable "Button12",
    // bind "CloseButton1" to onBraskoRecharClose (touch sound 1) and
    // "Button1" to "Button5" to onBraskoRecharChoose with the choices 0 to 4
    // (touch sound 2); keep "NumGridBase2" and "ChooseUI11".
    m_bInit = true;
}

void CRechargEditBraskoUI::unInit()
{
    m_bInit = false;
    m_window = nullptr;
}

void CRechargEditBraskoUI::select(int choice)
{
    m_amount = kAmounts[choice];
    m_markerPosition = kMarkerPositions[choice];
    m_amountText = checkedFormat(CText::Instance()->GetText(671).c_str(), m_amount, m_amount * 10);
    // TODO: the UI toolkit: move "ChooseUI11" to the marker position and show
    // the text on "NumGridBase2".
}

void CRechargEditBraskoUI::Open()
{
    m_selectTYPE = 0;
    select(0);
    // TODO: the UI toolkit: open the window through CMainUIOpenCloseHandle::OpenUI.
}

void CRechargEditBraskoUI::Close()
{
    // TODO: the UI toolkit: hide the window through CMainUIOpenCloseHandle::CloseUI.
}

void CRechargEditBraskoUI::onInputNumber(int choice)
{
    if (choice < 0 || choice >= kChoices)
        return;
    select(choice);
}

void CRechargEditBraskoUI::onRecharge()
{
    if (m_amount < 1 || m_amount > 99999 || m_selectTYPE == -1)
        return;
    CMoneyManager::GetInstance()->OpenBraskoChargeAndExchangerWebShow(m_amount, m_selectTYPE);
}

void CRechargEditBraskoUI::onOpenNomal() { CRechargeEditUI::instance()->Open(); }

void onBraskoRecharClose(UI*, void*) { CRechargEditBraskoUI::instance()->Close(); }

void onBraskoRecharBtnUP(UI*, void*)
{
    CRechargEditBraskoUI* window = CRechargEditBraskoUI::instance();
    window->onRecharge();
    window->Close();
}

void onBraskoRecharChoose(UI*, void* data)
{
    const int choice = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    CRechargEditBraskoUI::m_selectTYPE = choice;
    CRechargEditBraskoUI::instance()->onInputNumber(choice);
}

void onSelectMoreUP(UI*, void*)
{
    CRechargEditBraskoUI::m_selectTYPE = -1;
    CRechargEditBraskoUI* window = CRechargEditBraskoUI::instance();
    window->onOpenNomal();
    window->Close();
}
