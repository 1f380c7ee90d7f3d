// The guild beast's table ("Godanimal"): one row per beast level.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

struct GuildFeedData {
    int32_t level = 0;
    int32_t model = 0;
    int32_t playNum = 0;
    int32_t feedNum = 0;
    int32_t growthValue = 0;
    int32_t challengeNum = 0;
    int32_t teambossID = 0;
    int32_t contributeValue = 0;
    int32_t playValue = 0;
    int32_t feedValue = 0;
};

class GuildFeedCfg {
public:
    // The table, read on every call until a read succeeds.
    static GuildFeedCfg* instance();

    void loadData();
    // Row `n` (counted from 1), or an all-zero row.
    GuildFeedData getCfgData(int n) const;
    void clearData();

    bool isLoaded() const { return loaded; }
    const std::vector<int32_t>& getGiftItems() const { return giftItems; }

private:
    std::vector<int32_t> giftItems;
    bool loaded = false;
    std::map<int32_t, GuildFeedData> rows;
};
