/*
 * Reads the buff table into records keyed by buff id and answers lookups from them. instance()
 * hands the shared reader to the load-once helper, and init() fills each record in two steps:
 * first the columns of the fixed list, then the five numbered property triples whose column names
 * are built row by row. Users such as CChangePlayerModel test the looked-up record for null before
 * they read it.
 */
#include "game/actor/BuffCfg.h"

#include <cstdio>

#include "common/tables/TableReader.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"

BuffCfg* BuffCfg::instance() { return loadCfgOnce(Singleton<BuffCfg>::instance(), "buff"); }

bool BuffCfg::init(const char* group)
{
    using B = BuffData;
    // Pairs each column name with the member it fills. A new plain column needs a member in
    // BuffData and a line here; the PropertyType, PropertyValue and PropertyFixOrPercent columns
    // stay out because their names carry a number.
    static const CfgColumn<B> kColumns[] = {
        {"Buff_id", &B::Buff_id},
        {"BuffName", &B::BuffName},
        {"BuffGroup", &B::BuffGroup},
        {"ExtendLevel", &B::ExtendLevel},
        {"BUFF_Type", &B::BUFF_Type},
        {"BUFF_Scale", &B::BUFF_Scale},
        {"BUFF_Front_Group", &B::BUFF_Front_Group},
        {"BUFF_Show_Front", &B::BUFF_Show_Front},
        {"BUFF_Show_Front_Pos", &B::BUFF_Show_Front_Pos},
        {"BUFF_Back_Group", &B::BUFF_Back_Group},
        {"BUFF_Show_Back", &B::BUFF_Show_Back},
        {"BUFF_Show_Back_Pos", &B::BUFF_Show_Back_Pos},
        {"canBeenVisable", &B::canBeenVisable},
        {"BUFF_ICON", &B::BUFF_ICON},
        {"BUFF_Rate", &B::BUFF_Rate},
        {"BUFF_AllTime", &B::BUFF_AllTime},
        {"BUFF_SingleTime", &B::BUFF_SingleTime},
        {"BUFF_Effect_Type", &B::BUFF_Effect_Type},
        {"BUFF_HowManyTimes", &B::BUFF_HowManyTimes},
        {"TriggerType", &B::TriggerType},
        {"TriggerParam", &B::TriggerParam},
        {"DamageType", &B::DamageType},
        {"DamagePercent", &B::DamagePercent},
        {"DamageFixValue", &B::DamageFixValue},
        {"Buffdescribe", &B::Buffdescribe},
        {"Effect_Type_Param1", &B::Effect_Type_Param1},
        {"Effect_Type_Param2", &B::Effect_Type_Param2},
    };
    return loadRecords(m_map, group, "buff", OldRecords::Drop, [](B& d, const TTable& t, int r) {
        readCfgRow(t, r, d, kColumns);
        // Columns count from 1 and the arrays from 0: n = 0 reads "PropertyType1", n = 4 reads
        // "PropertyType5".
        for (int n = 0; n < B::kPropertyCount; ++n) {
            char column[32];
            std::snprintf(column, sizeof column, "PropertyType%d", n + 1);
            d.PropertyType[n] = t.GetField(r, column);
            // This check only writes a log line. The row still loads with the odd type, so code
            // that uses PropertyType as an index needs its own range test.
            if (d.PropertyType[n] < B::kMinPropertyType || d.PropertyType[n] > B::kMaxPropertyType)
                Log::GetInstance()->error_out("buff[%d] effect type[%d] error ", d.Buff_id, d.PropertyType[n]);
            std::snprintf(column, sizeof column, "PropertyValue%d", n + 1);
            d.PropertyValue[n] = t.GetField(r, column);
            std::snprintf(column, sizeof column, "PropertyFixOrPercent%d", n + 1);
            d.PropertyFixOrPercent[n] = t.GetField(r, column);
        }
        return d.Buff_id;
    });
}

const BuffData* BuffCfg::getBuffCfgData(int buffId) const { return findRecord(m_map, buffId); }

int BuffCfg::getSFXIndex(int group) { return group == 1 ? 19 : 6; }
