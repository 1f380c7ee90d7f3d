// Flowers: the flowers table (which items count as flowers) and the window
// "SongHua.ui" that gives one flower to a player, named or anonymous.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "UI/MessageBoxUI.h"

class UI;

struct FlowersData {
    int32_t ItemID = 0;
    int32_t MeiLi_Value = 0;
    int32_t HaoGanDU = 0;
    int32_t IsNotice = 0;
    int32_t ParticleID = 0;
};

class CFlowersCfg {
public:
    static CFlowersCfg* instance();
    // Reads table "Flowers" of the group; a missing table leaves the rows as they were.
    void init(const char* group);
    const CFlowersCfg* getFlowersCfgTable() const { return this; }
    const std::map<int, FlowersData>& getFlowers() const { return flowers; }

private:
    std::map<int, FlowersData> flowers;  // by item id
};

class CFlowersUI {
public:
    static constexpr const char* kLayout = "SongHua.ui";
    static constexpr int kSlots = 8;

    // The one CFlowersUI; builds the window whenever it is not built.
    static CFlowersUI* instance();
    // The same object, not built: for tearing it down.
    static CFlowersUI* built();
    virtual ~CFlowersUI() = default;

    bool isInit() const { return initialised; }
    void init();
    // Opens the window for giving flowers to a player (a tip for the hero).
    void Open(long long playerId, std::string playerName);
    void Close();
    // Redraws how many of each flower the bag holds.
    void UpdateUI();
    void giveFlowers();
    // Marks the window unbuilt: the next instance() builds it again.
    void unInit();

    long long getPlayerID() const { return targetID; }
    const std::string& getPlayerName() const { return targetName; }
    int getSelectedFlowerID() const { return selectedFlowerID; }
    void setSelectedFlowerID(int id) { selectedFlowerID = id; }
    UI* getTargetLock() const { return targetLock; }
    UI* getAnonymousMark() const { return anonymousMark; }
    UI* getFlowerIcon(int slot) const { return slot >= 0 && slot < kSlots ? flowerIcons[slot] : nullptr; }
    UI* getWindow() const { return window; }

private:
    int32_t selectedFlowerID = 0;
    UI* targetLock = nullptr;
    UI* anonymousMark = nullptr;
    bool initialised = false;
    UI* window = nullptr;
    UI* flowerIcons[kSlots] = {};
    UI* playerNameLabel = nullptr;
    std::string targetName;
    long long targetID = 0;
};

void OnFlowersUICloseBtnUP(UI* ui, void* data);
void OnChangeAnonymityState(UI* ui, void* data);
void OnGiveFlowerBtnUP(UI* ui, void* data);
void OnFlowersItemSelect(UI* slot, void* itemId);
void onMsgBoxGiveFlowers(enMSG result, void* data, void* extra);
