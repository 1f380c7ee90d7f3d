// The cue texts of the server's cue messages (group and table "jinyindao").
#pragma once

#include <map>
#include <string>

struct JinYinDaoData {
    int ID = 0;
    std::string cue;
};

class JinYinDaoCfg {
public:
    virtual ~JinYinDaoCfg() = default;

    // The one object (created on first use; not loaded by this call).
    static JinYinDaoCfg* Instance();

    // Reads table "jinyindao" of a private group "jinyindao" into the records
    // (a later row of an id replaces an earlier one); a missing table leaves
    // them as they are.
    void initJinYinDaoCfg();

    const JinYinDaoData* getJinYinDaoDataOfID(int id) const;

private:
    std::map<int, JinYinDaoData> m_map;
};
