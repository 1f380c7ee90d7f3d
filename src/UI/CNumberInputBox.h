// The number keypad.
#pragma once

class CNumberInputBox {
public:
    // The one CNumberInputBox, created on first use.
    static CNumberInputBox* instance();

    // Drops the keypad.
    void Uninitialize();
};
