#include "gameui/fashion/CFashionUI.h"

#include "common/util/Singleton.h"

CFashionUI* CFashionUI::instance() { return &Singleton<CFashionUI>::instance(); }

void CFashionUI::unInit()
{
    // TODO: filled in with the fashion screens.
}

void CFashionUI::OnGS2U_AllFashion(pk::GS2U_AllFashion*)
{
    // TODO: filled in with the fashion screens.
}

void CFashionUI::OnGS2U_UpdateFashion(pk::GS2U_UpdateFashion*)
{
    // TODO: filled in with the fashion screens.
}

void CFashionUI::OnGS2U_DelFashion(pk::GS2U_DelFashion*)
{
    // TODO: filled in with the fashion screens.
}

void CFashionUI::OnGS2U_EquipFashion_Result(pk::GS2U_EquipFashion_Result*)
{
    // TODO: filled in with the fashion screens.
}

void CFashionUI::OnGS2U_USEFashionItem_Result(pk::GS2U_USEFashionItem_Result*)
{
    // TODO: filled in with the fashion screens.
}

void CFashionUI::Open()
{
    // TODO: filled in with the wardrobe: open it.
}

const pk::PlayerFashion* CFashionUI::GetEquipFashion() const
{
    // TODO: filled in with the fashion screens: the owned fashion marked worn.
    return nullptr;
}
