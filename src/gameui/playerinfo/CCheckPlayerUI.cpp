#include "gameui/playerinfo/CCheckPlayerUI.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player.h"

CCheckPlayerUI* CCheckPlayerUI::instance() { return &Singleton<CCheckPlayerUI>::instance(); }

void CCheckPlayerUI::unInit()
{
    // TODO: filled in with the character screens.
}

void CCheckPlayerUI::openCheckPlayerMainUI(pk::RequestLookPlayer_Result*)
{
    // TODO: filled in with the character screens.
}

void CCheckPlayerUI::updateCheckPlayer(int)
{
    // TODO: filled in with the character screens.
}

void CCheckPlayerUI::setPropertyValue(std::vector<pk::CharPropertyData>)
{
    // TODO: filled in with the character information screens.
}

void CCheckPlayerUI::setPetProperty(std::vector<pk::PetProperty>)
{
    // TODO: filled in with the character information screens.
}

void CCheckPlayerUI::setEquipProperty(std::vector<pk::PlayerEquipNetData>)
{
    // TODO: filled in with the character information screens.
}

void CCheckPlayerUI::setdiamondSlot(std::vector<pk::diamondSlot>)
{
    // TODO: filled in with the character information screens.
}
