// The talent tree window: the two trees of the hero's active pair as two
// columns of nine points, the points earned by level and spent, the selected
// point's details, learning a point's next level and resetting all points.
// Without an active tree opening it opens the branch chooser instead.
#pragma once

#include <cstdint>
#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"

namespace pk {
struct GS2U_talance;
struct GS2U_ActiveTalancePoint;
struct GS2U_ResetTalancePointACK;
}  // namespace pk

struct STalencePoint;
class UI;

class CTalentSkillUI {
public:
    static constexpr int kSlots = 18;

    // The one CTalentSkillUI, created on first use.
    static CTalentSkillUI* instance();

    void init();
    void uninit();
    void open();
    void close();
    void updateUI();
    void updatePointInfo();
    void updatePointTree();
    void calcTotalPoint();
    bool isCanUpgrade(const STalencePoint* row, bool notLearned) const;
    void onSelectBranch(UI* cell, void* notLearned, bool fromClick);
    void onHeroLevelChanged();

    void onBtn_Activating_Click();
    void onBtn_CloseButton1_Click() { close(); }
    void onBtn_ReActivating_Click();
    static void s_onBtn_Activating_Click(UI* ui, void* window);
    static void s_onBtn_CloseButton1_Click(UI* ui, void* window);
    static void s_onBtn_ReActivating_Click(UI* ui, void* window);

    void onGS2U_talance(pk::GS2U_talance* msg);
    void onGS2U_ActiveTalancePoint(pk::GS2U_ActiveTalancePoint* msg);
    void onGS2U_ResetTalancePointACK(pk::GS2U_ResetTalancePointACK* msg);

    // Points earned at a hero level: 0 to 19 none, then one every two levels up to 26.
    static int pointsForLevel(int level);

    bool isTreeActive() const { return m_treeActive; }
    int getTotalPoint() const { return m_totalPoint; }
    int getSpentPoint() const { return m_spentPoint; }
    int getSelectedPoint() const { return m_selectedPoint; }
    int getSlotPoint(int slot) const { return slot >= 1 && slot <= kSlots ? m_slotPoints[slot - 1] : 0; }
    UI* getRoot() const { return m_pRoot; }
    UI* getList() const { return m_pList; }

private:
    // A cell holds the id of the table row it shows (kNoRow for none) and
    // looks the row up again: a new table from the server replaces every row.
    static constexpr long long kNoRow = INT64_MIN;
    static const STalencePoint* rowOf(const UI* cell);

    int m_slotPoints[kSlots] = {};
    int m_totalPoint = 0;
    int m_spentPoint = 0;
    int m_selectedPoint = 0;
    bool m_treeActive = false;
    bool m_selectedNotLearned = false;
    UI* m_pSelectedCell = nullptr;
    std::string m_leftPicture;
    std::string m_rightPicture;
    UIHandle m_pRoot = nullptr;
    UI* m_pList = nullptr;
    UI* m_pLearn = nullptr;
    UI* m_pClose = nullptr;
    UI* m_pReset = nullptr;
    UI* m_pFrame = nullptr;
};

void onSelectTalentPoint(UI* cell, void* notLearned);
void confirmResetTalence(enMSG answer, void* data, void* extra);
