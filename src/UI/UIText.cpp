#include "UI/UIText.h"

void UIText::NotUsedCheck()
{
    // TODO: filled in with the UI toolkit: mark the cached label entries.
}

void UIText::NotUsedRelease()
{
    // TODO: filled in with the UI toolkit: release the undrawn label entries.
}

void UIText::OnServerReturnItemCfg(UIText*)
{
    // TODO: filled in with the UI toolkit: look the label up among the live labels and parse its text again.
}
