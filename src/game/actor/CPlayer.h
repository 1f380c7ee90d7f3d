// A player character in the world (another player, or the hero).
#pragma once

#include "game/actor/Charactor.h"

class CPlayer : public Charactor {
public:
    // The master title: 0 none; 1 and 2 choose the extra name text.
    signed char getMasterTitle() const { return m_masterTitle; }
    void setMasterTitle(signed char title) { m_masterTitle = title; }
    // Redraws the master title on the name label.
    void updateTheTitleOfMaster();
    // 1 while the one-year title's expiry lies ahead.
    signed char getOneYearTitle() const { return m_oneYearTitle; }
    void setOneYearTitle(signed char title) { m_oneYearTitle = title; }
    // Has no effect on the name label.
    void updateOneYearTitle() {}

    // The guild's id, 0 outside a guild.
    long long getGuildID() const { return m_guildID; }
    void setGuildID(long long id) { m_guildID = id; }
    // The wing level, below 0 without wings.
    int getWingLevel() const { return m_wingLevel; }
    void setWingLevel(int level) { m_wingLevel = level; }
    // The lowest level of equipment the player may wear.
    int getEquipMinLevel() const { return m_equipMinLevel; }
    void setEquipMinLevel(int level) { m_equipMinLevel = level; }
    // Shows a newly worn weapon (type 1) or coat (type 6) unless a fashion is worn.
    void ChangeEquipment(int type, int equipmentId);

private:
    signed char m_masterTitle = 0;
    signed char m_oneYearTitle = 0;
    long long m_guildID = 0;
    int m_wingLevel = -1;
    int m_equipMinLevel = 0;
};
