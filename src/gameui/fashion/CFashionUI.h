// The wardrobe: every fashion of the fashion table in a grid, a preview on
// the hero's model, wearing or taking off an owned fashion; and the client's
// copy of the fashions the player owns.
#pragma once

#include <cstdint>
#include <vector>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class QVUIAnimation;
class UI;

namespace pk {
struct GS2U_AllFashion;
struct GS2U_DelFashion;
struct GS2U_EquipFashion_Result;
struct GS2U_USEFashionItem_Result;
struct GS2U_UpdateFashion;
}  // namespace pk

struct PlayerFashionData {
    int32_t fashionId = 0;
    int32_t expiry = 0;  // seconds since 1970; 0 or less never runs out
    bool worn = false;
};

class CFashionUI {
public:
    static CFashionUI* instance();
    virtual ~CFashionUI();
    // The grid's cells for a table of that many fashions: rows of three, with
    // at least one empty cell.
    static int cellCountFor(int fashions) { return (fashions / 3 + 1) * 3; }

    void init();
    void unInit();
    void Open();
    void Close();

    const PlayerFashionData* GetEquipFashion() const;
    const PlayerFashionData* FindFashionData(int id) const;
    // The defence of the owned fashions that have a cell; refreshes their state labels.
    int getAllDefence();

    void OnSelect(int index);
    void OnReset() { OnSelect(-1); }
    void OnSave();
    void UpdatePage();

    void OnGS2U_AllFashion(pk::GS2U_AllFashion* msg);
    void OnGS2U_UpdateFashion(pk::GS2U_UpdateFashion* msg);
    void OnGS2U_DelFashion(pk::GS2U_DelFashion* msg);
    void OnGS2U_EquipFashion_Result(pk::GS2U_EquipFashion_Result* msg);
    void OnGS2U_USEFashionItem_Result(pk::GS2U_USEFashionItem_Result* msg);

    UI* getRoot() const { return m_root; }
    bool isInitialised() const { return m_initialised; }
    int getCellCount() const { return m_cellCount; }
    int getSelected() const { return m_selected; }
    UI* getCell(int i) const { return i >= 0 && i < m_cellCount ? m_cells[i] : nullptr; }
    UI* getStateLabel(int i) const { return i >= 0 && i < m_cellCount ? m_states[i] : nullptr; }
    int getCellFashion(int i) const;
    const std::vector<PlayerFashionData>& getOwned() const { return m_owned; }
    QVUIAnimation* getPreview() const { return m_preview; }
    UI* getDescription() const { return m_description; }
    UI* getDefenceText() const { return m_defence; }

private:
    friend class Singleton<CFashionUI>;
    CFashionUI() = default;
    void freeCells();
    bool rootShown() const;

    bool m_initialised = false;
    UIHandle m_root = nullptr;
    UI* m_registered = nullptr;
    UI** m_cells = nullptr;
    UI** m_icons = nullptr;
    UI** m_states = nullptr;
    UI** m_names = nullptr;
    UI* m_choose = nullptr;
    QVUIAnimation* m_preview = nullptr;
    UI* m_description = nullptr;
    UI* m_defence = nullptr;
    std::vector<PlayerFashionData> m_owned;
    int m_selected = -1;
    int m_cellCount = 0;
    int m_ownedDefence = 0;
};

void OnFashionUIClose(UI* ui, void* data);
void OnFashionResetBtnUP(UI* ui, void* data);
void OnFashionSaveBtnUP(UI* ui, void* data);
void OnFashionSelectUP(UI* ui, void* data);
