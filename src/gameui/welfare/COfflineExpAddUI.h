// The offline experience window ("OfflineExp.ui"): turns the hero's offline
// time (player variant 46, seconds) into experience in half hours, paid with
// money (option 0) or gold (option 1), with a bonus for an active VIP status.
// The server decides the redemption.
#pragma once

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"

class UI;

namespace pk {
struct GS2U_ResultOffLineExp;
}

class COfflineExpAddUI {
public:
    static COfflineExpAddUI* instance();
    virtual ~COfflineExpAddUI() = default;

    void init();
    void unInit();
    void openOffLineExpAddUI();
    void closeOffLineExpAddUI();
    void addExpByMoney();
    void addExpByGold();
    void resultOfflineExpAdd(pk::GS2U_ResultOffLineExp* msg);

    // Whole half hours of the offline time (negative counts as 0).
    static int halfHoursOf(int seconds) { return (seconds < 0 ? 0 : seconds) / 1800; }

    UI* getWindow() const { return m_window; }
    int halfHours() const { return m_halfHours; }
    int vipBonus() const { return m_vipBonus; }
    int moneyCost() const { return m_moneyCost; }
    int goldCost() const { return m_goldCost; }
    int moneyExp() const { return m_moneyExp; }
    int moneyBonus() const { return m_moneyBonus; }
    int goldExp() const { return m_goldExp; }
    int goldBonus() const { return m_goldBonus; }
    int chosen() const { return m_chosen; }

private:
    void computeHalfHours();

    UIHandle m_window = nullptr;
    int m_halfHours = 0;
    int m_vipBonus = 0;
    int m_moneyCost = 0;
    int m_goldCost = 0;
    int m_moneyExp = 0;
    int m_moneyBonus = 0;
    int m_goldExp = 0;
    int m_goldBonus = 0;
    int m_chosen = -1;
};

void addOffLineExp(UI* ui, void* data);
void closeOffLineExpUI(UI* ui, void* data);
void MoneyExchangeExpAskBox(enMSG result, void* user1, void* user2);
void GoldExchangeExpAskBox(enMSG result, void* user1, void* user2);
