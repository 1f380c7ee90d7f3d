// The birth-chart window: four charts of eight runes (one per rune kind) with
// their totals, the rune bag pages below them, the recast page, and the
// actions on runes (identify, inlay, take down, recast) that go to the server.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/birthchart/BirthChartRules.h"

namespace pk {
struct GS2U_playerStrikingrune;
struct GS2U_resultDoStrikingrune;
struct strikingruneInfo;
}  // namespace pk

class ClientItem;
class QVUIAnimation;
class UI;
class UIScrollView;

using birthchart::CBirthItemData;

// One rune of the bag list or one recast slot (ids 0: an empty slot).
struct CReastItemData {
    std::int64_t dbId = 0;
    std::int32_t dataId = 0;
    std::int32_t kind = 0;
    std::int32_t addValue = 0;
    ItemCell cell;
};

class CBirthChartUI {
public:
    CBirthChartUI();
    ~CBirthChartUI();
    CBirthChartUI(const CBirthChartUI&) = delete;
    CBirthChartUI& operator=(const CBirthChartUI&) = delete;

    // The one CBirthChartUI; builds the window while it is not built.
    static CBirthChartUI* shareInstance();

    bool isInit() const { return initialised; }
    void init();
    // Asks for the charts (the window opens when they arrive), or closes the window.
    void show(bool open);
    void unInit();
    void updatePage(int page);
    void updateChartPage(int kind);
    void updateUI();
    void setRuneItemImageAndVisable(int pos, const char* image, bool visible, int kind);
    void loadPlayerAnimation();
    void showHelperInfo(bool open);
    pk::strikingruneInfo* findStrikingInfo(std::int64_t runeId);
    void updateShowResultByItemId(int itemId);
    void OnGS2U_playerStrikingrune(pk::GS2U_playerStrikingrune* msg);

    // The bag list, the bag pages and the recast page.
    void reLoadBagPageItemCells();
    void onGetItemCell(ClientItem* item);
    void onDestoryItemCell(long long dbId);
    void loadBagUI(UIScrollView* view, UI* page);
    void loadBagPageItemCells(UI* page, int kind);
    void loadBagPageItemCells(UI* page, int kind, bool mark);
    void showUpdateUI(int kind, UI* cell, bool show);
    ItemCell* getItemCell(int pos, int kind);
    void updateRecastPage(int kind);
    void recastSelectItem(int slot);
    void recastingResult(pk::GS2U_resultDoStrikingrune* msg);
    void updateUI(float dt);

    // The selection and the actions.
    void setSelectUI(bool show, UI* page);
    ItemCell* getSelectItem();
    void selectUIChange(int pos);
    void selectRuneItem(int pos);
    void setSelectText(UI* page, ItemCell* cell);
    void setSelectText(UI* page, pk::strikingruneInfo& rune);
    void birthChartAction(int action, int unused);
    static void recastingItemAsk(enMSG answer, void*, void*);
    void OnGS2U_resultDoStrikingrune(pk::GS2U_resultDoStrikingrune* msg);
    void appraisalResult(pk::GS2U_resultDoStrikingrune* msg);
    void inlayAndTakeDownResult(pk::GS2U_resultDoStrikingrune* msg);

    static void mainUIonBtnClick(UI* ui, void*);
    static void chartUIonBtnClick(UI* ui, void*);
    static void helpBtnUIBtnClick(UI* ui, void*);
    static void recastUIonBtnClick(UI* ui, void*);
    static void recastUIBtnClick(UI* ui, void*);
    static void runeItemUIonBtnClick(UI* ui, void*);
    static void bagItemUIonBtnClick(UI* ui, void*);

    // For the tests and the host's script.
    UI* getMainUI() const { return mainUI; }
    UI* getChartPage() const { return chartPage; }
    UI* getRecastPage() const { return recastPage; }
    UI* getBagPage(int kind) const { return validKind(kind) ? kindUIs[kind].bag : nullptr; }
    UI* getChart(int kind) const { return validKind(kind) ? kindUIs[kind].chart : nullptr; }
    bool isShown() const { return shown; }
    int getCurPage() const { return curPage; }
    int getCurKind() const { return curKind; }
    int getBagCellCount() const { return bagCellCount; }
    int getSelectedBagPos() const { return selectedBagPos; }
    int getSelectedStar() const { return selectedStar; }
    int getPendingInlayPos() const { return pendingInlayPos; }
    int getRecastState() const { return recastState; }
    std::int64_t getRecastResultDbId() const { return recastResultDbId; }
    std::int64_t getUpgradeMark(int kind) const { return validKind(kind) ? upgradeMarkDbIds[kind] : 0; }
    std::int32_t getChartTotal(int kind) const { return validKind(kind) ? chartTotals[kind] : 0; }
    birthchart::Chart* getChartRecords(int kind) { return validKind(kind) && charts ? &(*charts)[kind] : nullptr; }
    const std::list<CReastItemData>& getBagRunes() const { return bagRunes; }
    const std::vector<CReastItemData>& getRecastRunes() const { return recastRunes; }
    CBirthItemData runeValue(int itemId) const;

private:
    struct KindUIs {
        UI* bag = nullptr;
        UI* chart = nullptr;
    };
    static bool validKind(int kind) { return kind >= 0 && kind < birthchart::kKinds; }
    void clear();
    void buildChartPage();
    void adoptPages();
    void buildHelpPanel();
    void buildRecastPage();
    CReastItemData entryOf(ClientItem* item) const;
    void recastAction();
    void takeOutAction();
    void putInAction();
    void identifyAction();
    void inlayAction();
    void takeDownAction();
    void refreshMarks(int kind);

    UI* mainUI = nullptr;
    UI* chartPage = nullptr;
    UI* recastPage = nullptr;
    UI* recastSlotUIs[5] = {};
    KindUIs kindUIs[birthchart::kKinds];
    QVUIAnimation* playerModel = nullptr;
    bool initialised = false;
    bool shown = false;
    int curPage = -1;
    int curKind = -1;
    int bagCellCount = 0;
    int selectedRecastSlot = -1;
    int recastState = -1;
    int selectedBagPos = -1;
    int selectedDataId = -1;
    std::int64_t selectedDbId = -1;
    int recastResultDataId = -1;
    std::int64_t recastResultDbId = -1;
    std::int64_t upgradeMarkDbIds[birthchart::kKinds] = {};
    int pendingInlayPos = -1;
    int selectedStar = -1;
    std::int32_t chartTotals[birthchart::kKinds] = {};
    std::list<CReastItemData> bagRunes;
    std::unique_ptr<std::vector<birthchart::Chart>> charts;
    std::map<std::int32_t, CBirthItemData> runeValues;
    std::vector<CReastItemData> recastRunes;
    std::int64_t identifyDbId = 0;    // the rune the identify box asks about
    bool awaitingRecastRune = false;  // a recast succeeded before its rune arrived
};

// The window's per-frame update.
bool onBirthChartUIUpdate(UI* ui, float dt);
// The per-frame update of a rune cell: its cool-down bar.
bool CItemCDUpdateFun(UI* cell, float dt);
// The recast effect sized to an element, or null without one.
QVUIAnimation* createRecastAnimation(UI* slot);
