// The Pelmo edition's user agreement window; the answer is kept in the
// engine's settings store (no entry, 0 not agreed, 1 agreed).
#pragma once

#include <string>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;

class CPeLmoUserAgreementUI {
public:
    static constexpr const char* kAgreedKey = "pelmo_user_agreement";
    static constexpr const char* kLayout = "UserAgreement_PeLmo.ui";

    static CPeLmoUserAgreementUI* instance();

    bool isUserAgreedAgreement() const;
    static void resetAgreementConfig();
    // Stores the callback; builds and opens the window unless it is shown.
    void open(void (*callback)(int));
    void close();
    void uninit();
    void setAgree(bool agreed);

    bool isOpen() const;
    UI* window() const { return m_window; }
    void onBtn_Agree_Click() { answer(1); }
    void onBtn_Refuse_Click() { answer(0); }
    void onChooseAgreement();

private:
    friend class Singleton<CPeLmoUserAgreementUI>;
    CPeLmoUserAgreementUI() = default;
    void init();
    void answer(int result);

    void (*m_callback)(int) = nullptr;
    std::string m_agreeCaption;
    UIHandle m_window = nullptr;
    UI* m_agree = nullptr;
    UI* m_refuse = nullptr;
    UI* m_choose = nullptr;
    UI* m_tick = nullptr;
    UI* m_dis = nullptr;
};
