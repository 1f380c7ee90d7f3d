// The player's own character.
#pragma once

#include "game/actor/CPlayer.h"

namespace pk {
struct PlayerBaseInfo;
}
class HeroRoutingModule;

class CHero : public CPlayer {
public:
    CHero();

    // A new autoreleased hero (kind 4).
    static CHero* node();
    bool init() override;

    // Fills the hero from its base record and registers it as the hero.
    void onPlayerBaseInfo(const pk::PlayerBaseInfo* info);

    // Whether the hero is in hang-up (automatic fighting) mode.
    bool IsHangUp() const { return m_hangUp; }
    void SetHangUp(bool hangUp);

    // Whether the hero walks a route of the cross-map router.
    bool getIsRouting() const { return m_routing; }
    void setIsRouting(bool on) { m_routing = on; }
    bool getMailListFlag() const { return m_mailListFlag; }
    void setMailListFlag(bool on) { m_mailListFlag = on; }
    HeroRoutingModule* GetHeroRoutingModule();

    int getmoney() const { return m_money; }
    void setmoney(int value) { m_money = value; }
    int getmoneyBinded() const { return m_moneyBinded; }
    void setmoneyBinded(int value) { m_moneyBinded = value; }
    int getgold() const { return m_gold; }
    void setgold(int value) { m_gold = value; }
    int getgoldBinded() const { return m_goldBinded; }
    void setgoldBinded(int value) { m_goldBinded = value; }
    int getexp() const { return m_exp; }
    void setexp(int value) { m_exp = value; }

    int gethonor() const { return m_honor; }
    void sethonor(int value) { m_honor = value; }
    int getcredit() const { return m_credit; }
    void setcredit(int value) { m_credit = value; }

    // Opened cells of the bag and of the storage.
    int getmaxEnabledBagCells() const { return m_maxEnabledBagCells; }
    void setmaxEnabledBagCells(int count) { m_maxEnabledBagCells = count; }
    int getmaxEnabledStorageBagCells() const { return m_maxEnabledStorageBagCells; }
    void setmaxEnabledStorageBagCells(int count) { m_maxEnabledStorageBagCells = count; }
    // Whether the storage has a password; the password itself is never kept.
    bool isStorageBagPassWordSet() const { return m_storagePassWordSet; }
    void setStorageBagPassWordSet(bool set) { m_storagePassWordSet = set; }
    // While clear, a change of the hero's fight power is not announced.
    bool getFightChangeFlag() const { return m_fightChange; }
    void setFightChangeFlag(bool on) { m_fightChange = on; }

    // Creates the following artifact when missing and gives it the fashion
    // of player variant 48.
    void refreshMagicWeaponFollow();

    void update(float dt) override;

private:
    bool m_hangUp = false;
    bool m_routing = false;
    bool m_mailListFlag = false;
    int m_money = 0;
    int m_moneyBinded = 0;
    int m_gold = 0;
    int m_goldBinded = 0;
    int m_exp = 0;
    int m_honor = 0;
    int m_credit = 0;
    int m_maxEnabledBagCells = 0;
    int m_maxEnabledStorageBagCells = 0;
    bool m_storagePassWordSet = false;
    bool m_fightChange = true;
};
