// The player layer table (group "playerlayer", table "Sheet1"): for each
// class, sex, player animation and layer group, which sprite part goes into
// each of the five draw slots of a player figure.
#pragma once

#include <cstdint>
#include <vector>

class TTable;

// The player animations, with the names the layer table uses for them.
enum AnimPlayer : int {
    AnimPlayer_attack_down = 0,
    AnimPlayer_attack_left,
    AnimPlayer_attack_up,
    AnimPlayer_cast_down,
    AnimPlayer_cast_left,
    AnimPlayer_cast_up,
    AnimPlayer_dead_down,
    AnimPlayer_dead_left,
    AnimPlayer_dead_up,
    AnimPlayer_idle_down,
    AnimPlayer_idle_left,
    AnimPlayer_idle_up,
    AnimPlayer_mountidle_down,
    AnimPlayer_mountidle_left,
    AnimPlayer_mountidle_up,
    AnimPlayer_mountmove_down,
    AnimPlayer_mountmove_left,
    AnimPlayer_mountmove_up,
    AnimPlayer_move_down,
    AnimPlayer_move_left,
    AnimPlayer_move_up,
    AnimPlayer_Count
};

// The sprite part drawn in a slot; AnimPart_None draws nothing.
enum AnimPart : int {
    AnimPart_Body = 0,
    AnimPart_Weapon = 1,
    AnimPart_WeaponSFX = 2,
    AnimPart_Mount = 3,
    AnimPart_Wing = 4,
    AnimPart_None = 5,
};

// The draw order of one animation's layer group: the parts of slots 0 to 4
// and the animation it belongs to.
struct PlayerLayerDataPerAction {
    int32_t slots[5] = {};
    int32_t anim = 0;
};

struct PlayerLayerDataPerPlayer {
    // Per animation, indexed by layer group.
    std::vector<PlayerLayerDataPerAction> actions[AnimPlayer_Count];
};

class PlayerLayerCfg {
public:
    static constexpr int kSlotCount = 5;
    // Layer groups an animation may have; a row naming a higher one is
    // refused.
    static constexpr int kMaxLayerGroups = 256;

    // The table; the first call loads group "playerlayer" (once, whatever
    // the result).
    static PlayerLayerCfg* instance();

    bool init(const char* groupName);
    // The rows of a loaded layer table (what init reads); `groupName` goes
    // into the log lines of refused rows.
    void readTable(const TTable& table, const char* groupName);
    // The part of a draw slot; AnimPart_None when the layer group does not
    // exist for that class, sex and animation, or any argument is out of
    // range.
    int GetAnimPartBySequence(int camp, int sex, AnimPlayer anim, int slot, int layerGroup) const;

    // Name of an animation in the table, null outside 0 to 20.
    static const char* animName(int anim);

    bool bLoad = false;

private:
    std::vector<PlayerLayerDataPerPlayer> m_players;  // camp * 2 + sex
};
