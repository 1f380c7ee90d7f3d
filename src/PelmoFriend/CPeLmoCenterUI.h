// The Pelmo platform centre: the own platform account, platform logout,
// game-account deletion and the customer-service page.
#pragma once

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;

class CPeLmoCenterUI {
public:
    static constexpr const char* kLayout = "PeLmoCenter.ui";

    static CPeLmoCenterUI* instance();

    void open();
    void close();
    // Sends the account deletion request (its one byte is 0).
    void clearAccount();
    void uninit();

    UI* window() const { return m_window; }
    bool isShown() const;
    void onBtn_Unregister_Click();
    void onBtn_ClearAccount_Click();

private:
    friend class Singleton<CPeLmoCenterUI>;
    CPeLmoCenterUI() = default;
    void init();

    UIHandle m_window = nullptr;
    UI* m_cancellation = nullptr;
    UI* m_clearButton = nullptr;
    UI* m_serviceButton = nullptr;
    UI* m_closeButton = nullptr;
    UI* m_null1 = nullptr;
};
