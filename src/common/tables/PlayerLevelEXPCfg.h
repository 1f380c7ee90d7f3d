// The level table (group "player_exp", table "PlayerClass"): row L holds the
// experience that player level L needs.
#pragma once

#include <cstdint>

constexpr int Max_Player_Level = 100;

class PlayerLevelEXPCfg {
public:
    // The table; the first call loads group "player_exp" (once, whatever the
    // result).
    static PlayerLevelEXPCfg* instance();

    // Reads the cached group's table; a table of more than 100 rows fails and
    // leaves every entry 0.
    bool init(const char* groupName);
    // The experience of levels 1 to 99; 1 for any other level.
    int getPlayerLevelEXP(int level) const;

    bool bLoad = false;

private:
    int32_t m_exp[Max_Player_Level + 1] = {};
};
