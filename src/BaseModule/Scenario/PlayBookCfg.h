// The lines of every cut scene, from table "Cutsence".
#pragma once

#include <map>
#include <string>
#include <vector>

struct PlayBookOnceData {
    int index = 0;   // place of the line in its cut scene
    int headId = 0;  // portrait number, 0 for the hero
    std::string name;
    int side = 0;  // 0 left, 1 right
    std::string message;
    int sound = 0;  // music number, 0 none
};

struct PlayBookData {
    int id = 0;
    std::vector<PlayBookOnceData> lines;  // by index, ascending; equal indexes keep table order
};

bool compare_PlayBook(const PlayBookOnceData& a, const PlayBookOnceData& b);

class PlayBookCfg {
public:
    // The table of all cut scenes; the first call loads group "Cutsence".
    static PlayBookCfg* instance();

    // Loads table "Cutsence" of the group, replacing what was loaded. False
    // for a null name or a group without that table.
    bool init(const char* group);
    const PlayBookData* getPlayBookCfgData(int id) const;

private:
    std::map<int, PlayBookData> m_books;
};
