// What the table readers (the XxxCfg classes) share: the one-shot load
// behind instance(), column lists naming the record member each column is
// read into, and the loads of a private or cached table.
//
//   static const CfgColumn<VIPLevelData> kColumns[] = {
//       {"viplevel", &VIPLevelData::viplevel}, {"vipname", &VIPLevelData::vipname}};
//   loadRecords(m_map, group, "viplevel", OldRecords::KeepWhenMissing, kColumns, &VIPLevelData::viplevel);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "common/tables/TTable.h"
#include "common/util/Log.h"

// How to put back each table loaded through loadCfgOnce.
inline std::vector<std::function<void()>>& loadedCfgResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}

// Puts every table loaded through loadCfgOnce back as it was before its
// load and drops the cached groups, so that the next instance() or cached
// table reads it again from the resources then in use (tests start each
// case from unloaded tables).
inline void forgetLoadedCfgs()
{
    std::vector<std::function<void()>> resets;
    resets.swap(loadedCfgResets());
    for (const auto& reset : resets)
        reset();
    BinTable::ForgetGroups();
}

// The reader behind an instance() accessor: while cfg.bLoad is clear, runs
// cfg.init(groups...) and sets the flag whatever init returned, so a failed
// load is never repeated.
template <class Cfg, class... Groups>
Cfg* loadCfgOnce(Cfg& cfg, const Groups&... groups)
{
    if (!cfg.bLoad) {
        cfg.init(groups...);
        cfg.bLoad = true;
        loadedCfgResets().push_back([&cfg] {
            if constexpr (std::is_default_constructible_v<Cfg> && std::is_move_assignable_v<Cfg>)
                cfg = Cfg();
            else
                cfg.bLoad = false;
        });
    }
    return &cfg;
}

// ---- column lists ------------------------------------------------------------

// One column of a list: its name in the table and the record member that
// its cell is read into (a number, a flag that is set for a non-zero cell, or
// the text of a text cell).
template <class Rec>
struct CfgColumn {
    constexpr CfgColumn(const char* column, int32_t Rec::*member) : name(column), number(member) {}
    constexpr CfgColumn(const char* column, bool Rec::*member) : name(column), flag(member) {}
    constexpr CfgColumn(const char* column, std::string Rec::*member) : name(column), text(member) {}

    const char* name;
    int32_t Rec::*number = nullptr;
    bool Rec::*flag = nullptr;
    std::string Rec::*text = nullptr;
};

// Reads every listed column of the 1-based row into the record; a column
// the table lacks reads as 0, a clear flag or the empty text.
template <class Rec, size_t N>
void readCfgRow(const TTable& table, int row, Rec& rec, const CfgColumn<Rec> (&columns)[N])
{
    for (const CfgColumn<Rec>& c : columns) {
        if (c.number)
            rec.*c.number = table.GetField(row, c.name);
        else if (c.flag)
            rec.*c.flag = table.GetField(row, c.name) != 0;
        else
            rec.*c.text = table.GetFieldString(row, c.name);
    }
}

// The row read through the column list into a fresh record.
template <class Rec, size_t N>
Rec readCfgRecord(const TTable& table, int row, const CfgColumn<Rec> (&columns)[N])
{
    Rec rec{};
    readCfgRow(table, row, rec, columns);
    return rec;
}

// Every row of the table as a record stored under its key member; a later
// row of a key replaces the earlier one.
template <class Rec, size_t N>
void readCfgRows(const TTable& table, const CfgColumn<Rec> (&columns)[N], std::map<int, Rec>& out, int32_t Rec::*key)
{
    for (int row = 1; row <= table.GetRowCount(); ++row) {
        Rec rec = readCfgRecord(table, row, columns);
        out[rec.*key] = std::move(rec);
    }
}

// The first record (in order) whose key member equals the value, or null.
template <class Rec>
const Rec* cfgFindFirst(const std::vector<Rec>& records, int32_t Rec::*key, int value)
{
    for (const Rec& r : records)
        if (r.*key == value)
            return &r;
    return nullptr;
}

// The record stored under `key`, or null.
template <class Map>
const typename Map::mapped_type* findRecord(const Map& records, int key)
{
    auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second;
}

// ---- private tables ------------------------------------------------------------

// What a load does with the records an earlier load left.
enum class OldRecords {
    Keep,             // never emptied: a load adds to them
    KeepWhenMissing,  // emptied once the table is found; a missing table leaves them as they were
    Drop,             // emptied first, so a missing table leaves none
};

// Empties a container of records, or each container of an array of them.
template <class Records>
void clearRecords(Records& records)
{
    records.clear();
}
template <class Records, size_t N>
void clearRecords(std::array<Records, N>& records)
{
    for (Records& r : records)
        r.clear();
}
template <class Records, size_t N>
void clearRecords(Records (&records)[N])
{
    for (Records& r : records)
        r.clear();
}

// Loads a private group of that name (read again on every call, never
// cached) and calls `use(table)` with its table `tableName`. False, with
// nothing called, for a null group name or a missing table.
template <class Use>
bool withPrivateTable(const char* group, const char* tableName, Use use)
{
    if (!group)
        return false;
    TTableGroup tables;
    tables.Load(group);
    const TTable* t = tables.GetTable(tableName);
    if (!t)
        return false;
    use(*t);
    return true;
}

