// The territory war: the weekly guild contest over the manors of maps 4, 8
// and 7. Requests come from the NPC dialogue; the battle maps 131 to 133 have
// a score panel and world-map markers; a join dialog leads to the day's
// manor. The official-slot equipment (type 12) is shown in the "Official"
// slot of both equipment pages while it has not expired.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "engine/Geometry.h"

class UI;

namespace pk {
struct GS2U_CanEnterManorUnionID;
struct GS2U_EnrollUnionBattleAck;
struct GS2U_GainUnionBattleAwardAck;
struct GS2U_GaveUpManorAck;
struct GS2U_GetManorOccupyAck;
struct GS2U_RequestEnterUnionBattleAck;
struct GS2U__UnionScore;
struct LookInfoObject;
}  // namespace pk

// One row of the score panel.
struct TerrortoryFightBands {
    std::string name;
    int64_t count = 0;
    int16_t score = 0;  // the low 16 bits of the wire's 32-bit score
    int64_t unionID = 0;
};

enum eTerrotoryState {
    TerrotoryEnroll = 0,
    TerrotoryNone1 = 1,
    TerrotoryEnter = 2,
    TerrotoryAward = 3,
    TerrotoryGiveUp = 4,
    TerrotoryNone5 = 5,
    TerrotoryOccupy = 6,
};

class TerritoryUI {
public:
    static constexpr int kIconType = 18;
    static constexpr int kBattleMaps[3] = {131, 132, 133};

    TerritoryUI() { Clear(); }
    ~TerritoryUI() { Clear(); }
    TerritoryUI(const TerritoryUI&) = delete;
    TerritoryUI& operator=(const TerritoryUI&) = delete;

    // The one TerritoryUI, created on first use.
    static TerritoryUI* ShareInstance();

    // Puts the battle markers on the world map and finds or loads the windows.
    void Init();
    // Forgets the windows, the score rows, the official equipment and the icon.
    void UnInit();
    // The score panel's count-down to 19:30 server time.
    void Update(float dt);
    // True: on a battle map asks for the scores and opens the score panel,
    // elsewhere opens the join dialog. False closes the score panel.
    void ShowScoreUI(bool show);
    // Adds (true) or removes (false) the territory reminder icon.
    void ShowHoverBtn(bool show);
    // Sends the request of a kind (eTerrotoryState).
    void RequestTerritory(int kind);
    // The give-up box's answer: yes gives the manor up.
    static void GiveUpTerritory(enMSG answer, void*, void*);
    // Whether the hero stands on today's manor map.
    bool isCanDoNextAction();
    // Today's manor map and its point, 0 on a day without a manor (the point untouched).
    int getTargetMap(eng::Point& out);
    // Opens the join dialog.
    void TerritoryTranfrom(int);
    // Rebuilds the score list from the rows.
    void UpdateScoreUI();
    // Puts the battle's monster and object markers on maps 131 to 133.
    void AddWorldMap();
    // Names the hero's map's markers at the object's place after the object.
    void UpdateWorldMap(const pk::LookInfoObject* obj);
    // Stores the official equipment's key and, unless -1, its expiry time.
    void EquipBandsUpdate(int key, int expiry);
    // Shows or hides the "Official" slot of both equipment pages.
    void UpdateBandsEquip();

    void OnGS2U_EnrollUnionBattleAck(pk::GS2U_EnrollUnionBattleAck*);
    void OnGS2U__UnionScore(pk::GS2U__UnionScore*);
    void OnGS2U_RequestEnterUnionBattleAck(pk::GS2U_RequestEnterUnionBattleAck*);
    void OnGS2U_GainUnionBattleAwardAck(pk::GS2U_GainUnionBattleAwardAck*);
    void OnGS2U_GaveUpManorAck(pk::GS2U_GaveUpManorAck*);
    void OnGS2U_GetManorOccupyAck(pk::GS2U_GetManorOccupyAck*);
    void OnGS2U_CanEnterManorUnionID(pk::GS2U_CanEnterManorUnionID*);

    static void TerritoryClose(UI*, void*);
    static void RingUIEventBtn(UI*, void*);
    static void OnBtnTraceTo(UI*, void*);
    static void OnBtnFlyTo(UI*, void*);
    static void OnBtnBossClose(UI*, void*);

    bool isInited() const { return inited; }
    UI* getScorePanel() const { return scorePanel; }
    UI* getCountdownLabel() const { return countdownLabel; }
    const std::vector<TerrortoryFightBands>& getScoreRows() const { return scoreRows; }
    int getOfficialEquipKey() const { return officialEquipKey; }
    int getOfficialExpiry() const { return officialExpiry; }
    int getHoverIconID() const { return hoverIconID; }
    // The count-down's text at a server time (seconds since the epoch).
    static std::string countdownText(int64_t now);

private:
    void Clear();
    // The icon inside an "Official" slot, wired to the slot's press.
    static UI* makeOfficialIcon(UI* slot);
    void showOfficial(UI* slot, UI* icon);

    static constexpr int kNoIcon = -1;  // reminder icon ids count from 0

    int officialEquipKey = 0;
    UI* scorePanel = nullptr;
    UI* equipBaseOfficialIcon = nullptr;
    UI* infoOfficialIcon = nullptr;
    UI* countdownLabel = nullptr;
    int hoverIconID = kNoIcon;
    bool inited = false;
    UI* scoreList = nullptr;
    std::vector<TerrortoryFightBands> scoreRows;
    int officialExpiry = 0;
};

bool MFTerritoryUIUpdateFunc(UI* ui, float dt);
