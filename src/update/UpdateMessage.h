// The in-game prompt of the data-update package ("Messageupdata.ui"): four
// reward items for taking the update, Yes to ask the server for the package,
// No to close it. Built hidden when the world is entered; opened by the map
// changes that need the package.
#pragma once

class UI;

class UpdateMessage {
public:
    static constexpr const char* kLayout = "Messageupdata.ui";

    // The one UpdateMessage, created on first use.
    static UpdateMessage* instance();
    virtual ~UpdateMessage() = default;

    // Builds the window once, then hides the prompt.
    void load();
    // Opens (with the "already taken" mark by player variant 28) or closes the prompt.
    void show(bool open);
    // Puts one reward icon into a cell; 1 when added, 0 without a cell or item.
    int AddIconToUI(UI* cell, int itemId, int count);
    void updateUI();
    void RequestUpdate() { m_updateRequested = 1; }
    void UpdateRewardUse() { m_updateRequested = 0; }
    int isUpdateRequested() const { return m_updateRequested; }

    static void OnBtnGoToDownload(UI*, void*);
    static void OnBtnNoThks(UI*, void*);
    // The user data is the item id.
    static void OnBtnClickItem(UI* cell, void* itemId);

private:
    int m_updateRequested = 0;
};
