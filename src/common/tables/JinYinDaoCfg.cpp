#include "common/tables/JinYinDaoCfg.h"

#include "common/tables/TableReader.h"

JinYinDaoCfg* JinYinDaoCfg::Instance()
{
    static JinYinDaoCfg cfg;
    return &cfg;
}

void JinYinDaoCfg::initJinYinDaoCfg()
{
    using J = JinYinDaoData;
    static const CfgColumn<J> kColumns[] = {{"ID", &J::ID}, {"cue", &J::cue}};
    loadRecords(m_map, "jinyindao", "jinyindao", OldRecords::Keep, kColumns, &J::ID);
}

const JinYinDaoData* JinYinDaoCfg::getJinYinDaoDataOfID(int id) const { return findRecord(m_map, id); }
