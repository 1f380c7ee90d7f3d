/*
 * Loads the acupoint tables and the jewel recipes into keyed records and answers lookups on them.
 * For acupoints, init opens the table groups and read builds the points first, then hangs the
 * level rows on them. Recipes follow the same init and read pattern with a single table. Lookups
 * return pointers into the stored records, or null when nothing matches, so a pointer must not be
 * kept across another read, which clears the records.
 */
#include "gameui/acupoint/CAcupointCfg.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {

using P = AcupointData;
const CfgColumn<P> kPointColumns[] = {
    {"camp", &P::camp}, {"name", &P::name}, {"point", &P::point}, {"level", &P::level}};

using L = AcupointLevelData;
// affectSkill is not listed because its cell holds several numbers; read() splits it separately.
const CfgColumn<L> kLevelColumns[] = {
    {"pointID", &L::pointID},         {"level", &L::level},         {"p1_type", &L::p1_type},
    {"p1_fix", &L::p1_fix},           {"p1_value", &L::p1_value},   {"p2_type", &L::p2_type},
    {"p2_fix", &L::p2_fix},           {"p2_value", &L::p2_value},   {"effectType", &L::effectType},
    {"fix_percent", &L::fix_percent}, {"fix_value", &L::fix_value}, {"point_item", &L::point_item},
    {"skillinfo", &L::skillinfo},
};

using J = JewelComposeData;
const CfgColumn<J> kComposeColumns[] = {{"itemid", &J::itemid},
                                        {"targetid", &J::targetid},
                                        {"costmoney", &J::costmoney},
                                        {"succ_rate", &J::succ_rate},
                                        {"perfect_item", &J::perfect_item}};

// Text that is empty, does not start with a number or exceeds 32 bits gives 0. Trailing characters
// are ignored, so "12ab" gives 12.
int32_t pieceNumber(const std::string& piece)
{
    if (piece.empty())
        return 0;
    // strtol does not reset errno on success, so an old ERANGE would wrongly reject a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(piece.c_str(), &end, 10);
    if (end == piece.c_str() || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return 0;
    return int32_t(v);
}

}  // namespace

// Empty pieces count as 0 and keep their place: "3#7#" gives 3, 7, 0. The result is never empty,
// as an empty cell gives a single 0.
std::vector<int32_t> splitNumberList(const std::string& cell)
{
    std::vector<int32_t> out;
    size_t start = 0;
    for (;;) {
        const size_t hash = cell.find('#', start);
        if (hash == std::string::npos) {
            out.push_back(pieceNumber(cell.substr(start)));
            return out;
        }
        out.push_back(pieceNumber(cell.substr(start, hash - start)));
        start = hash + 1;
    }
}

CAcupointCfg* CAcupointCfg::instance()
{
    return loadCfgOnce(Singleton<CAcupointCfg>::instance(), "PointLevel", "PointValue");
}

void CAcupointCfg::init(const char* acupointGroup, const char* levelGroup)
{
    if (!acupointGroup)
        return;
    TTableGroup points;
    points.Load(acupointGroup);
    // Without this table the function leaves before read(), so records loaded earlier survive.
    const TTable* pointLevel = points.GetTable("PointLevel");
    if (!pointLevel)
        return;
    TTableGroup levels;
    if (levelGroup)
        levels.Load(levelGroup);
    // Both groups are locals that outlive this call, and read() copies what it needs into records.
    // A null level table still loads the points, without levels.
    read(pointLevel, levelGroup ? levels.GetTable("PointValue") : nullptr);
}

void CAcupointCfg::read(const TTable* pointLevel, const TTable* pointValue)
{
    if (!pointLevel)
        return;
    m_points.clear();
    forEachRow(*pointLevel, [this](const TTable& table, int row) {
        AcupointData d = readCfgRecord(table, row, kPointColumns);
        // std::move is only a cast here, so d.point is still intact when it serves as the key. A
        // later row with the same point replaces the earlier one.
        m_points[d.point] = std::move(d);
    });
    if (!pointValue)
        return;
    forEachRow(*pointValue, [this](const TTable& table, int row) {
        AcupointLevelData d = readCfgRecord(table, row, kLevelColumns);
        d.affectSkill = splitNumberList(table.GetFieldString(row, "affectSkill"));
        auto it = m_points.find(d.pointID);
        // Level rows whose pointID matches no loaded point are dropped, which is why the points
        // are read first.
        if (it != m_points.end())
            it->second.levels[d.level] = std::move(d);
    });
}

const AcupointData* CAcupointCfg::getAcupointData(int point) const { return findRecord(m_points, point); }

const AcupointLevelData* CAcupointCfg::getAcupointLevelDataByLevel(int point, int level) const
{
    const AcupointData* data = getAcupointData(point);
    return data ? findRecord(data->levels, level) : nullptr;
}

const AcupointLevelData* CAcupointCfg::getAcupointLevelDataByItem(int point, int itemId) const
{
    const AcupointData* data = getAcupointData(point);
    if (!data)
        return nullptr;
    // Items are not a key, so this scans the levels and returns the first match. The binding must
    // stay a reference: the returned address has to be that of the stored record, not of a loop
    // copy.
    for (const auto& [level, record] : data->levels)
        if (record.point_item == itemId)
            return &record;
    return nullptr;
}

CJewelComposeCfg* CJewelComposeCfg::instance()
{
    return loadCfgOnce(Singleton<CJewelComposeCfg>::instance(), "PointCompose");
}

void CJewelComposeCfg::init(const char* group)
{
    if (!group)
        return;
    TTableGroup tables;
    tables.Load(group);
    read(tables.GetTable("PointCompose"));
}

void CJewelComposeCfg::read(const TTable* pointCompose)
{
    // Checked before the clear, so a missing table keeps the recipes already loaded.
    if (!pointCompose)
        return;
    m_recipes.clear();
    readCfgRows(*pointCompose, kComposeColumns, m_recipes, &J::itemid);
}

// The key is the recipe's itemid column, not targetid, so a search by the composed result does not
// work here.
const JewelComposeData* CJewelComposeCfg::getJewelComposeData(int itemId) const
{
    return findRecord(m_recipes, itemId);
}
