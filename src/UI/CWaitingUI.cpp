#include "UI/CWaitingUI.h"

CWaitingUI* CWaitingUI::instance()
{
    static CWaitingUI object;
    return &object;
}

void CWaitingUI::Open()
{
    // TODO: filled in with the UI toolkit.
}

void CWaitingUI::Close()
{
    // TODO: filled in with the UI toolkit.
}

void CWaitingUI::unInit()
{
    // TODO: filled in with the UI toolkit.
}
