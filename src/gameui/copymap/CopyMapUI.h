// The dungeon window "Instance.ui": one dungeon's name, levels, description,
// entries left, extra (active) entries left and drops, with enter, reset,
// sweep, buy-entries and the automatic-run option; it also keeps the hero's
// per-dungeon entry records of the server's records message, and the
// automatic run's countdown panel "InstanceCycle.ui".
#pragma once

#include <string>
#include <vector>

#include "common/util/EventManager.h"

class UI;

namespace pk {
struct GS2U_MyCopyMapCDInfo;
}

struct HeroCopyMapCDInfo {
    int mapDataID = 0;
    int remainEnter = 0;
    int remainActive = 0;
};

class CopyMapUI : public OneEventObject {
public:
    static CopyMapUI* instance();

    // Open asks for the dungeon's records (the window opens when they come);
    // close forgets the chosen dungeon and closes the window.
    void show(bool open, int mapDataID);
    void load();
    // Fills and opens the window.
    void showMap(int mapDataID, int remainEnter, int remainActive);
    void setMapDropItem(int frame, int itemId);
    // Takes over the hero's records while a dungeon is chosen.
    void OnGS2U_MyCopyMapCDInfo(const pk::GS2U_MyCopyMapCDInfo& message);
    const HeroCopyMapCDInfo* getHeroMapCDInfo(int mapDataID) const;
    const std::vector<HeroCopyMapCDInfo>& getHeroMapCDInfos() const { return m_records; }
    // After every map change: the active marker and tip 684; closes the window.
    void onChangedMap();
    // The automatic-run option is ticked for a dungeon that allows it.
    bool isAutoCopyMap() const;
    void changeAutoCopyState();

    int getMapDataID() const { return m_mapDataID; }
    void setMapDataID(int id) { m_mapDataID = id; }
    // Entries left of the chosen dungeon (-1 while the server has not said).
    int getRemainCount() const { return m_remainCount; }
    void setRemainCount(int count) { m_remainCount = count; }
    int getRemainActiveCount() const { return m_remainActive; }
    void close();
    UI* getWindow() const;
    bool isShown() const;

    // Kind 1 closes the window.
    void onEvent(int kind, OnEventParam* param) override;

    // The automatic run's countdown panel.
    void openAutoCopyMapUI(int mapDataID, int remainEnter, int remainActive);
    void closeAutoCopyMapUI();
    void updateAutoText(const std::string& text);
    const std::string& getAutoText() const { return m_autoText; }
    bool isAutoCopyMapShow() const;

    // Buttons.
    static void OnBtnCopyMapUIClose(UI*, void*);
    static void OnBtnCopyMapUI_Enter(UI*, void*);
    static void OnBtnCopyMapUI_Reset(UI*, void*);
    static void OnBtnCopyMapUI_WipeOut(UI*, void*);
    static void OnAddActiveBtnUP(UI*, void*);
    static void OnBtnChangeAutoCopyState(UI*, void*);
    static void OnCopyMapItemUP(UI* frame, void*);
    static void CancelAutoCopyMapBtn(UI*, void*);

private:
    int m_mapDataID = 0;
    int m_remainCount = -1;
    int m_remainActive = 0;
    std::vector<HeroCopyMapCDInfo> m_records;
    std::string m_autoText;
};
