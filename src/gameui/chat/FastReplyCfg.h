// The quick replies of the chat's insert window: table "FastReply" of group
// "Fastreply", id and text per row.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct FastReplyData {
    int32_t id = 0;
    std::string text;
};

class FastReplyCfg {
public:
    // The table; the first call loads group "Fastreply" (once, whatever the result).
    static FastReplyCfg* instance();

    // Empties the replies and reads the group's table; a later row of an id
    // replaces the earlier one. False for a null name or a missing table.
    bool init(const char* groupName);
    const std::map<int, FastReplyData>& getFastReplyCfgTable() const { return m_map; }
    const FastReplyData* getFastReplyCfgData(int id) const;

    bool bLoad = false;

private:
    std::map<int, FastReplyData> m_map;
};
