// The spirit window ("God.ui"): page 0 promotes the spirit level with item
// 12157 and the four souls the next level needs, page 1 trains the soul level
// with item 12158. Everything it shows comes from the server's spirit record
// and the spirit tables.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"

// Records of the player module these declarations name.
namespace pk {
struct GS2U_PlayerSpiritInfo;
struct GS2U_soulGet;
struct GS2U_upPlayerSpiritLevelResult;
}  // namespace pk

class UI;
class CSoulCollectItem;
struct SSpiritData;
struct SSoulData;

// The body of the spirit record, in the server's order.
struct SSpiritRecord {
    int32_t spiritLevel = 0;
    int32_t soulLevel = 0;
    int32_t blessing = 0;
    int32_t soulId[4] = {};
    int32_t soulCount[4] = {};
};

class CSpiritMainUI {
public:
    static constexpr int kPromoteItem = 12157;
    static constexpr int kTrainItem = 12158;
    static constexpr int kCountTag = 1111;
    static constexpr int kColumnSize = 512;

    static CSpiritMainUI* instance();
    ~CSpiritMainUI();

    void init();
    void uninit();
    void open();
    void close();
    void setPage(int page);
    void loadPage(int page);
    void updateUI(bool force);
    void updateSpiriteUI();
    void updateSoulUI();
    void updateItemNumber();
    void resetSoulList();
    void clearCollects();

    // The names and values columns of a camp's six attributes (512 bytes each).
    static void getAttrs(const SSpiritData* spirit, const SSoulData* soul, char* names, char* values, bool isSpirit,
                         bool isNext);
    static void getDescription(int type, int fix, int value, float factor, char* name, char* text, bool isSpirit,
                               bool isNext);
    // The bonus factor a soul level gives a property type (multiplier / 10000 - 1).
    static float soulFactor(const SSoulData* soul, int type);

    void send_GetPlayerSpirit();
    void send_upPlayerSpiritLevel(int type);
    // The confirmed training request.
    void sendUpgrade(int type);

    void onRecv_PlayerSpiritInfo(pk::GS2U_PlayerSpiritInfo* msg);
    void onRecv_upPlayerSpiritLevelResult(pk::GS2U_upPlayerSpiritLevelResult* msg);
    void onRecv_soulGet(pk::GS2U_soulGet* msg);

    static void s_onBtn_CloseButton1_Click(UI* ui, void* self);
    static void s_onBtn_PageButton1_Click(UI* ui, void* self);
    static void s_onBtn_PageButton2_Click(UI* ui, void* self);
    void onBtn_CloseButton1_Click() { close(); }
    void onBtn_PageButton1_Click() { setPage(0); }
    void onBtn_PageButton2_Click() { setPage(1); }

    UI* getRoot() const { return m_pRoot; }
    UI* getPageRoot(int page) const { return page == 0 || page == 1 ? m_pPages[page] : nullptr; }
    int getCurrentPage() const { return m_curPage; }
    int getRequestType() const { return m_requestType; }
    const SSpiritRecord* getRecord() const { return m_record.get(); }
    const std::vector<std::unique_ptr<CSoulCollectItem>>& getSoulRows() const { return m_rows; }

private:
    void fillMaterialCell(UI* cell, int itemId, int need);
    void setBlessingBar(UI* page);

    UIHandle m_pRoot = nullptr;
    UI* m_pClose = nullptr;
    UI* m_pPageButton1 = nullptr;
    UI* m_pPageButton2 = nullptr;
    UI* m_pPages[2] = {};
    int m_curPage = -1;
    int m_requestType = -1;
    int m_barWidth = 0;
    std::unique_ptr<SSpiritRecord> m_record;
    std::vector<std::unique_ptr<CSoulCollectItem>> m_rows;
};

void onBtnSpiritUpgrade(UI* ui, void* data);
void onBtnOpenSpiritInstr(UI* ui, void* data);
void onBtnOpenTrainingInfo(UI* ui, void* data);
void onBtnSpiritMaterialTips(UI* ui, void* data);
void confirmSoulTraining(enMSG result, void* userData, void* extra);

// Refreshes the item counts the spirit window shows.
void onBuyResponse();
