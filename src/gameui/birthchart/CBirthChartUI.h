// The birth-chart rune window.
#pragma once

namespace pk {
struct GS2U_playerStrikingrune;
struct GS2U_resultDoStrikingrune;
}

class CBirthChartUI {
public:
    // The one CBirthChartUI, created on first use.
    static CBirthChartUI* shareInstance();

    // Drops the window.
    void unInit();
    // The hero's runes.
    void OnGS2U_playerStrikingrune(pk::GS2U_playerStrikingrune*);
    // A rune result.
    void OnGS2U_resultDoStrikingrune(pk::GS2U_resultDoStrikingrune*);
};
