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

void ConvoyUI::setCurConvoyType(int)
{
    // TODO: filled in with that screen: the escort window keeps the type.
}

void ConvoyUI::updateConvoyInfo()
{
    // TODO: filled in with that screen: the escort window redraws its information.
}

void ConvoyUI::showDestPos(const std::string&)
{
    // TODO: filled in with that screen: the escort window shows the destination NPC.
}

void ConvoyUI::showDeadInfo()
{
    // TODO: filled in with the convoy screens: the death prompt.
}
