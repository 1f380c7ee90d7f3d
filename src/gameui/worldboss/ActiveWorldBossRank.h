// The ranking window "Rank_Boss.ui": the world boss's ranking of the event
// map and, in the same list, the Christmas and the New-Year beast rankings;
// the HUD reminder icons of those two seasonal events.
#pragma once

#include <string>
#include <vector>

#include "common/util/Singleton.h"

namespace pk {
struct GS2U_ChristmasRankList_Result;
struct GS2U_RankList_New;
struct GS2U_ViewBeastRankResult;
}  // namespace pk

class UI;

class ActiveWorldBossRank : public Singleton<ActiveWorldBossRank, Tag_Singleton_Auto> {
public:
    struct Row {
        std::string name;
        int value = 0;
    };
    virtual ~ActiveWorldBossRank() = default;

    void Load();
    void SetRankData(pk::GS2U_RankList_New& msg);
    void SetChristmasRankData(pk::GS2U_ChristmasRankList_Result& msg);
    void SetNewYearRankData(pk::GS2U_ViewBeastRankResult& msg);
    void Show(bool visible);
    void showChristmasRankUI();
    void showNewYearRankUI();
    void OnClose();
    // 1 adds the event's icon, 0 removes it, other values nothing.
    void showChristmasIcon(int value);
    void showNewYearIcon(int value);
    // The seasonal icons pressed: the ranking on the event map, else a way there.
    void btnChristmasIcon();
    void btnNewYearActiveIcon();
    void update(float) {}
    bool IsActiveEnd() const { return true; }

    const std::vector<Row>& rows() const { return m_rows; }
    UI* getWindow() const;

private:
    std::vector<Row> m_rows;
    int m_christmasIcon = -1;
    int m_newYearIcon = -1;
};

void OnBtnRankClose(UI*, void*);
