/*
 * Offers experience for the hero's offline time at two prices and sends the chosen option to the
 * server. openOffLineExpAddUI works out costs, experience and bonuses once and keeps them in
 * members; the question boxes and the final tip reuse those numbers. A click on either button goes
 * through addOffLineExp to a question box, and only its yes answer sends a request.
 * resultOfflineExpAdd then reports the outcome, using m_chosen to tell which amounts apply.
 * instance() does no setup, so init has to run before the window can open.
 */
#include "gameui/welfare/COfflineExpAddUI.h"

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "gameui/welfare/OffLineExpAddCfg.h"
#include "protocol/pk_player_welfare.h"

namespace {

// Clamps a 64-bit amount into the int range: -5 becomes 0 and 3000000000 becomes 2147483647.
int atLeastZero(long long v) { return v < 0 ? 0 : v > 0x7fffffff ? 0x7fffffff : int(v); }

// The option is 0 for money and 1 for gold. No amount is sent along.
void sendOption(int option)
{
    pk::U2GS_OffLineExpTimeType request{};
    request.payment = option;
    request.Send();
}

}  // namespace

COfflineExpAddUI* COfflineExpAddUI::instance() { return &Singleton<COfflineExpAddUI>::instance(); }

// Rounds down to whole half hours: 5400 seconds give 3, 5399 give 2.
void COfflineExpAddUI::computeHalfHours() { m_halfHours = halfHoursOf(Variant::instance().getPlayerVariant(46)); }

void COfflineExpAddUI::init()
{
    // Clears what an earlier session may have left before the window is loaded.
    m_halfHours = m_vipBonus = m_moneyCost = m_goldCost = 0;
    m_moneyExp = m_moneyBonus = m_goldExp = m_goldBonus = 0;
    m_chosen = -1;
    m_window = UIManager::Instance()->loadUI("OfflineExp.ui", true, 0);
    if (m_window) {
        m_window->setVisible(false);
        m_window->setMonopolizeTouch(true);
        // A button missing from the layout is left out.
        if (UI* close = m_window->findUI("CloseMenuButton")) {
            close->setEvent(TE_CLICK, closeOffLineExpUI, nullptr);
            close->setUIEffectType(UIMusicEffect_Type(1));
        } else {
            Log::GetInstance()->error_out("OfflineExp.ui has no CloseMenuButton");
        }
        // The option number itself is passed as the pointer value, and addOffLineExp reads it
        // back; it is not an address to follow.
        if (UI* money = m_window->findUI("Button1"))
            money->setEvent(TE_CLICK, addOffLineExp, reinterpret_cast<void*>(intptr_t(0)));
        if (UI* gold = m_window->findUI("Button2"))
            gold->setEvent(TE_CLICK, addOffLineExp, reinterpret_cast<void*>(intptr_t(1)));
    }
    computeHalfHours();
}

void COfflineExpAddUI::unInit()
{
    m_window = nullptr;
    m_halfHours = m_vipBonus = m_moneyCost = m_goldCost = 0;
    m_moneyExp = m_moneyBonus = m_goldExp = m_goldBonus = 0;
    m_chosen = -1;
}

