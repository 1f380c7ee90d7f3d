// The mail list "Mail_Main.ui": up to 50 rows of the mailbox, a selection
// frame on the chosen row, close, write and delete-read buttons; the reading
// pane lives inside this window.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"

class UI;

class CMailUI {
public:
    static constexpr int kRows = 50;
    static constexpr const char* kLayout = "Mail_Main.ui";
    static constexpr const char* kRowLayout = "Mail_Main_Info.ui";

    static CMailUI* Instance();
    virtual ~CMailUI() = default;

    // Opens the window (built on first use) and redraws the list; in the
    // cross-server arena only its tip.
    void Load();
    // Redraws every row from the mailbox and chooses a row again.
    void UpdateMailList();
    // Chooses a row and opens its mail; a row out of range clears the choice.
    void OnChoose(int row);
    void Show(bool open);
    bool isShow() const;
    // Forgets the window's elements; the chosen row stays.
    void Uninitialize();

    // The time left before a mail expires, by the server clock.
    static std::string getMailRemainTimeDesc(int expireTime);
    static std::string getMailRemainTimeDesc(int expireTime, long long now);

    int getChooseIndex() const { return chooseIndex; }
    UI* getRow(int i) const { return i >= 0 && i < kRows ? mailRows[i] : nullptr; }
    UI* getSelectFrame() const { return selectFrame; }

private:
    UI* selectFrame = nullptr;
    int chooseIndex = 0;
    UI* mailRows[kRows] = {};
};

void OnBtnMailClose(UI* ui, void* data);
void OnBtnMailWrite(UI* ui, void* data);
void OnBtnDeleteRead(UI* ui, void* data);
void _onChooseAMail(UI* ui, void* row);
void confirmReadMailDelete(enMSG result, void* data, void* extra);
