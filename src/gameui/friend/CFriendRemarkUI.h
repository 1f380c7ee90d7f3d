// The friend remark editor ("Friend_Remark.ui"): a private name for a friend, checked by
// the name rules and sent to the server.
#pragma once

#include <string>

#include "UI/UIHandle.h"

class UI;
class UIEditNew;

class CFriendRemarkUI {
public:
    virtual ~CFriendRemarkUI() = default;
    // The one CFriendRemarkUI, created on first use and initialised then.
    static CFriendRemarkUI* instance();

    bool isInit() const { return m_bInit; }
    void init();
    // Drops the window.
    void unInit();

    // What the friend list hands over when the player picks a friend.
    void SetFid(long long id) { m_friendId = id; }
    void SetFriendName(const std::string& name) { m_friendName = name; }
    void SetReMarkName(const std::string& remark) { m_remark = remark; }
    // Fills the edit box and opens the window.
    void Open();
    void Close();
    // Checks and sends the new remark.
    void Remark();

    UI* getWindow() const { return m_root; }
    UIEditNew* getInputBox() const { return m_input; }

private:
    bool m_bInit = false;
    UIHandle m_root = nullptr;
    UI* m_yes = nullptr;
    UI* m_no = nullptr;
    UIEditNew* m_input = nullptr;
    long long m_friendId = -1;
    std::string m_friendName;
    std::string m_remark;
};
