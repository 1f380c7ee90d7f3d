// The shared on-screen number keypad: a modal window ("NumInput.ui") with
// the keys "Button0" to "Button9", "reset", "ok" and "CloseButton1" and the
// display "text". A screen opens it with an upper bound and a callback; OK
// hands the typed number to the callback. Keys act on their touch-down.
#pragma once

#include <string>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;

using NumberInputFun = void (*)(UI* window, int number);

class CNumberInputBox {
public:
    static constexpr const char* kLayout = "NumInput.ui";
    // No typed number exceeds this, whatever the maximum.
    static constexpr long long kLargest = 2000000000;

    static CNumberInputBox* instance();
    virtual ~CNumberInputBox() = default;

    // Builds the window once, starts at "0" and shows it. A negative maximum
    // sets no bound of the caller's.
    void Open(int maximum, NumberInputFun callback);
    // Hides the keypad; the digits stay until the next Open.
    void Close();
    // Appends a digit unless it makes a leading zero or passes a bound.
    void insertNumber(int digit);
    void resetNumber();
    // Forgets the window (the UI manager's windows are going), back to the start.
    void Uninitialize();

    const std::string& getDigits() const { return m_digits; }
    UI* getWindow() const { return m_pWindow; }
    UI* getDisplay() const { return m_pText; }
    int getMaximum() const { return m_maximum; }
    NumberInputFun getCallback() const { return m_callback; }

private:
    CNumberInputBox() = default;
    friend class Singleton<CNumberInputBox>;
    void show(const std::string& digits);

    UIHandle m_pWindow = nullptr;
    UI* m_pText = nullptr;
    UI* m_pReset = nullptr;
    UI* m_pOk = nullptr;
    UI* m_pClose = nullptr;
    bool m_bInit = false;
    std::string m_digits = "0";
    NumberInputFun m_callback = nullptr;
    int m_maximum = 0;
};

// The keys' touch-down callbacks.
void onNumBtnDown(UI* ui, void* digit);
void onResetBtnDown(UI* ui, void* data);
void onOkBtnDown(UI* ui, void* data);
void onCloseBtnDown(UI* ui, void* data);
