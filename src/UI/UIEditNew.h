// The edit box, element type 5 of the layout files. A touch on it attaches
// the text input; a touch elsewhere detaches it.
#pragma once

#include "UI/UI.h"

class UIEditNew : public UI {
public:
    UIEditNew();
    // Opens the text input for this box; false when it is refused.
    virtual bool attachWithIME();
    // Closes the text input; false when it is refused.
    virtual bool detachWithIME();
    bool isAttachedWithIME() const { return m_bAttached; }

private:
    bool m_bAttached = false;
};
