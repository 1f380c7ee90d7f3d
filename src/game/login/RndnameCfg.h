// The random name table (group "rndname", table "Sheet1"): family parts and
// male and female given parts that make suggested character names.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "common/util/Singleton.h"

struct RndnameData {
    int32_t id = 0;
    std::string firstname;  // family part
    std::string boyname;    // male given part
    std::string girlname;   // female given part
};

class RndnameCfg : public Singleton<RndnameCfg, Tag_Singleton_Auto> {
public:
    using Map = std::map<int, RndnameData>;

    // The table; the first call loads group "rndname" (once, whatever the
    // result).
    static RndnameCfg* instance();

    // Adds the rows; the first row of an id stays, later ones are logged
    // and skipped.
    bool init(const char* groupName);
    const RndnameData* findRndnameDataByID(int id) const;
    const Map& getRndnameCfgMap() const { return m_map; }
    // The family part of one random row followed by the given part (sex 0
    // male, 1 female) of another; empty for another sex or when a drawn id
    // has no row. The ids are drawn from 1 to the number of rows (lrand48).
    std::string getRandName(int sex) const;

    bool bLoad = false;

private:
    Map m_map;
};
