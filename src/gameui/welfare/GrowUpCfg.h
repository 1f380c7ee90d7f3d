// The grow-up guide (table "growth"): guide entries grouped under big
// labels, each with texts, two rewards and a state the server's progress
// list sets.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocol/pk_player_welfare.h"

namespace pk {
struct GrowUpWayData;
}

struct GrowUpReward {
    int itemId = 0;
    int count = 0;
};

struct GrowUpItem {
    int ID = 0;
    std::string small_label_name;
    std::string text_ID;
    std::string Task_name;
    std::string Task_description;
    GrowUpReward reward[2];  // ("Item1", "ItemCount1") and ("Item2", "ItemCount2")
    int Figure = 0;
    int state = 0;        // 0 not done, 1 done with the reward to claim, 2 claimed
    int TextOrImage = 0;  // non-zero: the picture "Origin/%s.png" of ImageName instead of text_ID
    std::string ImageName;
};

// One big label with its entries in table order; it owns them.
struct GrowUpItemGroup {
    int bigLabel = 0;
    std::vector<std::unique_ptr<GrowUpItem>> items;
};

class GrowUpCfg {
public:
    // The guide, empty until init.
    static GrowUpCfg* instance();

    // Replaces the guide by table "growth" of a private group of that name;
    // every state starts at 0. False for a null name (nothing changes) or a
    // missing table (left empty).
    bool init(const char* group);
    // Empties the guide.
    void uninit();

    const GrowUpItemGroup* getGrowUpGroup(int bigLabel) const;
    // The group's entry at a 0-based index; null when the group is absent or
    // the index is outside its entries.
    GrowUpItem* getGrowUpItem(int bigLabel, int index) const;
    // The first entry of that ID in table order, or null.
    GrowUpItem* getGrowUpItem(int id) const;

    // Applies the server's progress list in order: an entry found by its id
    // becomes 1 when its first flag is set, then 2 when its second flag is
    // set; entries the list does not name keep their state.
    void UpdateGrowUpItemState(std::vector<pk::GrowUpWayData>& list);

private:
    std::map<int, GrowUpItemGroup> m_groups;  // owns every entry
    std::map<int, GrowUpItem*> m_items;       // by ID, into the groups
};
