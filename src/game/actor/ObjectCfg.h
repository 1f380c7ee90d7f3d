// The map-object table (group and table "object").
#pragma once

#include <map>
#include <string>

#include "common/util/Singleton.h"

struct ObjectData {
    int id = 0;
    std::string name;
    int type = 0;
    int animation = 0;
    int icon = 0;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;
    int param4 = 0;
};

class ObjectCfg : public Singleton<ObjectCfg, Tag_Singleton_Auto> {
public:
    // The reader; the first call loads group "object" (once, whatever the
    // result).
    static ObjectCfg* instance();

    // Adds the rows of table "object" of a private group of that name; the
    // first record of an id stays and a repeated id is logged. False (logged)
    // for a null name or a missing table.
    bool init(const char* group);

    const ObjectData* findObjectDataByID(int id) const;

    bool bLoad = false;

private:
    std::map<int, ObjectData> m_map;
};
