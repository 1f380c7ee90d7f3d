#include "gameui/fashion/FashionCfg.h"

FashionCfg* FashionCfg::instance()
{
    // TODO: filled in with the wardrobe: load the tables "fashion" and "fashionbonus".
    static FashionCfg cfg;
    return &cfg;
}

const FashionData* FashionCfg::getFashionData(int fashionId) const
{
    auto it = m_rows.find(fashionId);
    return it == m_rows.end() ? nullptr : &it->second;
}
