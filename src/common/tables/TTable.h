// Data-table groups: a string pool (".str") plus tables of int32 cells
// (".bin"), their lookups by row and column name, and the process-wide cache
// of loaded groups.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/tables/base.h"
#include "common/util/Singleton.h"
#include "engine/FileUtils.h"

class TTableGroup;

// What a load had to leave out because a file was missing or malformed. The
// game does not look at it (a failed load shows as missing tables); the
// table tools report it.
struct TableLoadIssues {
    bool missingStringFile = false;  // no string file, or one shorter than its head
    bool missingCellFile = false;
    size_t droppedStringBytes = 0;    // string-file bytes after the last caret
    size_t droppedCellBytes = 0;      // cell bytes from the first table that does not fit
    int localIndicesOutsidePool = 0;  // localised entries read as empty text

    bool any() const
    {
        return missingStringFile || missingCellFile || droppedStringBytes || droppedCellBytes ||
               localIndicesOutsidePool;
    }
};

class TTable {
public:
    TTable() = default;
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    // 0-based column of that name, -1 when the text is not in the group's
    // pool or no column carries it. The first pool entry equal to the text
    // is the key; the first column carrying the key wins. Each name's answer
    // is kept, so asking again is one hash look-up.
    int GetFiledIndex(const std::string& columnName) const;

    // Cell at 1-based row and 0-based column; 0 outside the table.
    int GetField(int row, int column) const;
    int GetField(int row, const std::string& columnName) const;

    // Pool text of the cell; empty for a cell below 1, outside the pool or
    // outside the table.
    std::string GetFieldString(int row, int column) const;
    std::string GetFieldString(int row, const std::string& columnName) const;

    // Clears `rows`; false for an unknown column; otherwise appends every
    // 1-based row whose cell equals `value` and returns whether any did.
    bool FindRecords(const std::string& columnName, int value, std::vector<int>& rows) const;

    // Clears `out`; false for an unknown column; otherwise every cell value of
    // the column becomes a key (mapped to the column index).
    bool GetOneColumFileds(const std::string& columnName, std::map<int, int>& out) const;

    const std::string& GetName() const { return m_strName; }
    int GetRowCount() const { return m_nRowCount; }
    int GetColCount() const { return m_nColCount; }
    // Pool index of each column's name, in column order.
    const std::vector<int32_t>& GetColumnNameKeys() const { return m_vColNameKeys; }
    const TTableGroup* GetGroup() const { return m_pGroup; }

    int32_t m_nColCount = 0;
    int32_t m_nRowCount = 0;

private:
    friend class TTableGroup;

    int findColumn(const std::string& columnName) const;

    const int32_t* m_cells = nullptr;  // row-major, R x C, inside the group's cell file
    const TTableGroup* m_pGroup = nullptr;
    std::vector<int32_t> m_vColNameKeys;
    std::string m_strName;
    mutable std::unordered_map<std::string, int> m_columnByName;  // answers of GetFiledIndex
};

class TTableGroup {
public:
    TTableGroup();
    ~TTableGroup();
    TTableGroup(const TTableGroup&) = delete;
    TTableGroup& operator=(const TTableGroup&) = delete;

    // Fills a fresh group from "Data/" + name + ".str" and ".bin". A failed
    // load shows as missing tables.
    void Load(const std::string& name);

    // The same from the bytes of the two files (what Load reads).
    void LoadFromMemory(const std::string& name, std::string_view strFile, std::string_view binFile);

    // First table of that name, or null.
    TTable* GetTable(const std::string& name);
    const TTable* GetTable(const std::string& name) const;
    // Table at a 0-based position in file order, or null outside.
    TTable* GetTable(int index);
    const TTable* GetTable(int index) const;
    int GetTableCount() const { return static_cast<int>(m_tables.size()); }

    // 1-based index of the first pool entry equal to `text`, or -1.
    int GetStringKey(const std::string& text) const;
    // Pool entry `key` (1-based); empty outside the pool. The text lives as long as
    // the group.
    std::string_view GetString(int key) const;
    int GetStringCount() const { return static_cast<int>(m_strings.size()); }

    const std::string& GetName() const { return m_strName; }
    // Whether the string file marked the group as localised.
    bool IsLocaled() const { return m_bLocaled; }
    // What the last load left out.
    const TableLoadIssues& GetLoadIssues() const { return m_issues; }

private:
    // Empties the group and names it.
    void reset(const std::string& name);
    // The pool's entries from the string file's bytes; `file`, when given, holds those bytes
    // and is kept by the group when the entries can stay in it.
    void parseStrings(std::string_view data, eng::FileData* file);
    // Makes the tables of the cell file, which the group keeps: their cells stay in it.
    void parseTables(eng::FileData cellFile);

    std::string m_strName;
    std::vector<std::string_view> m_strings;  // the pool's entries, inside m_stringFile or m_stringBytes
    eng::FileData m_stringFile;
    std::unique_ptr<char[]> m_stringBytes;
    std::vector<std::unique_ptr<TTable>> m_tables;
    eng::FileData m_cellFile;
    bool m_bLocaled = false;
    TableLoadIssues m_issues;
    // Text -> first 1-based index, built on the first name lookup; gives the
    // same answer as a scan of the pool from its start.
    mutable std::unordered_map<std::string_view, int> m_keyIndex;
    mutable bool m_bKeyIndexBuilt = false;
};

// The process-wide cache of loaded groups.
class BinTable {
public:
    static BinTable* instance();

    // The cached group of that name; the first request creates and loads it
    // and keeps it whatever the load found.
    static TTableGroup* GetTalbeGroup(const std::string& name);
    // Drops every cached group: the next request loads it from the resources
    // then in use. No group or table of the cache may be held across it.
    static void ForgetGroups();

    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }

private:
    BinTable() = default;
    friend class Singleton<BinTable>;
    std::vector<std::unique_ptr<TTableGroup>> m_groups;
};

// The table named like its group, from the cached group; null for a null
// name or when there is no such table.
TTable* getSingleGroupTable(const char* name);

// Localised data-string pool ("Data/Data_utf8str" [+ "_" tag] ".bin").
int _ReloadLocaledDataStr();
// Replaces the pool by the records in the bytes of a pool file and marks it
// loaded (what _ReloadLocaledDataStr does with the file it reads).
void _LoadLocaledDataStr(std::string_view poolFile);
bool _IsLanguageEnable_LocaledDataStr(Language type);
const std::vector<std::string>& _GetLocaledDataStr();
bool _IsLocaledDataStrLoaded();
// Malformed records met by the last load of the localised pool.
int _GetLocaledDataStrMalformed();

// Parses pool records (int32 length + bytes) into `out`. A negative length
// gives an empty entry; a record that runs past the end ends the pool there.
// Returns the number of such malformed records (a cut-off end counts once).
int ParseLengthPrefixedPool(std::string_view data, std::vector<std::string>& out);
