// The base-point table (table "player_base"): per camp 0 to 3 and level the
// base value that the hero's fighting power starts from. Nothing loads it
// yet: instance() hands out the empty reader.
#pragma once

#include <cstdint>
#include <map>

struct PlayerBaseData {
    int32_t level = 0;
    int32_t camp = 0;
    int32_t base_point = 0;
};

class PlayerBaseCfg {
public:
    static constexpr int kCampCount = 4;

    // The reader, empty: it loads nothing by itself.
    static PlayerBaseCfg* instance();

    // Replaces the four maps by the rows of the group's "player_base" table;
    // rows of another camp are skipped, a later row of a camp and level
    // replaces the earlier one.
    void init(const char* groupName);
    // Null for a camp outside 0 to 3 or a level without a row.
    const PlayerBaseData* getPlayerBaseData(int level, int camp) const;

private:
    std::map<int, PlayerBaseData> m_camps[kCampCount];
};
