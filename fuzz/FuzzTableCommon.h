// Shared by the table fuzz targets: touches every lookup of a loaded group.
#pragma once

#include "common/tables/TTable.h"

// Calls the group's and its tables' lookups, by index and by column name, with indexes that also
// run past the reported counts, and adds the results into one sum.
inline void fuzzWalkGroup(const TTableGroup& g)
{
    long long sink = 0;
    for (int k = 0; k <= g.GetStringCount() + 1; ++k)
        sink += static_cast<long long>(g.GetString(k).size());
    // With two tables this asks for -1, 0, 1 and 2; a null answer is skipped before it is
    // dereferenced.
    for (int i = -1; i <= g.GetTableCount(); ++i) {
        const TTable* t = g.GetTable(i);
        if (!t)
            continue;
        sink += static_cast<long long>(t->GetName().size());
        for (int r = 0; r <= t->GetRowCount() + 1; ++r)
            for (int c = -1; c <= t->GetColCount(); ++c) {
                sink += t->GetField(r, c);
                sink += static_cast<long long>(t->GetFieldString(r, c).size());
            }
        for (int key : t->GetColumnNameKeys()) {
            // The key is turned back into its text, which then drives the lookups by name.
            const std::string name(g.GetString(key));
            sink += t->GetFiledIndex(name);
            sink += t->GetField(1, name);
            std::vector<int> rows;
            t->FindRecords(name, 0, rows);
            std::map<int, int> values;
            t->GetOneColumFileds(name, values);
            sink += static_cast<long long>(rows.size() + values.size());
        }
    }
    asm volatile("" : : "g"(sink) : "memory");  // keep the reads
}
