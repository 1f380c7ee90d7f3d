// The quantity picker, element type 6 of the layout files.
#pragma once

#include "UI/UI.h"

class UIScroll : public UI {
public:
    UIScroll();
    // TODO: the quantity picker builds its buttons and thumb in init.
};
