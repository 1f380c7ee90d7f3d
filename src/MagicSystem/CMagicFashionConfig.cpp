/*
 * Loads the fashion rows of a table group into owned records and answers lookups and defence sums
 * over them. The constructor runs init, so the rows are there from the first use of the singleton.
 * The activated ids live in a separate list that init leaves alone. The defence sum joins the rows
 * with that list and with player variant 48, so it has to be asked for again after either changes;
 * the stored total is merely the last answer.
 */
#include "MagicSystem/CMagicFashionConfig.h"

#include <algorithm>

#include "app/Variant.h"
#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

CMagicFashionConfig* CMagicFashionConfig::instance() { return &Singleton<CMagicFashionConfig>::instance(); }

CMagicFashionConfig::CMagicFashionConfig() { init(); }

void CMagicFashionConfig::init(const char* group)
{
    // Binds each column name to the field it fills; a field without an entry here keeps its
    // default.
    static const CfgColumn<SMagicFashion> kColumns[] = {
        {"id", &SMagicFashion::id},          {"sy", &SMagicFashion::defence}, {"mo_id", &SMagicFashion::moId},
        {"icon_id", &SMagicFashion::iconId}, {"Show", &SMagicFashion::show},  {"name", &SMagicFashion::name},
        {"desc", &SMagicFashion::desc},
    };
    // Makes a repeated init replace the rows instead of appending. It also frees the old records,
    // so pointers taken from them earlier become invalid.
    m_datas.clear();
    forEachPrivateRow(group, "fashion", [&](const TTable& table, int row) {
        auto rec = std::make_unique<SMagicFashion>();
        readCfgRow(table, row, *rec, kColumns);
        m_datas.push_back(std::move(rec));
    });
    m_total = 0;
}

// Scans in table order, so the first of two rows with the same id wins. The record stays owned by
// the table.
const SMagicFashion* CMagicFashionConfig::getDataByID(int id) const
{
    for (const auto& rec : m_datas)
        if (rec->id == id)
            return rec.get();
    return nullptr;
}

void CMagicFashionConfig::setActivedList(std::vector<int>& ids) { m_actived.assign(ids.begin(), ids.end()); }

bool CMagicFashionConfig::isActived(int id) const
{
    return std::find(m_actived.begin(), m_actived.end(), id) != m_actived.end();
}

// Walks the rows, not the ids, so an activated id without a row adds nothing. With defences 100,
// 50 and 30 for ids 1 to 3, id 2 worn and ids 1 and 2 activated, the result is 150.
int CMagicFashionConfig::getAllDefinece()
{
    const int worn = Variant::instance().getPlayerVariant(48);
    m_total = 0;
    for (const auto& rec : m_datas)
        if (rec->id == worn || isActived(rec->id))
            m_total += rec->defence;
    return m_total;
}
