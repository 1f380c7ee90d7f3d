#include "common/JinYinDaoCfg.h"

#include "common/TableReader.h"

JinYinDaoCfg* JinYinDaoCfg::Instance()
{
    static JinYinDaoCfg cfg;
    return &cfg;
}

void JinYinDaoCfg::initJinYinDaoCfg()
{
    forEachPrivateRow("jinyindao", "jinyindao", [this](const TTable& t, int r) {
        JinYinDaoData d;
        QV_CFG_INT(d, t, r, ID);
        QV_CFG_STR(d, t, r, cue);
        m_map[d.ID] = std::move(d);
    });
}

const JinYinDaoData* JinYinDaoCfg::getJinYinDaoDataOfID(int id) const
{
    return findRecord(m_map, id);
}
