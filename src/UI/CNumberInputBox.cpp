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
