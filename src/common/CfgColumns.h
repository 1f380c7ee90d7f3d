// Column lists of the table readers: each entry names a column and the
// record member that the column's cell is read into.
//
//   static const CfgColumn<VIPLevelData> kColumns[] = {
//       {"viplevel", &VIPLevelData::viplevel}, {"vipname", &VIPLevelData::vipname}};
//   readCfgRow(*table, row, record, kColumns);
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/TTable.h"

template <class Rec>
struct CfgColumn {
    constexpr CfgColumn(const char* column, int32_t Rec::*member) : name(column), number(member) {}
    constexpr CfgColumn(const char* column, std::string Rec::*member) : name(column), text(member) {}

    const char* name;
    int32_t Rec::*number = nullptr;
    std::string Rec::*text = nullptr;
};

// Reads every listed column of the 1-based row into the record; a column
// the table lacks reads as 0 or the empty text.
template <class Rec, size_t N>
void readCfgRow(const TTable& table, int row, Rec& rec, const CfgColumn<Rec> (&columns)[N])
{
    for (const CfgColumn<Rec>& c : columns) {
        if (c.number)
            rec.*c.number = table.GetField(row, c.name);
        else
            rec.*c.text = table.GetFieldString(row, c.name);
    }
}

// Every row of the table as a record stored under its key member; a later
// row of a key replaces the earlier one.
template <class Rec, size_t N>
void readCfgRows(const TTable& table, const CfgColumn<Rec> (&columns)[N], std::map<int, Rec>& out,
                 int32_t Rec::*key)
{
    for (int row = 1; row <= table.GetRowCount(); ++row) {
        Rec rec;
        readCfgRow(table, row, rec, columns);
        out[rec.*key] = std::move(rec);
    }
}

// Every row of the table appended as a record, in table order.
template <class Rec, size_t N>
void readCfgRows(const TTable& table, const CfgColumn<Rec> (&columns)[N], std::vector<Rec>& out)
{
    for (int row = 1; row <= table.GetRowCount(); ++row) {
        Rec rec;
        readCfgRow(table, row, rec, columns);
        out.push_back(std::move(rec));
    }
}

// The first record (in order) whose key member equals the value, or null.
template <class Rec>
const Rec* cfgFindFirst(const std::vector<Rec>& records, int32_t Rec::*key, int value)
{
    for (const Rec& r : records)
        if (r.*key == value) return &r;
    return nullptr;
}