void COfflineExpAddUI::openOffLineExpAddUI()
{
    CHero* h = game::hero();
    if (!h)
        return;
    // Read again at each opening, because the offline time may have changed since init.
    computeHalfHours();
    if (!m_window)
        return;
    const OffLineExpAddCfgInfo* row = OffLineExpAddCfg::instance()->getOffLineExpAddCfg(h->getLevel());
    if (UI* hours = m_window->findUI("hours"))
        hours->setText(checkedFormat("%.1f", m_halfHours * 0.5));
    if (row) {
        GameScene* scene = GameScene::GetScene();
        const double now = scene ? scene->getServerTimeStamp() : 0.0;
        // Starts from zero so that a lapsed status does not keep the bonus of an earlier opening.
        m_vipBonus = 0;
        // The status still counts when its expiry equals the current server time.
        if (double(h->getVIPInfo().expireTime) >= now) {
            // VIP levels start at 1 but the columns at Vip0, so level 3 takes Vip2. Other levels
            // get no bonus.
            switch (h->getVIPLevel()) {
            case 1: m_vipBonus = row->Vip0; break;
            case 2: m_vipBonus = row->Vip1; break;
            case 3: m_vipBonus = row->Vip2; break;
            case 4: m_vipBonus = row->Vip3; break;
            case 5: m_vipBonus = row->Vip4; break;
            default: m_vipBonus = 0; break;
            }
        }
        // Being 64 bits wide, it makes the products below 64-bit too, so they cannot overflow int
        // before atLeastZero clamps them.
        const long long half = m_halfHours;
        if (UI* money = m_window->findUI("Money")) {
            m_moneyCost = atLeastZero(row->CostMoney * half);
            money->setText(m_moneyCost);
        }
        if (UI* moneyExp = m_window->findUI("MoneyExp")) {
            m_moneyExp = atLeastZero(row->OfflineExpM * half);
            // The bonus is a whole percentage of the clamped experience, rounded down: 333 with a
            // bonus of 10 gives 3330 / 100 = 33.
            m_moneyBonus = atLeastZero(static_cast<long long>(m_moneyExp) * m_vipBonus / 100);
            moneyExp->setText(checkedFormat("%d(+%d)", m_moneyExp, m_moneyBonus));
        }
        if (UI* gold = m_window->findUI("Gold")) {
            m_goldCost = atLeastZero(row->CostGod * half);
            gold->setText(checkedFormat("<C=0,255,0>%d</C>", m_goldCost));
        }
        if (UI* goldExp = m_window->findUI("GoldExp")) {
            m_goldExp = atLeastZero(row->OfflineExpG * half);
            m_goldBonus = atLeastZero(static_cast<long long>(m_goldExp) * m_vipBonus / 100);
            goldExp->setText(checkedFormat("<C=0,255,0>%d</C>(+<C=0,255,0>%d</C>)", m_goldExp, m_goldBonus));
        }
        // Names and values are matched by position, so both arrays must keep the same order. The
        // labels list the rates of all five grades, whatever the hero's own status.
        const char* const names[5] = {"TryVIP", "BronzeVIP", "SilveVIP", "GoldVIP", "DiamondVIP"};
        const int values[5] = {row->Vip0, row->Vip1, row->Vip2, row->Vip3, row->Vip4};
        for (int i = 0; i < 5; ++i)
            if (UI* vip = m_window->findUI(names[i]))
                vip->setText(checkedFormat("%d%%", values[i]));
    }
    m_window->setVisible(true);
}

// Only hides the window. The amounts stay, and resultOfflineExpAdd still reads them after this
// call.
void COfflineExpAddUI::closeOffLineExpAddUI()
{
    if (m_window)
        m_window->setVisible(false);
}

void COfflineExpAddUI::addExpByMoney()
{
    // Remembered before the player answers, because the server's result is later matched to this
    // choice.
    m_chosen = 0;
    // The text has to take its three numbers in this order: cost, experience, bonus. The request
    // itself waits for MoneyExchangeExpAskBox.
    MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(1488).c_str(), m_moneyCost, m_moneyExp, m_moneyBonus), 3,
                               MoneyExchangeExpAskBox, text(659), text(660), nullptr, nullptr);
}

void COfflineExpAddUI::addExpByGold()
{
    m_chosen = 1;
    MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(1489).c_str(), m_goldCost, m_goldExp, m_goldBonus), 3,
                               GoldExchangeExpAskBox, text(659), text(660), nullptr, nullptr);
}

void COfflineExpAddUI::resultOfflineExpAdd(pk::GS2U_ResultOffLineExp* msg)
{
    if (!msg)
        return;
    switch (msg->result) {
    // Success: the tip names the amounts computed when the window was opened, picked by m_chosen.
    case 1: {
        CGiftShortUI::instance()->SetShortShowAnimation(0, 5, false);
        closeOffLineExpAddUI();
        const bool money = m_chosen == 0;
        game::showTip(
            checkedFormat(text(1491).c_str(), money ? m_moneyExp : m_goldExp, money ? m_moneyBonus : m_goldBonus));
        break;
    }
    default:
        // Codes without a text of their own give zero and show no tip; the window stays open after
        // a failure.
        if (const int textId = textOfCode({{-1, 1490}, {-2, 1492}, {-3, 1493}}, msg->result))
            game::showTextTip(textId);
    }
}

void addOffLineExp(UI*, void* data)
{
    // Values other than 0 and 1 are ignored.
    const intptr_t option = reinterpret_cast<intptr_t>(data);
    if (option == 0)
        COfflineExpAddUI::instance()->addExpByMoney();
    else if (option == 1)
        COfflineExpAddUI::instance()->addExpByGold();
}

void closeOffLineExpUI(UI*, void*) { COfflineExpAddUI::instance()->closeOffLineExpAddUI(); }

void MoneyExchangeExpAskBox(enMSG result, void*, void*)
{
    // Any answer but yes sends nothing, and the offer window stays as it was.
    if (result == MSG_YES)
        sendOption(0);
}

void GoldExchangeExpAskBox(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        sendOption(1);
}

namespace {

// Drops the window pointer and the amounts in the Leaving phase, so init has to run again before
// the next use.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "COfflineExpAddUI::unInit", [] { COfflineExpAddUI::instance()->unInit(); }),
};

}  // namespace
