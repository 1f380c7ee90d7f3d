#include "UI/CMainUIOpenCloseHandle.h"

CMainUIOpenCloseHandle* CMainUIOpenCloseHandle::instance()
{
    static CMainUIOpenCloseHandle object;
    return &object;
}

void CMainUIOpenCloseHandle::Update(float)
{
    // TODO: filled in with the UI toolkit.
}

void CMainUIOpenCloseHandle::UnInit()
{
    // TODO: filled in with the UI toolkit.
}
