// The territory war window.
#pragma once

namespace pk {
struct GS2U_CanEnterManorUnionID;
struct GS2U_EnrollUnionBattleAck;
struct GS2U_GainUnionBattleAwardAck;
struct GS2U_GaveUpManorAck;
struct GS2U_GetManorOccupyAck;
struct GS2U_RequestEnterUnionBattleAck;
struct GS2U__UnionScore;
}  // namespace pk

class TerritoryUI {
public:
    // Opens or closes the territory score window.
    void ShowScoreUI(bool show);
    // The one TerritoryUI, created on first use.
    static TerritoryUI* ShareInstance();

    // Drops the window.
    void UnInit();
    // Refills the dynamic objects of the territory map.
    void AddWorldMap();
    // Redraws the territory map.
    void UpdateWorldMap();
    // Territory war answer.
    void OnGS2U_EnrollUnionBattleAck(pk::GS2U_EnrollUnionBattleAck*);
    // Territory war score list.
    void OnGS2U__UnionScore(pk::GS2U__UnionScore*);
    // Territory war answer.
    void OnGS2U_RequestEnterUnionBattleAck(pk::GS2U_RequestEnterUnionBattleAck*);
    // Territory war answer.
    void OnGS2U_GainUnionBattleAwardAck(pk::GS2U_GainUnionBattleAwardAck*);
    // Territory war answer.
    void OnGS2U_GaveUpManorAck(pk::GS2U_GaveUpManorAck*);
    // The manor holder.
    void OnGS2U_GetManorOccupyAck(pk::GS2U_GetManorOccupyAck*);
    // The guild that may enter the manor.
    void OnGS2U_CanEnterManorUnionID(pk::GS2U_CanEnterManorUnionID*);

    // Adds (true) or removes (false) the territory reminder icon.
    void ShowHoverBtn(bool show);
    // Stores the official equipment's database id and, unless -1, its expiry time.
    void EquipBandsUpdate(int dbId, int expiry);
    // The territory campaign request of a state.
    void RequestTerritory(int state);
    // Refreshes the official-equipment slot "Official" of both equipment pages.
    void UpdateBandsEquip();
};
