/*
 * Loads the name table once and builds a random name from two independent draws, one for the
 * family part and one for the given part.
 */
#include "game/login/RndnameCfg.h"

#include <cstdlib>

#include "common/tables/TableReader.h"

RndnameCfg* RndnameCfg::instance()
{
    return loadCfgOnce(Singleton<RndnameCfg, Tag_Singleton_Auto>::instance(), "rndname");
}

bool RndnameCfg::init(const char* groupName)
{
    using D = RndnameData;
    static const CfgColumn<D> kColumns[] = {
        {"id", &D::id}, {"firstname", &D::firstname}, {"boyname", &D::boyname}, {"girlname", &D::girlname}};
    // The lambda returns the id as the key under which the row is stored.
    return loadFirstRecords(m_map, "RndnameCfg", groupName, "Sheet1", [](D& d, const TTable& t, int r) {
        readCfgRow(t, r, d, kColumns);
        return d.id;
    });
}

const RndnameData* RndnameCfg::findRndnameDataByID(int id) const { return findRecord(m_map, id); }

std::string RndnameCfg::getRandName(int sex) const
{
    const long n = static_cast<long>(m_map.size());
    if (n == 0)
        return std::string();
    // Ids should run from 1 to n without gaps. With rows 1, 2 and 5, n is 3: a draw of 3 finds
    // nothing and gives an empty name, and row 5 is never drawn. The second draw may hit the same
    // row.
    const RndnameData* family = findRndnameDataByID(static_cast<int>(lrand48() % n + 1));
    if (!family)
        return std::string();
    const RndnameData* given = findRndnameDataByID(static_cast<int>(lrand48() % n + 1));
    if (!given)
        return std::string();
    if (sex == 0)
        return family->firstname + given->boyname;
    if (sex == 1)
        return family->firstname + given->girlname;
    return std::string();
}
