// The birth-chart rune window.
#pragma once

namespace pk {
struct GS2U_playerStrikingrune;
struct GS2U_resultDoStrikingrune;
}  // namespace pk

class ClientItem;

class CBirthChartUI {
public:
    // The one CBirthChartUI, created on first use.
    static CBirthChartUI* shareInstance();

    // Opens or closes the window.
    void show(bool open);
    // Drops the window.
    void unInit();
    // The hero's runes.
    void OnGS2U_playerStrikingrune(pk::GS2U_playerStrikingrune*);
    // A rune result.
    void OnGS2U_resultDoStrikingrune(pk::GS2U_resultDoStrikingrune*);
    // A bag item that may be a rune (item ids 12203 to 12214) joins the chart's bag pages.
    void onGetItemCell(ClientItem* item);
    // The rune of that database id leaves the chart's lists.
    void onDestoryItemCell(long long itemId);
    // Opens the chart on the result view of the rune kind of the item id.
    void updateShowResultByItemId(int itemId);
};
