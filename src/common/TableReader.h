// Steps that the table readers (the XxxCfg classes) share.
#pragma once

#include <map>

#include "common/Log.h"
#include "common/TTable.h"

// The reader behind an instance() accessor: while cfg.bLoad is clear, runs
// cfg.init(groups...) and sets the flag whatever init returned, so a failed
// load is never repeated.
template <class Cfg, class... Groups>
Cfg* loadCfgOnce(Cfg& cfg, const Groups&... groups)
{
    if (!cfg.bLoad) {
        cfg.init(groups...);
        cfg.bLoad = true;
    }
    return &cfg;
}

// Loads a private group of that name (read again on every call, never
// cached) and calls `row(table, r)` for each row r from 1 of its table
// `tableName`. False, with nothing called, when the table is missing.
template <class Row>
bool forEachPrivateRow(const char* group, const char* tableName, Row row)
{
    TTableGroup tables;
    tables.Load(group);
    const TTable* t = tables.GetTable(tableName);
    if (!t)
        return false;
    for (int r = 1; r <= t->GetRowCount(); ++r)
        row(*t, r);
    return true;
}

// The load most readers share. False for a null group name (nothing
// changes). Otherwise empties `records` and reads table `tableName` of a
// private group of that name; false when it is missing. Else each row is
// read by `read(record, table, row)`, which fills a fresh record and returns
// its key; a later row of a key replaces the earlier one. True then.
template <class Record, class Read>
bool loadKeyedRecords(std::map<int, Record>& records, const char* group, const char* tableName, Read read)
{
    if (!group)
        return false;
    records.clear();
    return forEachPrivateRow(group, tableName, [&](const TTable& t, int r) {
        Record d{};
        const int key = read(d, t, r);
        records[key] = std::move(d);
    });
}

// The log lines of one reader's failed loads.
struct CachedTableLines {
    const char* nullName;
    const char* noGroup;  // takes the group name
    const char* noTable;  // takes the group name
};

// Table `tableName` of the cached group; null, with the reader's line
// logged, for a null name, a missing group or a missing table.
inline const TTable* cachedTable(const char* group, const char* tableName, const CachedTableLines& lines)
{
    Log* log = Log::GetInstance();
    if (!group) {
        log->error_out("%s", lines.nullName);
        return nullptr;
    }
    TTableGroup* tables = BinTable::GetTalbeGroup(group);
    if (!tables) {
        log->error_out(lines.noGroup, group);
        return nullptr;
    }
    const TTable* t = tables->GetTable(tableName);
    if (!t)
        log->error_out(lines.noTable, group);
    return t;
}

// The record stored under `key`, or null.
template <class Map>
const typename Map::mapped_type* findRecord(const Map& records, int key)
{
    auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second;
}

// Reads the number (or text) cell of the column named like the record's
// member into that member; a column the table lacks reads as 0 (or "").
#define QV_CFG_INT(rec, table, row, field) ((rec).field = (table).GetField((row), #field))
#define QV_CFG_STR(rec, table, row, field) ((rec).field = (table).GetFieldString((row), #field))
