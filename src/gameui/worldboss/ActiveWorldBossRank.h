// The world-boss ranking and the two seasonal rankings with their remind icons.
#pragma once

namespace pk {
struct GS2U_ChristmasRankList_Result;
struct GS2U_RankList_New;
struct GS2U_ViewBeastRankResult;
}  // namespace pk

#include "common/util/Singleton.h"

class ActiveWorldBossRank : public Singleton<ActiveWorldBossRank, Tag_Singleton_Auto> {
public:
    // The Christmas and the New-Year rankings of the event icons.
    void btnChristmasIcon();
    void btnNewYearActiveIcon();
    void SetRankData(pk::GS2U_RankList_New&);
    void Show(bool);
    void showChristmasIcon(int);
    void SetChristmasRankData(pk::GS2U_ChristmasRankList_Result&);
    void showChristmasRankUI();
    void showNewYearIcon(int);
    void SetNewYearRankData(pk::GS2U_ViewBeastRankResult&);
    void showNewYearRankUI();
};
