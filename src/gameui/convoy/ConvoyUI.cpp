#include "gameui/convoy/ConvoyUI.h"

ConvoyUI* ConvoyUI::Instance()
{
    // TODO: filled in with the convoy screens; the window makes its object when it first opens.
    return nullptr;
}

void ConvoyUI::unInitUI()
{
    // TODO: filled in with the convoy screens.
}

void ConvoyUI::resetConvoyInfo()
{
    // TODO: filled in with the convoy screens.
}

void ConvoyUI::showDeadInfo()
{
    // TODO: filled in with the convoy screens: the death prompt.
}
