// The forbidden-word table (group and table "offstring") and the masking of
// those words in texts players send.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "common/util/Singleton.h"

struct ForbiddenData {
    int32_t id = 0;
    std::string offstring;  // the word, UTF-8 bytes as stored
};

class ForbiddenCfg : public Singleton<ForbiddenCfg, Tag_Singleton_Auto> {
public:
    using Map = std::map<int, ForbiddenData>;

    // The table; the first call loads group "offstring" (once, whatever the
    // result).
    static ForbiddenCfg* instance();

    bool init(const char* groupName);
    const ForbiddenData* findForbiddenDataByID(int id) const;
    Map& getForbiddenCfgMap() { return m_map; }

    // True when a stored word (not beginning with a blank) occurs in the text.
    bool CheckForbidden(std::string text);
    // Masks every occurrence of the words from `from` on with one '*' per
    // byte, earlier ids first. A word is only found where it covers at least
    // one byte not masked yet, so masking always ends.
    void ModifyForbidden(std::string& text, Map::iterator from);

    bool bLoad = false;

private:
    Map m_map;
};
