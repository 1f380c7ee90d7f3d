// Item cool-downs by group: set by the server, counted down with the frame
// time; while a group's time runs its items cannot be used and their cells
// draw a sweep.
#pragma once

#include <cstdint>
#include <map>

class UI;
namespace pk {
struct GS2U_PlayerItemCDInit;
struct GS2U_PlayerItemCDUpdate;
}  // namespace pk

struct ItemCDData {
    int8_t group = 0;
    float timeLeft = 0;  // seconds
    float totalTime = 0;
};

class CItemCD {
public:
    // The one CItemCD, created on first use.
    static CItemCD* instance();

    // Replaces every group (a group listed twice keeps the later record).
    void onPlayerItemCDInit(pk::GS2U_PlayerItemCDInit* msg);
    // Sets one group.
    void onPlayerItemCDUpdate(pk::GS2U_PlayerItemCDUpdate* msg);
    // Counts the running groups down in group order; the first group found
    // run out is removed and ends the walk for this frame.
    void updateCD(float elapsed);
    // Drops every group.
    void unInit();
    // The entry of a definition's cool-down group, looked up by its low byte; null for none.
    const ItemCDData* getItemCDData(int group) const;

private:
    std::map<int8_t, ItemCDData> m_groups;
};

// The sweep, 0 to 100, of a group entry: 0 for none or a total time of 0 or less.
float itemCDPercent(const ItemCDData* data);

// The per-frame function of a cell's background element (its user data is
// the location << 16 | cell index): sets the cell's sweep. Returns false.
bool ItemCDUpdateFun(UI* element, float elapsed);
