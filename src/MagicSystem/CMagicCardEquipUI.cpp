#include "MagicSystem/CMagicCardEquipUI.h"

CMagicCardEquipUI* CMagicCardEquipUI::instance()
{
    static CMagicCardEquipUI object;
    return &object;
}

void CMagicCardEquipUI::cardLvelUpMsg()
{
    // TODO: filled in with the artifact cards.
}
