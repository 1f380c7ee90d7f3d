// The extended rich-text label of the toolkit.
#pragma once

#include "UI/UI.h"

class UITextEx : public UI {
public:
    // Before the scene's visit: marks every cached label entry as not drawn.
    static void NotUsedCheck();
    // After the visit: releases the entries that stayed undrawn.
    static void NotUsedRelease();
    // The label of a "UITextEx" requester tag parses its text again, now that
    // item names have arrived; a label that no longer exists is ignored.
    static void OnServerReturnItemCfg(UITextEx* label);
};
