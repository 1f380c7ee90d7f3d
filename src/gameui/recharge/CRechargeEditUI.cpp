/*
 * Offers eight fixed amounts and passes the chosen one to CMoneyManager. A button's index goes
 * from onRecharChoose to onInputNumber, which stores index and amount and redraws the mark and the
 * text; the confirm button then charges the stored amount and closes the window. Some platforms
 * skip all this, and Open() calls the payment directly. A leaving step drops the window's
 * pointers.
 */
#include "gameui/recharge/CRechargeEditUI.h"

#include <cstdio>

#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "gameui/recharge/CMoneyManager.h"
#include "update/updateGlobal.h"

using uiparts::part;

namespace {
struct AmountChoice {
    int amount;
    float x, y;  // where the choice mark goes
};
// The order must follow the layout's Button1 to Button8, since a button's number less one is the
// index here: "Button3" is index 2, amount 100, mark at (-204, 31).
constexpr AmountChoice kChoices[CRechargeEditUI::kAmounts] = {
    {10, -204, 90},   {50, 11, 90},    {100, -204, 31},   {200, 11, 31},
    {500, -204, -29}, {1000, 11, -29}, {2000, -204, -91}, {5000, 11, -91},
};

int platformId() { return updateGlobal::getInstance()->m_platformId; }

// Platforms whose keypad hands over at once, showing nothing.
bool paysWithoutKeypad(int platform)
{
    switch (platform) {
    case 4:
    case 15:
    case 338:
    case 339:
    case 340:
    case 1751:
    case 1752:
    case 1761:
    case 1771: return true;
    default: return false;
    }
}
}  // namespace

CRechargeEditUI* CRechargeEditUI::instance() { return initOnce(Singleton<CRechargeEditUI>::instance()); }

void CRechargeEditUI::init()
{
    UI* window = loadPanelWindow(
        "Chongzhi.ui",
        {.close = {.name = "CloseButton1", .fun = onRecharClose, .sound = UI_EFFECT_CLOSE, .playSound = true}});
    // Leaves before m_bInit is set, so a failed load does not count as built.
    if (!window)
        return;
    m_window = window;
    m_amountText = part(window, "NumGridBase2a");
    // The layout may hold the amount text under either name; "NumGridBase2a" wins when both exist.
    if (!m_amountText)
        m_amountText = part(window, "NumGridBase2");
    m_confirm = part(window, "Button11");
    uiparts::bind(m_confirm, TE_CLICK, onRecharBtnUP);
    m_mark = part(window, "ChooseUI11");
    for (int i = 0; i < kAmounts; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Button%d", i + 1);
        // A button absent from the layout is skipped without shifting the others, because each
        // index comes from the name and not from the buttons found.
        if (UI* button = part(window, name)) {
            button->setEvent(TE_CLICK, onRecharChoose, reinterpret_cast<void*>(intptr_t(i)));
            button->setPlayEffect(true);
            button->setUIEffectType(UI_EFFECT_SELECT);
        }
    }
    m_bInit = 1;
}

void CRechargeEditUI::unInit()
{
    m_bInit = 0;
    m_window = m_amountText = m_confirm = m_mark = nullptr;
}

void CRechargeEditUI::Open()
{
    if (paysWithoutKeypad(platformId())) {
        // Zero stands in for an amount here and stays 0 even where the payment multiplies by 100.
        // The call goes straight to CMoneyManager because onRecharge would refuse anything below
        // 1.
        CMoneyManager::GetInstance()->OpenChargeAndExchangerWebShow(0);
        return;
    }
    // Each showing starts again at the first amount, 10, whatever was chosen before.
    onInputNumber(0);
    uiparts::openPanel(m_window);
}

void CRechargeEditUI::Close() { uiparts::closePanel(m_window); }

void CRechargeEditUI::showAmount()
{
    if (m_window && m_mark)
        m_mark->setPosition(kChoices[m_index].x, kChoices[m_index].y);
    // The text takes the amount and ten times it: 50 is formatted with 50 and 500.
    if (m_window && m_amountText)
        m_amountText->setText(checkedFormat(CText::Instance()->GetText(671).c_str(), m_amount, m_amount * 10));
}

void CRechargeEditUI::onInputNumber(int index)
{
    // An index outside the table is ignored and the earlier choice stays; showAmount relies on
    // this when it reads kChoices unchecked.
    if (index < 0 || index >= kAmounts)
        return;
    m_index = index;
    m_amount = kChoices[index].amount;
    showAmount();
}

void CRechargeEditUI::onRecharge()
{
    if (m_amount < 1 || m_amount > 99999)
        return;
    // Platform 22 pays by carrier billing. The 5 lies just past that window's choices 0 to 4, so
    // it cannot be mistaken for one of them. The amount goes in whole units, and 100 becomes 10000
    // in CMoneyManager.
    if (platformId() == 22)
        CMoneyManager::GetInstance()->OpenBraskoChargeAndExchangerWebShow(m_amount, 5);
    else
        CMoneyManager::GetInstance()->OpenChargeAndExchangerWebShow(m_amount);
}

void onRecharChoose(UI*, void* index) { CRechargeEditUI::instance()->onInputNumber(int(uiparts::value(index))); }

void onRecharBtnUP(UI*, void*)
{
    CRechargeEditUI* keypad = CRechargeEditUI::instance();
    // Charging comes first, and the window closes even if onRecharge turned the amount down.
    keypad->onRecharge();
    keypad->Close();
}

void onRecharClose(UI*, void*) { CRechargeEditUI::instance()->Close(); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CRechargeEditUI::unInit", [] { CRechargeEditUI::instance()->unInit(); }),
};

}  // namespace
