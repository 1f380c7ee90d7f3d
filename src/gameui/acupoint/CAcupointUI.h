// The acupoint jewel window.
#pragma once

namespace pk {
struct GS2U_DiamondCompose;
struct GS2U_DiamondDetail;
struct GS2U_DiggingUpTreasureResult;
struct GS2U_EquipDiamondAck;
struct GS2U_FastDiamondComposeAck;
struct GS2U_UnEquipDiamondAck;
struct GS2U_UpgradeTreasureToHighLevelResult;
}  // namespace pk

class CAcupointUI {
public:
    // The one CAcupointUI, created on first use and initialised then.
    static CAcupointUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();
    // A jewel was set.
    void OnGS2U_EquipDiamondAck(pk::GS2U_EquipDiamondAck*);
    // A jewel was taken out.
    void OnGS2U_UnEquipDiamondAck(pk::GS2U_UnEquipDiamondAck*);
    // A jewel compose result.
    void OnGS2U_DiamondCompose(pk::GS2U_DiamondCompose*);
    // The jewels of the hero.
    void OnGS2U_DiamondDetail(pk::GS2U_DiamondDetail*);
    // A fast compose result.
    void OnGS2U_FastDiamondComposeAck(pk::GS2U_FastDiamondComposeAck*);
    // A dig result.
    void OnGS2U_DiggingUpTreasureResult(pk::GS2U_DiggingUpTreasureResult*);
    // An upgrade result.
    void OnGS2U_UpgradeTreasureToHighLevelResult(pk::GS2U_UpgradeTreasureToHighLevelResult*);
    // Writes the remaining dig count.
    void UpdateTanBaoRemainCnt(int);

    // Opens the acupoint window on page 0.
    void Open();
    // Switches the page (and clears the item tooltip).
    void SwitchPage(int page);

private:
    bool m_bInit = false;
};
