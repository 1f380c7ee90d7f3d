// The faction table (group and table "faction"): row i holds the relations
// of faction i - 1 toward each faction, one column per faction. The attack
// rules treat the relation -1 as hostile.
#pragma once

#include <cstdint>
#include <map>

struct NexusData {
    int32_t faction = 0;  // the other faction
    int32_t nexus = 0;    // the relation toward it
};

struct FactionData {
    int32_t faction = 0;
    std::map<int, NexusData> nexus;  // by the other faction
};

class FactionCfg {
public:
    // The faction numbers, in the column order of the table.
    static constexpr int kFactionCount = 6;
    static const char* const kColumns[kFactionCount];

    // The table; the first call loads group "faction" (once, whatever the
    // result).
    static FactionCfg* instance();

    bool init(const char* groupName);
    // The relation of `faction` toward `other`; 0 when either has no entry.
    int getFactionNexus(int faction, int other) const;

    bool bLoad = false;

private:
    std::map<int, FactionData> m_map;
};
