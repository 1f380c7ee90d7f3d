#include "gameui/fashion/FashionCfg.h"

#include "common/util/Singleton.h"

FashionCfg* FashionCfg::instance()
{
    // TODO: filled in with the wardrobe: load the tables "fashion" and "fashionbonus".
    return &Singleton<FashionCfg>::instance();
}

const FashionData* FashionCfg::getFashionData(int fashionId) const
{
    auto it = m_rows.find(fashionId);
    return it == m_rows.end() ? nullptr : &it->second;
}