// Calls `row(table, r)` for each row r from 1.
template <class Row>
void forEachRow(const TTable& table, Row row)
{
    for (int r = 1; r <= table.GetRowCount(); ++r)
        row(table, r);
}

// The same for a table that may be missing (null), emptying `records` (a
// container, or an array of them) first as `old` says. False, with nothing
// called, for a missing table.
template <class Records, class Row>
bool forEachRow(const TTable* table, Records& records, OldRecords old, Row row)
{
    if (old == OldRecords::Drop || (table && old == OldRecords::KeepWhenMissing))
        clearRecords(records);
    if (!table)
        return false;
    forEachRow(*table, row);
    return true;
}

// withPrivateTable, calling `row(table, r)` for each row of the table.
template <class Row>
bool forEachPrivateRow(const char* group, const char* tableName, Row row)
{
    return withPrivateTable(group, tableName, [&](const TTable& t) { forEachRow(t, row); });
}

// The same, emptying `records` as `old` says. A null group name changes
// nothing.
template <class Records, class Row>
bool forEachPrivateRow(const char* group, const char* tableName, Records& records, OldRecords old, Row row)
{
    if (!group)
        return false;
    TTableGroup tables;
    tables.Load(group);
    return forEachRow(tables.GetTable(tableName), records, old, row);
}

// The keyed load of a private table: each row is read by
// `read(record, table, row)`, which fills a fresh record and returns its key;
// a later row of a key replaces the earlier one. `records` is emptied as
// `old` says. False for a null group name (nothing changes) or a missing
// table.
template <class Rec, class Read>
bool loadRecords(std::map<int, Rec>& records, const char* group, const char* tableName, OldRecords old, Read read)
{
    return forEachPrivateRow(group, tableName, records, old, [&](const TTable& t, int r) {
        Rec d{};
        const int key = read(d, t, r);
        records[key] = std::move(d);
    });
}

// The same with each row read through the column list and stored under its
// key member.
template <class Rec, size_t N>
bool loadRecords(std::map<int, Rec>& records, const char* group, const char* tableName, OldRecords old,
                 const CfgColumn<Rec> (&columns)[N], int32_t Rec::*key)
{
    return loadRecords(records, group, tableName, old, [&](Rec& d, const TTable& t, int r) {
        readCfgRow(t, r, d, columns);
        return d.*key;
    });
}

// Every row read through the column list and appended, in table order.
template <class Rec, size_t N>
bool loadRecords(std::vector<Rec>& records, const char* group, const char* tableName, OldRecords old,
                 const CfgColumn<Rec> (&columns)[N])
{
    return forEachPrivateRow(group, tableName, records, old,
                             [&](const TTable& t, int r) { records.push_back(readCfgRecord(t, r, columns)); });
}

// The load of the readers that keep the first record of an id and log their
// failures, each line with the reader's class name in front:
// "<reader>::init false pszItemCfgName=NULL" for a null group name,
// "<reader>::init false GetTable pszItemCfgName[<group>]" for a missing
// table and "<reader>::init false exist id[<id>] pszItemCfgName[<group>]"
// for a later row of an id already stored. Records are never emptied. Each
// row is read by `read(record, table, row)`, which fills a fresh record and
// returns its key; a new key's record is stored when `accept(record)` holds.
template <class Record, class Read, class Accept>
bool loadFirstRecords(std::map<int, Record>& records, const char* reader, const char* group, const char* tableName,
                      Read read, Accept accept)
{
    Log* log = Log::GetInstance();
    if (!group) {
        log->error_out("%s::init false pszItemCfgName=NULL", reader);
        return false;
    }
    const bool found = forEachPrivateRow(group, tableName, [&](const TTable& t, int r) {
        Record d{};
        const int key = read(d, t, r);
        if (records.count(key)) {
            log->error_out("%s::init false exist id[%d] pszItemCfgName[%s]", reader, key, group);
            return;
        }
        if (accept(d))
            records.emplace(key, std::move(d));
    });
    if (!found)
        log->error_out("%s::init false GetTable pszItemCfgName[%s]", reader, group);
    return found;
}

template <class Record, class Read>
bool loadFirstRecords(std::map<int, Record>& records, const char* reader, const char* group, const char* tableName,
                      Read read)
{
    return loadFirstRecords(records, reader, group, tableName, read, [](const Record&) { return true; });
}

// ---- cached tables -------------------------------------------------------------

// Table `tableName` of the cached group, or null for a null name, a missing
// group or a missing table.
inline const TTable* cachedTable(const char* group, const char* tableName)
{
    if (!group)
        return nullptr;
    TTableGroup* tables = BinTable::GetTalbeGroup(group);
    return tables ? tables->GetTable(tableName) : nullptr;
}

// forEachPrivateRow over the table of the cached group.
template <class Records, class Row>
bool forEachCachedRow(const char* group, const char* tableName, Records& records, OldRecords old, Row row)
{
    if (!group)
        return false;
    return forEachRow(cachedTable(group, tableName), records, old, row);
}

// The log lines of one reader's failed loads.
struct CachedTableLines {
    const char* nullName;
    const char* noGroup;  // takes the group name
    const char* noTable;  // takes the group name
};

// The same, with the reader's line logged for each of the three failures.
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
