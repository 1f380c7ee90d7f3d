// The talent branch chooser: a hero without an active talent tree chooses one
// of the two branches of its career; on success the tree window opens.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"

namespace pk {
struct GS2U_ActiveTalanceBranchAch;
}

class UI;

class CTalentUI {
public:
    static constexpr int kTextTag = 112;

    // The one CTalentUI, created on first use.
    static CTalentUI* instance();

    void init();
    // Drops the chooser and the tree window.
    void uninit();
    void open();
    void close();
    void setupUI();
    void onSelectBranch(UI* element, void* branch);
    void onBtn_CloseButton1_Click() { close(); }
    static void s_onBtn_CloseButton1_Click(UI* ui, void* chooser);

    // The answer to a branch choice; the tree opens once the talent record names the new tree.
    void onActiveBranchAnswer(int result);
    // A talent record arrived: the tree opens when a choice waits for it.
    void onTalanceRecord(bool treeActive);

    int getMarkedBranch() const { return m_markedBranch; }
    UI* getRoot() const { return m_pRoot; }
    UI* getChoosePanel() const { return m_pChoose; }
    UI* getFrame() const { return m_pFrame; }

private:
    int m_markedBranch = 0;
    std::string m_leftPicture;
    std::string m_rightPicture;
    UIHandle m_pRoot = nullptr;
    UI* m_pClose = nullptr;
    UI* m_pChoose = nullptr;
    UI* m_pFrame = nullptr;
    // 1291 succeeded before the record of the new tree (1288) came.
    bool m_waitingRecord = false;
    // 1288 named an active tree since the last choice was sent.
    bool m_recordCame = false;

    friend void confirmActiveBranch(enMSG answer, void* data, void* chooser);
};

void onSelectTalentBranch(UI* element, void* branch);
void confirmActiveBranch(enMSG answer, void* data, void* chooser);
// Tells the talent and ladder windows that the hero's level changed.
void onHeroLevelChanged_forTalence();
