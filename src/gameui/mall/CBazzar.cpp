#include "gameui/mall/CBazzar.h"

#include "common/util/Singleton.h"

CBazzar* CBazzar::instance() { return &Singleton<CBazzar>::instance(); }

void CBazzar::unInit()
{
    // TODO: filled in with the item mall.
}

void CBazzar::Show(bool)
{
    // TODO: filled in with the item mall: open or close its window.
}

void CBazzar::OnBazzarItemList(pk::BazzarItemList*)
{
    // TODO: filled in with the item mall.
}

void CBazzar::OnBazzarPriceItemList(pk::BazzarPriceItemList*)
{
    // TODO: filled in with the item mall.
}

void CBazzar::OnBazzarItemUpdate(pk::BazzarItemUpdate*)
{
    // TODO: filled in with the item mall.
}

void CBazzar::OnBazzarBuyResult(pk::BazzarBuyResult*)
{
    // TODO: filled in with the item mall.
}

void CBazzar::UpdataGold()
{
    // TODO: filled in with the item mall.
}

void CBazzar::UpdateAllPage()
{
    // TODO: filled in with the item mall: redraw every page.
}
