#include "UI/CNumberInputBox.h"

CNumberInputBox* CNumberInputBox::instance()
{
    static CNumberInputBox object;
    return &object;
}

void CNumberInputBox::Uninitialize()
{
    // TODO: filled in with the UI toolkit.
}

void CNumberInputBox::Open(int, InputFun)
{
    // TODO: filled in with the UI toolkit: load and open the keypad.
}

void CNumberInputBox::Close()
{
    // TODO: filled in with the UI toolkit: hide the keypad.
}
