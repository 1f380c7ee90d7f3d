/*
 * Turns the rows of a table into heap objects this class owns, and finds them by a linear scan on
 * id. The constructor already loads the default group. A further load frees the old rows first, so
 * pointers from getData must not be kept across it.
 */
#include "gameui/playingcard/CPlayCardConfig.h"

#include "common/tables/TTable.h"
#include "common/util/Singleton.h"

CPlayCardConfig* CPlayCardConfig::instance() { return &Singleton<CPlayCardConfig>::instance(); }

CPlayCardConfig::CPlayCardConfig() { init(); }

CPlayCardConfig::~CPlayCardConfig() { clear(); }

void CPlayCardConfig::clear()
{
    for (CPlayCard* row : m_rows)
        delete row;
    m_rows.clear();
    m_nMaxID = 0;
}

void CPlayCardConfig::init(const std::string& group)
{
    clear();
    TTableGroup tables;
    tables.Load(group);
    const TTable* table = tables.GetTable("cardplay");
    if (!table)
        return;
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        auto* card = new CPlayCard;
        card->id = table->GetField(row, "id");
        card->itemid = table->GetField(row, "itemid");
        card->itemnum = table->GetField(row, "itemnum");
        card->weight = table->GetField(row, "weight");
        card->needbroadcast = table->GetField(row, "needbroadcast");
        // The highest id, not the row count: callers draw ids up to it, so a gap in the ids gives
        // a null row.
        if (card->id > m_nMaxID)
            m_nMaxID = card->id;
        m_rows.push_back(card);
    }
}

const CPlayCard* CPlayCardConfig::getData(int id) const
{
    for (const CPlayCard* row : m_rows)
        if (row->id == id)
            return row;
    return nullptr;
}
