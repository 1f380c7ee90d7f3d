/*
 * Loads the jigsaw table into a map keyed by id and picks random records from it. The three
 * getters differ only in the filter they give pick, which returns null when no record matches.
 */
#include "common/JigsawCfg.h"

#include <cstdlib>
#include <vector>

#include "common/TableReader.h"

JigsawCfg* JigsawCfg::instance()
{
    static JigsawCfg cfg;
    return loadCfgOnce(cfg, "jigsaw");
}

bool JigsawCfg::init(const char* group)
{
    return loadKeyedRecords(m_map, group, "jigsaw", [](JigsawData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, id);
        QV_CFG_INT(d, t, r, size);
        QV_CFG_INT(d, t, r, map_id);
        QV_CFG_INT(d, t, r, image);
        QV_CFG_INT(d, t, r, right_count);
        return d.id;
    });
}

template <class Match>
const JigsawData* JigsawCfg::pick(Match match) const
{
    // Candidates are gathered first so that each match is drawn with near equal chance; the
    // pointers lead into m_map, not to copies.
    std::vector<const JigsawData*> candidates;
    for (const auto& [id, d] : m_map)
        if (match(d))
            candidates.push_back(&d);
    if (candidates.empty())
        return nullptr;
    const unsigned long draw = static_cast<unsigned long>(lrand48());
    // With 5 candidates, a draw of 17 takes index 17 % 5 = 2.
    return candidates[draw % candidates.size()];
}

const JigsawData* JigsawCfg::getRandomJigsaw() const
{
    return pick([](const JigsawData&) { return true; });
}

const JigsawData* JigsawCfg::getRandomJigsawByMapID(int mapId) const
{
    return pick([mapId](const JigsawData& d) { return d.map_id == mapId; });
}

const JigsawData* JigsawCfg::getRandomJigsawBySize(int size) const
{
    return pick([size](const JigsawData& d) { return d.size == size; });
}
