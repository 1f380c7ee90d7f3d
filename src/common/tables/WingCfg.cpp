/*
 * Loads the wing table into a map keyed by wing level and looks up single levels in it.
 */
#include "common/tables/WingCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {
using W = WingData;
// Pairs each column name with the WingData field it fills; a new field stays 0 until it has an
// entry here.
const CfgColumn<W> kColumns[] = {
    {"level", &W::level},           {"exp", &W::exp},
    {"model_id", &W::model_id},     {"p1_type", &W::p1_type},
    {"p1_fix", &W::p1_fix},         {"p1_value", &W::p1_value},
    {"p2_type", &W::p2_type},       {"p2_fix", &W::p2_fix},
    {"p2_value", &W::p2_value},     {"p3_type", &W::p3_type},
    {"p3_fix", &W::p3_fix},         {"p3_value", &W::p3_value},
    {"p4_type", &W::p4_type},       {"p4_fix", &W::p4_fix},
    {"p4_value", &W::p4_value},     {"p5_type", &W::p5_type},
    {"p5_fix", &W::p5_fix},         {"p5_value", &W::p5_value},
    {"p6_type", &W::p6_type},       {"p6_fix", &W::p6_fix},
    {"p6_value", &W::p6_value},     {"skill_1", &W::skill_1},
    {"skill_2", &W::skill_2},       {"useitemid", &W::useitemid},
    {"base_point", &W::base_point}, {"equip_icon_id", &W::equip_icon_id},
};
}  // namespace

WingCfg* WingCfg::instance() { return loadCfgOnce(Singleton<WingCfg>::instance(), "wing"); }

bool WingCfg::init(const char* groupName)
{
    return loadRecords(m_map, groupName, "wing", OldRecords::KeepWhenMissing, kColumns, &WingData::level);
}

// Do not hold the pointer across another init, which replaces the rows.
const WingData* WingCfg::getWingCfgData(int level) const { return findRecord(m_map, level); }
