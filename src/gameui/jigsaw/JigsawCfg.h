// The jigsaw puzzle pictures (table "jigsaw") with random picks.
#pragma once

#include <map>

struct JigsawData {
    int id = 0;
    int size = 0;
    int map_id = 0;
    int image = 0;
    int right_count = 0;
};

class JigsawCfg {
public:
    // The reader; the first call loads group "jigsaw" (once, whatever the
    // result).
    static JigsawCfg* instance();

    // Replaces the records by those of table "jigsaw" of a private group of
    // that name (a later row of an id replaces an earlier one). False for a
    // null name (nothing changes) or a missing table (left empty).
    bool init(const char* group);

    // Picks draw lrand48() modulo the number of candidates, taken in
    // ascending id; null (and no draw) when there is none.
    const JigsawData* getRandomJigsaw() const;
    const JigsawData* getRandomJigsawByMapID(int mapId) const;
    const JigsawData* getRandomJigsawBySize(int size) const;

    bool bLoad = false;

private:
    template <class Match>
    const JigsawData* pick(Match match) const;

    std::map<int, JigsawData> m_map;
};
