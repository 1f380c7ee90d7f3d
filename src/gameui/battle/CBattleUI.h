// The battlefield: enrolment, the enter question, the score board with the
// start countdown, the result list and the leave countdown, driven by the
// server's battlefield messages, by map changes and by five states.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UI/UIHandle.h"

class UI;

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

enum eBattleState {
    eBattleState_None = 0,
    eBattleState_Enrolled = 1,
    eBattleState_MayEnter = 2,
    eBattleState_InBattle = 3,
    eBattleState_Finished = 4,
};

// One fighter of the result list.
struct BattleMember {
    int64_t playerId = 0;
    std::string name;
    int8_t camp = 0;
    int16_t kills = 0;
    int16_t deaths = 0;
    int32_t damage = 0;
    int32_t value = 0;  // received, not shown
};

class CBattleUI {
public:
    static constexpr int kRows = 50;
    static constexpr float kLeaveSeconds = 30.f;

    // The one CBattleUI; builds the windows whenever they are not built.
    static CBattleUI* instance();
    virtual ~CBattleUI() = default;

    bool isInit() const { return m_bInit; }
    void init();
    // Forgets the windows and the map; state 0.
    void unInit();

    void OnBattleResultList(pk::BattleResultList*);
    void OnGS2U_BattleEnrollResult(pk::GS2U_BattleEnrollResult*);
    void OnGS2U_sendEnrollInfo(pk::GS2U_sendEnrollInfo*);
    void OnGS2U_NowCanEnterBattle(pk::GS2U_NowCanEnterBattle*);
    void OnGS2U_EnterBattleResult(pk::GS2U_EnterBattleResult*);
    void OnGS2U_BattleScore(pk::GS2U_BattleScore*);
    void OnGS2U_BattleEnd(pk::GS2U_BattleEnd*);
    void OnGS2U_LeftOpenTime(pk::GS2U_LeftOpenTime*);

    int getState() const { return m_state; }
    // Sets the windows up for a state 0 to 4 and stores it; other values change nothing.
    void ChangeState(int state);
    // The main map's battlefield button: what it does follows the state.
    void OnBattleBtnCheck();

    void ShowBattleMainBtn(bool visible);
    void ShowScoreUI(bool visible);
    void UpdateScoreUI();
    void ShowResultUI(bool visible);
    void OpenEnrollUI(int ignored, int value);
    void CloseEnrollUI();
    void UpdateResultUI();
    // The score board's frame: the start countdown in state 3, the leave countdown in state 4.
    void Update(float dt);

    // Sorts the members, greatest first, equal ones keeping their order: by
    // 0 player id, 1 camp, 2 kills, 3 deaths, 4 damage.
    void sortMembers(int key);
    // The enter question on the battlefield map's name (nothing for an unknown map).
    void askEnter();
    // Sends the leave request, closes the result list and stops the hero's walk.
    void leaveScene();
    // Shows the row highlight over a row.
    void highlightRow(UI* row);

    const std::vector<BattleMember>& getMembers() const { return m_members; }
    int getMapId() const { return m_mapId; }
    int getScore1() const { return m_score1; }
    int getScore2() const { return m_score2; }
    float getStartTime() const { return m_startTime; }
    float getLeaveTime() const { return m_leaveTime; }
    UI* getRow(int i) const { return i >= 0 && i < kRows ? m_rows[i] : nullptr; }
    UI* getHighlight() const { return m_highlight; }

private:
    // The battlefield map's name, or empty for a map the table does not have.
    bool mapName(std::string& name) const;

    UI* m_highlight = nullptr;
    std::vector<BattleMember> m_members;
    int m_mapId = 0;
    bool m_bInit = false;
    int m_state = 0;
    UIHandle m_scoreUI = nullptr;
    int m_score1 = 0;
    int m_score2 = 0;
    UIHandle m_resultUI = nullptr;
    UI* m_rows[kRows] = {};
    float m_startTime = 0.f;
    float m_leaveTime = 0.f;
    UIHandle m_startUI = nullptr;
    UI* m_number = nullptr;
    UI* m_leaveText = nullptr;
    UIHandle m_enrollUI = nullptr;
};

// Button and box callbacks of the battlefield windows.
void onNameTitleUP(UI*, void*);
void onCampTitleUP(UI*, void*);
void onSkillTitleUP(UI*, void*);
void onDeadTitleUP(UI*, void*);
void onDamageTitleUP(UI*, void*);
void onResultCloseBtnUP(UI*, void*);
void onResultLeaveBattleBtnUP(UI*, void*);
void OnBattleEnrollUIYes(UI*, void*);
void OnBattleEnrollUINO(UI*, void*);
void OnResultUIMemberCheck(UI*, void*);
bool BattleUpdateFunc(UI*, float);
