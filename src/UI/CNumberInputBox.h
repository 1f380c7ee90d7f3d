// The number keypad.
#pragma once

class UI;

class CNumberInputBox {
public:
    // The one CNumberInputBox, created on first use.
    static CNumberInputBox* instance();

    // Drops the keypad.
    void Uninitialize();
    using InputFun = void (*)(UI* ui, int number);
    // Opens the keypad "NumInput.ui" centred and modal; digits beyond the
    // limit (or 2,000,000,000) are refused; confirming calls the callback.
    void Open(int limit, InputFun fun);
    // Hides the keypad when it is loaded.
    void Close();
};
