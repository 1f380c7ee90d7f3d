// The friend-team bonus: a small button window on the main screen carrying
// the bonus level, and its tips window with the value as intimacy and as
// three percentage bonuses.
#pragma once

class UI;

class CFriendTeamAdditionUI {
public:
    static constexpr const char* kButtonLayout = "FriendTeamAddition.ui";
    static constexpr const char* kTipsLayout = "TipsFriendTeamAddition.ui";

    static CFriendTeamAdditionUI* instance();
    virtual ~CFriendTeamAdditionUI() = default;

    // Finds or loads both windows.
    void init();
    // Forgets both windows.
    void unInit();
    // Writes the value into both windows and closes the tips.
    void updateUI(int value);
    void showUI(bool shown);
    void showTipsUI(bool shown);

    UI* getButtonWindow() const { return buttonWindow; }
    UI* getTipsWindow() const { return tipsWindow; }

private:
    UI* buttonWindow = nullptr;
    UI* tipsWindow = nullptr;
};

void OnFriendTeamAdditionUITips(UI* ui, void* value);
void OnCloseFriendTeamAdditionUITips(UI* ui, void* value);
