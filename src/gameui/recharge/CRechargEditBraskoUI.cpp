/*
 * Charges one of five fixed amounts through CMoneyManager. A choice is held twice, as the index
 * m_selectTYPE and as the amount with its text and mark; Open() and the choice callback set both,
 * and the charge sends index and amount together. Leaving for the keypad sets the index to -1,
 * which blocks a charge until the window is opened again or an amount is picked. A leaving step
 * drops the window's pointers, and the next instance() builds it anew.
 */
#include "gameui/recharge/CRechargEditBraskoUI.h"

#include <cstdint>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "gameui/recharge/CMoneyManager.h"
#include "gameui/recharge/CRechargeEditUI.h"

int CRechargEditBraskoUI::m_selectTYPE = 0;
// Both tables share one index and must keep the same order: choice 3 is 25, with the mark at (11,
// 31).
const int CRechargEditBraskoUI::kAmounts[kChoices] = {10, 15, 20, 25, 30};
const eng::Point CRechargEditBraskoUI::kMarkerPositions[kChoices] = {
    {-204, 90}, {11, 90}, {-204, 31}, {11, 31}, {-204, -29},
};

CRechargEditBraskoUI* CRechargEditBraskoUI::instance() { return initOnce(Singleton<CRechargEditBraskoUI>::instance()); }

void CRechargEditBraskoUI::init()
{
    m_window = loadPanelWindow(
        kLayout, {.close = {.name = "CloseButton1", .fun = onBraskoRecharClose, .sound = UI_EFFECT_CLOSE}});
    if (!m_window)
        return;

    m_amountLabel = m_window->findUI("NumGridBase2");
    if (UI* recharge = m_window->findUI("Button11"))
        recharge->setEvent(TE_CLICK, onBraskoRecharBtnUP, nullptr);
    if (UI* spare = m_window->findUI("Button12")) {
        spare->setVisible(false);
        spare->setEnable(false);
    }
    m_marker = m_window->findUI("ChooseUI11");
    for (int choice = 0; choice < kChoices; ++choice) {
        // Layout names count from 1 and choices from 0, so "Button1" carries choice 0.
        UI* button = m_window->findUI("Button" + std::to_string(choice + 1));
        if (!button)
            continue;
        // The index itself travels as the pointer value, so there is no memory to own;
        // onBraskoRecharChoose casts it back and must never dereference it.
        button->setEvent(TE_CLICK, onBraskoRecharChoose, reinterpret_cast<void*>(std::intptr_t(choice)));
        button->setPlayEffect(true);
        button->setUIEffectType(UI_EFFECT_SELECT);
    }
    m_bInit = true;
}

void CRechargEditBraskoUI::unInit()
{
    m_bInit = false;
    m_window = nullptr;
    // These two were found inside the window, so they are dropped together with it.
    m_amountLabel = nullptr;
    m_marker = nullptr;
}

void CRechargEditBraskoUI::select(int choice)
{
    // The tables are indexed unchecked, so callers must pass 0 to 4: onInputNumber tests the range
    // and Open() passes 0. The amount and text are set even without a window; choice 1 gives 15,
    // and the text is formatted with 15 and 150.
    m_amount = kAmounts[choice];
    m_markerPosition = kMarkerPositions[choice];
    m_amountText = checkedFormat(CText::Instance()->GetText(671).c_str(), m_amount, m_amount * 10);
    if (m_window && m_marker)
        m_marker->setPosition(m_markerPosition);
    if (m_window && m_amountLabel)
        m_amountLabel->setText(m_amountText);
}

void CRechargEditBraskoUI::Open()
{
    // Clears a -1 left by onSelectMoreUP; without this, onRecharge would refuse to charge the
    // preselected amount.
    m_selectTYPE = 0;
    select(0);
    if (m_window)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
}

void CRechargEditBraskoUI::Close()
{
    if (m_window)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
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
    // The window closes whether or not onRecharge let the amount through.
    window->Close();
}

void onBraskoRecharChoose(UI*, void* data)
{
    const int choice = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    // onInputNumber updates only the amount and the display, so without this line the charge would
    // send the new amount with the previous index.
    CRechargEditBraskoUI::m_selectTYPE = choice;
    CRechargEditBraskoUI::instance()->onInputNumber(choice);
}

void onSelectMoreUP(UI*, void*)
{
    // Set before the keypad opens, so that this window can no longer charge its own amount
    // alongside the keypad's.
    CRechargEditBraskoUI::m_selectTYPE = -1;
    CRechargEditBraskoUI* window = CRechargEditBraskoUI::instance();
    window->onOpenNomal();
    window->Close();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CRechargEditBraskoUI::unInit",
               [] { CRechargEditBraskoUI::instance()->unInit(); }),
};

}  // namespace
