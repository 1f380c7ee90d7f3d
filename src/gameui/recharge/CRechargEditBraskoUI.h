// The carrier recharge window of platform id 22: the player picks one of five
// fixed amounts and the window charges it through carrier billing.
#pragma once

#include <string>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"
#include "engine/Geometry.h"

class UI;

class CRechargEditBraskoUI {
public:
    static constexpr int kChoices = 5;
    static constexpr const char* kLayout = "ChongzhiAndriodBrasko.ui";

    // The one CRechargEditBraskoUI, created on first use; builds the window
    // whenever it is not built.
    static CRechargEditBraskoUI* instance();
    virtual ~CRechargEditBraskoUI() = default;

    bool isInit() const { return m_bInit; }
    // Builds the window; the flag stays clear when the layout cannot be loaded.
    void init();
    // The next instance() builds the window again (the in-game state ends).
    void unInit();
    // Preselects the first amount and shows the window.
    void Open();
    void Close();
    // Selects a fixed amount; a choice above 4 is ignored.
    void onInputNumber(int choice);
    // Charges the chosen amount, unless the player left for the keypad.
    void onRecharge();
    // Opens the default recharge keypad.
    void onOpenNomal();

    int getAmount() const { return m_amount; }
    // The amount label's text (text 671 with the amount and ten times it).
    const std::string& getAmountText() const { return m_amountText; }
    eng::Point getMarkerPosition() const { return m_markerPosition; }
    UI* getWindow() const { return m_window; }

    // The index of the chosen fixed amount, 0 to 4; -1 once the player left
    // for the free-amount keypad (nothing may be charged from this window).
    static int m_selectTYPE;
    static const int kAmounts[kChoices];
    static const eng::Point kMarkerPositions[kChoices];

private:
    CRechargEditBraskoUI() = default;
    friend class Singleton<CRechargEditBraskoUI>;
    void select(int choice);

    bool m_bInit = false;
    int m_amount = 0;
    std::string m_amountText;
    eng::Point m_markerPosition;
    UIHandle m_window = nullptr;
    UI* m_amountLabel = nullptr;  // "NumGridBase2"
    UI* m_marker = nullptr;       // "ChooseUI11"
};

// Button callbacks of the window.
void onBraskoRecharClose(UI* ui, void* data);
void onBraskoRecharBtnUP(UI* ui, void* data);
void onBraskoRecharChoose(UI* ui, void* data);
void onSelectMoreUP(UI* ui, void* data);
