// The masters match table.
#pragma once

namespace pk {
struct GS2U_MasterPlayerRelationList;
}

class CGaoShouDuiZhanBiaoUI {
public:
    // The one CGaoShouDuiZhanBiaoUI, created on first use.
    static CGaoShouDuiZhanBiaoUI* instance();

    // Drops the window.
    void unInit();
    // Fills the match table.
    void OnGS2U_LoadGaoShouDuiZhanBiao(pk::GS2U_MasterPlayerRelationList*);
    // Asks whether to enter the masters battle.
    void btnEnterDuiZhan();
    // Asks whether to leave the masters battle.
    void btnExitDuiZhan();
    // Stores the time left.
    void setRemainTime(int);
    // Stores the applied flag.
    void setIsApplySuccess(bool);
    // Shows or hides the battle button of the main screen.
    void ShowBattleMainBtn(bool);
    // Applies for the masters duel at an NPC.
    void btnApplyDuiZhanMaster(long long npcActorId);
};
