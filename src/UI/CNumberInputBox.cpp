/*
 * Runs one shared keypad whose state is the typed digit string, the caller's bound and the
 * caller's callback. Open builds the window on first use and stores bound and callback; the key
 * callbacks are plain functions that reach the keypad through instance(). Each digit key goes
 * through insertNumber, which checks the bound before the string changes, so the number OK hands
 * over is already within it.
 */
#include "UI/CNumberInputBox.h"

#include <cstdint>
#include <cstdlib>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIText.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"

namespace {

// The decimal value of the digits, saturated well above any bound.
long long valueOf(const std::string& digits)
{
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Stopping here keeps the next multiplication far inside long long, however long the
        // string is.
        if (value > CNumberInputBox::kLargest * 10)
            break;
    }
    return value;
}

}  // namespace

CNumberInputBox* CNumberInputBox::instance() { return &Singleton<CNumberInputBox>::instance(); }

void CNumberInputBox::show(const std::string& digits)
{
    if (m_pWindow && m_pText)
        m_pText->setText(digits);
}

void CNumberInputBox::Open(int maximum, NumberInputFun callback)
{
    if (!m_bInit) {
        m_pWindow = UIManager::Instance()->loadUI(kLayout, true, 0);
        // m_bInit stays false on this path, so the next Open tries to load again.
        if (!m_pWindow) {
            Log::GetInstance()->error_out("CNumberInputBox: %s does not load", kLayout);
            return;
        }
        m_pWindow->setMonopolizeTouch(true);
        m_pWindow->setMasking(false);
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        m_pWindow->setPosition(win.width / 2.f, win.height / 2.f);
        // The digit itself travels in the callback's data pointer, and onNumBtnDown casts it back.
        for (intptr_t digit = 0; digit <= 9; ++digit)
            if (UI* key = m_pWindow->findUI("Button" + std::to_string(digit)))
                key->setEvent(TE_TOUCH_DOWN, onNumBtnDown, reinterpret_cast<void*>(digit));
        m_pText = m_pWindow->findUI("text");
        if (auto* label = dynamic_cast<UIText*>(m_pText)) {
            label->setTextSize(24.f);
            label->setTextAlignType(17);
        }
        show("0");
        m_pReset = m_pWindow->findUI("reset");
        m_pOk = m_pWindow->findUI("ok");
        m_pClose = m_pWindow->findUI("CloseButton1");
        if (m_pReset)
            m_pReset->setEvent(TE_TOUCH_DOWN, onResetBtnDown, nullptr);
        if (m_pOk)
            m_pOk->setEvent(TE_TOUCH_DOWN, onOkBtnDown, nullptr);
        if (m_pClose) {
            m_pClose->setEvent(TE_TOUCH_DOWN, onCloseBtnDown, nullptr);
            m_pClose->setUIEffectType(UI_EFFECT_CLOSE);
        }
        m_bInit = true;
    }
    resetNumber();
    m_maximum = maximum;
    m_callback = callback;
    m_pWindow->setVisible(true);
    m_pWindow->Top();
}

void CNumberInputBox::Close()
{
    if (m_pWindow)
        m_pWindow->setVisible(false);
}

void CNumberInputBox::insertNumber(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    if (m_digits == "0" && digit == 0)
        return;
    // A lone "0" is a placeholder: typing 5 gives "5", not "05".
    if (m_digits == "0")
        m_digits.clear();
    // The bound is tested on a copy, so a refused key leaves the number as it was. With maximum
    // 150 and "15" typed, 3 would make 153 and is ignored, while 0 makes 150 and is taken.
    const std::string candidate = m_digits + std::to_string(digit);
    const long long value = valueOf(candidate);
    if ((m_maximum >= 0 && value > m_maximum) || value > kLargest) {
        // The display still shows "0" when the first key is refused.
        if (m_digits.empty())
            m_digits = "0";
        return;
    }
    m_digits = candidate;
    show(m_digits);
}

void CNumberInputBox::resetNumber()
{
    m_digits = "0";
    show(m_digits);
}

void CNumberInputBox::Uninitialize()
{
    // The text and key pointers belong to the window, so they are dropped with it; clearing
    // m_bInit makes the next Open find them again.
    m_pWindow = m_pText = m_pReset = m_pOk = m_pClose = nullptr;
    m_bInit = false;
    m_digits = "0";
    m_callback = nullptr;
    m_maximum = 0;
}

void onNumBtnDown(UI*, void* digit)
{
    CNumberInputBox::instance()->insertNumber(int(reinterpret_cast<intptr_t>(digit)));
}

void onResetBtnDown(UI*, void*) { CNumberInputBox::instance()->resetNumber(); }

void onOkBtnDown(UI*, void*)
{
    CNumberInputBox* keypad = CNumberInputBox::instance();
    // The number is read before resetNumber clears it, and the callback runs while the keypad is
    // still shown. The cast to int fits because insertNumber refuses values above 2000000000. With
    // nothing typed the callback gets 0.
    if (NumberInputFun callback = keypad->getCallback())
        callback(keypad->getWindow(), int(valueOf(keypad->getDigits())));
    keypad->Close();
    keypad->resetNumber();
}

// Closes without calling the callback, so the caller hears nothing of a cancelled entry.
void onCloseBtnDown(UI*, void*) { CNumberInputBox::instance()->Close(); }
