#include "MagicSystem/CMagicCardEquipUI.h"

#include "common/util/Singleton.h"

CMagicCardEquipUI* CMagicCardEquipUI::instance() { return &Singleton<CMagicCardEquipUI>::instance(); }

void CMagicCardEquipUI::cardLvelUpMsg()
{
    // TODO: filled in with the artifact cards.
}
