// Page 2 of the artifact window: recasting a card item of the bag, once or in
// a batch, and transforming it into one of the results.
#pragma once

#include <cstdint>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;

namespace pk {
struct GS2U_CardRecastResult;
struct GS2U_BatchCardRecastResult;
struct GS2U_TransformResult;
}  // namespace pk

class CMagicCardRecastUI {
public:
    // Bound to the layout, which names the places card_0 to card_9.
    static constexpr int kResults = 10;

    static CMagicCardRecastUI* instance();

    void init();
    UI* getUI();
    void uninit();
    void updateUI();
    void dispCardInBag(bool show);
    void onSelectBagCard(UI* element, void* cell);
    void replace_src_card(UI* element, void* cell);
    void onSetSrcCard(int itemId);
    void onSelectRecastCard(UI* element, bool showTips);
    // Expects item data ids, which are read but not changed.
    void recast_result(std::vector<int64_t>& ids);
    void onTransformResult(int result);

    UI* getRoot() const { return m_root; }
    UI* getBagList() const { return m_bagList; }
    int64_t getWantedCardId() const { return m_wantedCardId; }
    int64_t getSourceCardId() const { return m_sourceCardId; }
    void setWantedCardId(int64_t id) { m_wantedCardId = id; }
    const std::vector<int64_t>& getResults() const { return m_results; }
    bool getAutoBuy() const { return m_autoBuy; }
    void flipAutoBuy();

private:
    friend class Singleton<CMagicCardRecastUI>;
    CMagicCardRecastUI() = default;

    UI* m_root = nullptr;
    // Loaded by the first dispCardInBag call and reused until uninit.
    UIHandle m_bagList = nullptr;
    UI* m_selectedResult = nullptr;
    // Cell of the first click; the same element clicked again makes its item the source. Cleared
    // before the list is rebuilt.
    UI* m_selectedBagCell = nullptr;
    // Item data id taken from the tag of the picked place, 0 for none.
    int64_t m_wantedCardId = 0;
    // Id of one item in the bag, not its item data id; 0 blocks recast and exchange.
    int64_t m_sourceCardId = 0;
    // Ids now shown; while there are some, replacing or removing the source needs a yes.
    std::vector<int64_t> m_results;
    // Sent as 1 or 0 with both recast requests; flipAutoBuy keeps the tick in step.
    bool m_autoBuy = false;
};

void onClick_OriginCard(UI* ui, void* data);
void onClick_BagCard(UI* ui, void* data);
void onClick_BagCard_Close(UI* ui, void* data);
void onClick_recast(UI* ui, void* data);
void onClick_bat_recast(UI* ui, void* data);
void onClick_auto_buy(UI* ui, void* data);
void onClick_exchange_card(UI* ui, void* data);
void onClick_card(UI* ui, void* data);
void on_click_material(UI* ui, void* data);
void comfirm_replace_callback(enMSG result, void* element, void* cell);
