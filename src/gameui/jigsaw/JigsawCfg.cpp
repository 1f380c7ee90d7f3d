/*
 * Loads the table of puzzle pictures into a map and draws random records from it. The public
 * getters differ only in the test they hand to pick, which gathers the matching records and draws
 * one of them.
 */
#include "gameui/jigsaw/JigsawCfg.h"

#include <cstdlib>
#include <vector>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

JigsawCfg* JigsawCfg::instance() { return loadCfgOnce(Singleton<JigsawCfg>::instance(), "jigsaw"); }

bool JigsawCfg::init(const char* group)
{
    using J = JigsawData;
    static const CfgColumn<J> kColumns[] = {{"id", &J::id},
                                            {"size", &J::size},
                                            {"map_id", &J::map_id},
                                            {"image", &J::image},
                                            {"right_count", &J::right_count}};
    return loadRecords(m_map, group, "jigsaw", OldRecords::Drop, kColumns, &J::id);
}

template <class Match>
const JigsawData* JigsawCfg::pick(Match match) const
{
    // The candidates point into m_map, so a returned record is owned by the map and is good only
    // until init replaces the records.
    std::vector<const JigsawData*> candidates;
    for (const auto& [id, d] : m_map)
        if (match(d))
            candidates.push_back(&d);
    if (candidates.empty())
        return nullptr;
    const unsigned long draw = static_cast<unsigned long>(lrand48());
    // The remainder is always a valid index: a draw of 17 among 5 candidates takes index 2.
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
