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
};
