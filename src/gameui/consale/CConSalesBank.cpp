#include "gameui/consale/CConSalesBank.h"

CConSalesBank* CConSalesBank::instance()
{
    static CConSalesBank object;
    return &object;
}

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

void CConSalesBank::Open()
{
    // TODO: filled in with the consignment-sale window.
}
