// The player's own character.
#pragma once

#include "game/actor/CPlayer.h"

class CHero : public CPlayer {
public:
    CHero();

    // Whether the hero is in hang-up (automatic fighting) mode.
    bool IsHangUp() const { return m_hangUp; }
    void SetHangUp(bool hangUp);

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

private:
    bool m_hangUp = false;
    int m_money = 0;
    int m_moneyBinded = 0;
    int m_gold = 0;
    int m_goldBinded = 0;
    int m_exp = 0;
};
