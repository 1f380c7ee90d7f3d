// A player character in the world (another player, or the hero).
#pragma once

#include "game/actor/Charactor.h"

namespace pk {
struct LookInfoPlayer;
}

class CPlayer : public Charactor {
public:
    // State flags that keep a player from moving.
    static constexpr unsigned kCannotMoveFlags = 0xA0308;

    // A new autoreleased player (kind 1).
    static CPlayer* node();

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

    bool canMove() const { return !isStateFlag(kCannotMoveFlags); }
    bool canTeleport() const;

    bool IsInMount() const { return m_inMount; }
    void setInMount(bool on) { m_inMount = on; }
    int getMountHeight() const { return m_mountHeight; }
    void setMountHeight(int height) { m_mountHeight = height; }

    // The actor id of the escorted carriage, 0 none.
    long long getConvoyActorID() const { return m_convoyActorID; }
    // Puts the escort carriage of that id on the map.
    void setConvoyActorID(long long id);

    int getEquipCoatID() const { return m_coatID; }
    int getEquipWeaponID() const { return m_weaponID; }

    // Applies a look record and registers the player.
    void onLookInfoPlayer(const pk::LookInfoPlayer* info);

    // The guild's id, 0 outside a guild.
    long long getGuildID() const { return m_guildID; }
    void setGuildID(long long id) { m_guildID = id; }
    // Forgets the carriage of that id.
    void realseConvoyActorID(long long id)
    {
        if (m_convoyActorID == id)
            m_convoyActorID = 0;
    }
    // The wing level, below 0 without wings.
    int getWingLevel() const { return m_wingLevel; }
    void setWingLevel(int level) { m_wingLevel = level; }
    // The lowest level of equipment the player may wear.
    int getEquipMinLevel() const { return m_equipMinLevel; }
    void setEquipMinLevel(int level) { m_equipMinLevel = level; }
    // Shows a newly worn weapon (type 1) or coat (type 6) unless a fashion is worn.
    void ChangeEquipment(int type, int equipmentId);

protected:
    // The body and weapon layers of the player's camp, sex and equipment.
    void loadPlayerLayers();

private:
    signed char m_masterTitle = 0;
    signed char m_oneYearTitle = 0;
    bool m_inMount = false;
    int m_mountHeight = 0;
    long long m_convoyActorID = 0;
    int m_coatID = 0;
    int m_weaponID = 0;
    long long m_guildID = 0;
    int m_wingLevel = -1;
    int m_equipMinLevel = 0;
};
