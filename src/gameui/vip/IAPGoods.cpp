/*
 * Holds the one set of hooks in a function-local static, so a registration during static
 * initialisation finds it built.
 */
#include "gameui/vip/IAPGoods.h"

namespace {
IAPGoodsHooks& hooks()
{
    static IAPGoodsHooks registered;
    return registered;
}
}  // namespace

void setIAPGoodsHooks(const IAPGoodsHooks& h) { hooks() = h; }

const IAPGoodsHooks& iapGoodsHooks() { return hooks(); }
