/*
 * Maps cue texts by id. Instance() only hands out the shared object, so initJinYinDaoCfg has to
 * run before getJinYinDaoDataOfID can find a record.
 */
#include "common/tables/JinYinDaoCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

JinYinDaoCfg* JinYinDaoCfg::Instance() { return &Singleton<JinYinDaoCfg>::instance(); }

void JinYinDaoCfg::initJinYinDaoCfg()
{
    using J = JinYinDaoData;
    static const CfgColumn<J> kColumns[] = {{"ID", &J::ID}, {"cue", &J::cue}};
    loadRecords(m_map, "jinyindao", "jinyindao", OldRecords::Keep, kColumns, &J::ID);
}

const JinYinDaoData* JinYinDaoCfg::getJinYinDaoDataOfID(int id) const { return findRecord(m_map, id); }
