/*
 * Turns the cut-scene table into a map from scene number to that scene's lines, one table row per
 * line. Sorting waits until the last row is in, so a lookup is a plain search of the map.
 */
#include "BaseModule/Scenario/PlayBookCfg.h"

#include <algorithm>

#include "common/tables/TTable.h"
#include "common/util/Singleton.h"

bool compare_PlayBook(const PlayBookOnceData& a, const PlayBookOnceData& b) { return a.index < b.index; }

PlayBookCfg* PlayBookCfg::instance()
{
    return loadOnce(Singleton<PlayBookCfg>::instance(), [](PlayBookCfg& cfg) { cfg.init("Cutsence"); });
}

bool PlayBookCfg::init(const char* group)
{
    // Cleared before the checks, so a failed load leaves no scenes at all.
    m_books.clear();
    if (!group)
        return false;
    TTableGroup tables;
    tables.Load(group);
    const TTable* table = tables.GetTable("Cutsence");
    if (!table)
        return false;
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        PlayBookOnceData line;
        const int id = table->GetField(row, "CutsenceID");
        line.index = table->GetField(row, "Index");
        line.headId = table->GetField(row, "HeadID");
        if (line.headId != 0)
            line.name = table->GetFieldString(row, "Name");
        line.side = table->GetField(row, "Side");
        line.message = table->GetFieldString(row, "Message");
        line.sound = table->GetField(row, "sound");
        PlayBookData& book = m_books[id];
        book.id = id;
        book.lines.push_back(std::move(line));
    }
    // Rows with indexes 2, 1, 1 come out as 1, 1, 2, the two equal ones as read.
    for (auto& [id, book] : m_books)
        std::stable_sort(book.lines.begin(), book.lines.end(), compare_PlayBook);
    return true;
}

const PlayBookData* PlayBookCfg::getPlayBookCfgData(int id) const
{
    // The pointer handed out holds until init() clears the map.
    auto it = m_books.find(id);
    return it == m_books.end() ? nullptr : &it->second;
}
