/*
 * Fills a map of buff records from the "buff" table and answers lookups by buff id. instance()
 * hands the single object to loadCfgOnce, init() gives loadKeyedRecords a lambda that copies one
 * table row into a BuffData and returns its Buff_id, and getBuffCfgData() searches the same map.
 */
#include "game/BuffCfg.h"

#include <cstdio>

#include "common/Log.h"
#include "common/TableReader.h"

BuffCfg* BuffCfg::instance()
{
    static BuffCfg cfg;
    return loadCfgOnce(cfg, "buff");
}

bool BuffCfg::init(const char* group)
{
    return loadKeyedRecords(m_map, group, "buff", [](BuffData& d, const TTable& t, int r) {
        // Read ahead of the property loop, whose error message prints this id.
        QV_CFG_INT(d, t, r, Buff_id);
        QV_CFG_STR(d, t, r, BuffName);
        QV_CFG_INT(d, t, r, BuffGroup);
        QV_CFG_INT(d, t, r, ExtendLevel);
        QV_CFG_INT(d, t, r, BUFF_Type);
        QV_CFG_INT(d, t, r, BUFF_Scale);
        QV_CFG_INT(d, t, r, BUFF_Front_Group);
        QV_CFG_INT(d, t, r, BUFF_Show_Front);
        QV_CFG_INT(d, t, r, BUFF_Show_Front_Pos);
        QV_CFG_INT(d, t, r, BUFF_Back_Group);
        QV_CFG_INT(d, t, r, BUFF_Show_Back);
        QV_CFG_INT(d, t, r, BUFF_Show_Back_Pos);
        QV_CFG_INT(d, t, r, canBeenVisable);
        QV_CFG_INT(d, t, r, BUFF_ICON);
        QV_CFG_INT(d, t, r, BUFF_Rate);
        QV_CFG_INT(d, t, r, BUFF_AllTime);
        QV_CFG_INT(d, t, r, BUFF_SingleTime);
        QV_CFG_INT(d, t, r, BUFF_Effect_Type);
        QV_CFG_INT(d, t, r, BUFF_HowManyTimes);
        QV_CFG_INT(d, t, r, TriggerType);
        QV_CFG_INT(d, t, r, TriggerParam);
        QV_CFG_INT(d, t, r, DamageType);
        QV_CFG_INT(d, t, r, DamagePercent);
        QV_CFG_INT(d, t, r, DamageFixValue);
        QV_CFG_STR(d, t, r, Buffdescribe);
        QV_CFG_INT(d, t, r, Effect_Type_Param1);
        QV_CFG_INT(d, t, r, Effect_Type_Param2);
        // Columns are numbered from 1 and the arrays from 0, so n = 0 reads PropertyType1,
        // PropertyValue1 and PropertyFixOrPercent1. The longest stem has 20 letters, which leaves
        // room in column for an int and the terminator.
        for (int n = 0; n < BuffData::kPropertyCount; ++n) {
            char column[32];
            std::snprintf(column, sizeof column, "PropertyType%d", n + 1);
            d.PropertyType[n] = t.GetField(r, column);
            // A type out of range is only logged here: it stays in the record and its value is
            // still read, so users of PropertyType cannot rely on the range.
            if (d.PropertyType[n] < BuffData::kMinPropertyType || d.PropertyType[n] > BuffData::kMaxPropertyType)
                Log::GetInstance()->error_out("buff[%d] effect type[%d] error ", d.Buff_id, d.PropertyType[n]);
            std::snprintf(column, sizeof column, "PropertyValue%d", n + 1);
            d.PropertyValue[n] = t.GetField(r, column);
            std::snprintf(column, sizeof column, "PropertyFixOrPercent%d", n + 1);
            d.PropertyFixOrPercent[n] = t.GetField(r, column);
        }
        return d.Buff_id;
    });
}

// Searches only what init() has filled and starts no load itself, so reach the object through
// instance().
const BuffData* BuffCfg::getBuffCfgData(int buffId) const
{
    return findRecord(m_map, buffId);
}

// Independent of the loaded table: group 1 gives 19, and every other value, zero and negatives
// included, gives 6.
int BuffCfg::getSFXIndex(int group)
{
    return group == 1 ? 19 : 6;
}
