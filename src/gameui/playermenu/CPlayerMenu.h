// The menu of actions on another player ("MutualList.ui"): twelve buttons,
// those of the caller's mask enabled and the others greyed; each hands the
// player's id and name to its feature and closes the menu.
#pragma once

#include <cstdint>
#include <string>

#include "UI/UIHandle.h"

class UI;

class CPlayerMenu {
public:
    static constexpr int kButtons = 12;
    static constexpr const char* kLayout = "MutualList.ui";
    // Button indices (the mask's bit of a button is 1 << index).
    enum {
        kView = 0,
        kPrivateChat = 1,
        kTrade = 2,
        kTeam = 3,
        kBless = 4,
        kFlowers = 5,
        kConsale = 6,
        kMail = 7,
        kDeleteFriend = 8,
        kBlackList = 9,
        kAddFriend = 10,
        kRemark = 11,
    };

    // The menu; loads the window whenever it is not loaded.
    static CPlayerMenu* instance();
    virtual ~CPlayerMenu() = default;

    void init();
    // Forgets the window: the next instance() loads it again.
    void unInit();
    void Open(int64_t id, const std::string& name, int mask);
    void Close();
    void OnBtnChick(int index);

    bool isInit() const { return m_bInit; }
    UI* getRoot() const { return m_pRoot; }
    UI* getButton(int index) const { return index >= 0 && index < kButtons ? m_pButtons[index] : nullptr; }
    int64_t getPlayerID() const { return m_nPlayerID; }
    const std::string& getPlayerName() const { return m_strPlayerName; }
    // Whether the button takes touches (its bit was in the mask and the hero
    // is not in the cross-server arena).
    bool isEnabled(int index) const;

private:
    bool m_bInit = false;
    int64_t m_nPlayerID = 0;
    std::string m_strPlayerName;
    UIHandle m_pRoot = nullptr;
    UI* m_pButtons[kButtons] = {};
    UI* m_pNameLabel = nullptr;
    int32_t m_nButtonMask[kButtons] = {};
};

void OnPlayerMenuBtnUP(UI* ui, void* index);
void OnPlayerMenuCloseBtnUP(UI* ui, void* value);
