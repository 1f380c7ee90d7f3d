#include "gameui/pet/CPetUI.h"

void CPetUI::unInit()
{
    // TODO: filled in with the pet screens.
}
