// The pet window.
#pragma once

// Pages of the pet window.
enum PETUI_PAGE_TYPE : int {};

class CPetUI {
public:
    // Drops the window.
    static void unInit();
    // The one CPetUI, created on first use.
    static CPetUI* instance();
    // Opens the pet window (page 0 when none was chosen) and asks for the pet data.
    void Open();
    void SwitchPage(PETUI_PAGE_TYPE page);
    // Selects that pet in the window.
    void SetNonceSelectPet(long long petId);
    // Shows (on top) or hides the growth-limit panel.
    void showAddMaxGrow(bool show);
};
