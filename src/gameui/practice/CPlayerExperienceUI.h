// The experience-star page of the player information window.
#pragma once

#include "UI/UI.h"

class CPlayerExperienceUI : public UI {
public:
    // A new page node, autoreleased.
    static CPlayerExperienceUI* Create();

    // The information window opens or closes.
    void onOpen();
    void onClose();
    // Redraws the page.
    void updateUI();
};
