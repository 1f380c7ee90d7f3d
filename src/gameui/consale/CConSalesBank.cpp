#include "gameui/consale/CConSalesBank.h"

#include "common/util/Singleton.h"
#include "protocol/pk_player.h"

CConSalesBank* CConSalesBank::instance() { return &Singleton<CConSalesBank>::instance(); }

void CConSalesBank::unInit()
{
    // TODO: filled in with the consignment sale.
}

void CConSalesBank::OnUpdateOderPageBySereverReturnItemCfg()
{
    // TODO: filled in with the consignment sale.
}

void CConSalesBank::OnUpdateSelfOderPageBySereverReturnItemCfg()
{
    // TODO: filled in with the consignment sale.
}

void CConSalesBank::OnUpdatePlayerOderPageBySereverReturnItemCfg()
{
    // TODO: filled in with the consignment sale.
}

void CConSalesBank::onCheckPlayerItems(long long id, std::string name)
{
    pk::U2GS_CheckPlayerConSalesItem check;
    check.playerId = id;
    check.name = std::move(name);
    check.Send();
}

void CConSalesBank::Open()
{
    // TODO: filled in with the consignment-sale window.
}
