/*
 * Makes random names from a table of name parts. init fills m_map by id from a privately loaded
 * group, and getRandName joins parts of two separately drawn rows. The ids have to run from 1
 * without gaps, because the draw takes the number of records as the highest id.
 */
#include "common/RndnameCfg.h"

#include <cstdlib>

#include "common/CfgColumns.h"
#include "common/Log.h"
#include "common/TTable.h"
#include "common/TableReader.h"

RndnameCfg* RndnameCfg::instance()
{
    return loadCfgOnce(Singleton<RndnameCfg, Tag_Singleton_Auto>::instance(), "rndname");
}

bool RndnameCfg::init(const char* groupName)
{
    if (!groupName) {
        Log::GetInstance()->error_out("RndnameCfg::init false pszItemCfgName=NULL");
        return false;
    }
    TTableGroup group;
    group.Load(groupName);
    const TTable* table = group.GetTable("Sheet1");
    if (!table) {
        Log::GetInstance()->error_out("RndnameCfg::init false GetTable pszItemCfgName[%s]", groupName);
        return false;
    }
    using D = RndnameData;
    static const CfgColumn<D> kColumns[] = {
        {"id", &D::id}, {"firstname", &D::firstname}, {"boyname", &D::boyname}, {"girlname", &D::girlname}};
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        D d;
        readCfgRow(*table, row, d, kColumns);
        // The first row of an id wins: a repeat is logged and skipped, the remaining rows are
        // still read, and init returns true.
        if (m_map.count(d.id)) {
            Log::GetInstance()->error_out("RndnameCfg::init false exist id[%d] pszItemCfgName[%s]", d.id, groupName);
            continue;
        }
        m_map.emplace(d.id, std::move(d));
    }
    return true;
}

const RndnameData* RndnameCfg::findRndnameDataByID(int id) const { return findRecord(m_map, id); }

std::string RndnameCfg::getRandName(int sex) const
{
    const long n = static_cast<long>(m_map.size());
    // An empty map has to leave here, since the modulo below would divide by zero.
    if (n == 0) return std::string();
    // With 3 records the draw gives 1 to 3. If their ids were 1, 2 and 5, drawing 3 would find
    // nothing and the name would come back empty.
    const RndnameData* family = findRndnameDataByID(static_cast<int>(lrand48() % n + 1));
    if (!family) return std::string();
    const RndnameData* given = findRndnameDataByID(static_cast<int>(lrand48() % n + 1));
    if (!given) return std::string();
    if (sex == 0) return family->firstname + given->boyname;
    if (sex == 1) return family->firstname + given->girlname;
    return std::string();
}
