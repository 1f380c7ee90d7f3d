// The masters match table and the masters battle: the matches of each group
// (stages 1 to 3 and the group's winner), the question to enter or leave the
// battle, the countdown before it and the battle button of the main screen
// on the masters map (120). The table's screen is not part of this client.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"

namespace pk {
struct GS2U_MasterPlayerRelationList;
}

class CGaoShouDuiZhanBiaoUI {
public:
    static constexpr int kGroups = 4;
    static constexpr int kWinnerStage = 4;
    static constexpr int kMastersMap = 120;
    static constexpr int kEnterText = 1284;
    // The Parts name no text for the leave question; the text table's entry after
    // the tournament's map refusals holds it.
    static constexpr int kLeaveText = 1293;

    struct Match {
        int stage = 0;  // 1 to 3
        std::string first, second;
    };
    struct Group {
        std::vector<Match> matches;  // in the order received
        std::string winner;          // empty until stage 4 names one
    };

    // The one CGaoShouDuiZhanBiaoUI, created on first use.
    static CGaoShouDuiZhanBiaoUI* instance();

    // Prepares the table (the HUD's set-up).
    void init();
    bool isInit() const { return m_bInit; }
    // Forgets the table, the time left and the applied flag (leaving the world).
    void unInit();
    // Fills the groups from the match list and opens the table; entries of an
    // unknown group or stage are dropped with a log line.
    void OnGS2U_LoadGaoShouDuiZhanBiao(pk::GS2U_MasterPlayerRelationList*);
    // Asks in a message box (text 1284) whether to enter the masters battle;
    // yes sends the entry request.
    void btnEnterDuiZhan();
    // Asks whether to leave the masters battle; yes sends the leave request.
    void btnExitDuiZhan();
    // Stores the time left; while it is positive on the masters map the
    // countdown runs and the battle button shows, else the countdown is hidden.
    void setRemainTime(int seconds);
    int getRemainTime() const { return m_remainTime; }
    // Stores the applied flag.
    void setIsApplySuccess(bool applied) { m_applied = applied; }
    bool isApplySuccess() const { return m_applied; }
    // Shows or hides the battle button "Battle1" of the main screen's map panel.
    void ShowBattleMainBtn(bool show);
    // Enrols at the masters NPC (the NPC's function), with its actor id.
    void btnApplyDuiZhanMaster(long long npcActorId);

    const Group& getGroup(int group) const;

    // The answers of the two questions.
    static void OnEnterAsk(enMSG result, void*, void*);
    static void OnLeaveAsk(enMSG result, void*, void*);

private:
    bool m_bInit = false;
    std::array<Group, kGroups> m_groups;
    int m_remainTime = 0;
    bool m_applied = false;
};
