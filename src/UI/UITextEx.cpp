#include "UI/UITextEx.h"

void UITextEx::NotUsedCheck()
{
    // TODO: filled in with the UI toolkit: mark the cached label entries.
}

void UITextEx::NotUsedRelease()
{
    // TODO: filled in with the UI toolkit: release the undrawn label entries.
}

void UITextEx::OnServerReturnItemCfg(UITextEx*)
{
    // TODO: filled in with the UI toolkit: look the label up among the live labels and parse its text again.
}
