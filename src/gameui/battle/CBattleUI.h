// The battlefield window.
#pragma once

namespace pk {
struct BattleResultList;
struct GS2U_BattleEnd;
struct GS2U_BattleEnrollResult;
struct GS2U_BattleScore;
struct GS2U_EnterBattleResult;
struct GS2U_LeftOpenTime;
struct GS2U_NowCanEnterBattle;
struct GS2U_sendEnrollInfo;
}  // namespace pk

class CBattleUI {
public:
    // The one CBattleUI, created on first use and initialised then.
    static CBattleUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();
    // The battle results.
    void OnBattleResultList(pk::BattleResultList*);
    // The enrolment answer.
    void OnGS2U_BattleEnrollResult(pk::GS2U_BattleEnrollResult*);
    // The enrolment state.
    void OnGS2U_sendEnrollInfo(pk::GS2U_sendEnrollInfo*);
    // The battle may be entered.
    void OnGS2U_NowCanEnterBattle(pk::GS2U_NowCanEnterBattle*);
    // The answer to entering the battle.
    void OnGS2U_EnterBattleResult(pk::GS2U_EnterBattleResult*);
    // The battle score.
    void OnGS2U_BattleScore(pk::GS2U_BattleScore*);
    // The end of the battle.
    void OnGS2U_BattleEnd(pk::GS2U_BattleEnd*);
    // The time the battle stays open.
    void OnGS2U_LeftOpenTime(pk::GS2U_LeftOpenTime*);

    // The battle state: 0 none, 1 enrolled, 2 may enter, 3 in battle, 4 finished.
    int getState() const { return m_state; }
    // Stores the state and sets the window up for it.
    void ChangeState(int state);
    // The main map's battlefield button: what it does follows the state.
    void OnBattleBtnCheck();

private:
    bool m_bInit = false;
    int m_state = 0;
};
