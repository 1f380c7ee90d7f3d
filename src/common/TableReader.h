// Steps that the table readers (the XxxCfg classes) share.
#pragma once

#include "common/TTable.h"

// The reader behind an instance() accessor: while cfg.bLoad is clear, runs
// cfg.init(group) and sets the flag whatever init returned, so a failed load
// is never repeated.
template <class Cfg>
Cfg* loadCfgOnce(Cfg& cfg, const char* group)
{
    if (!cfg.bLoad) {
        cfg.init(group);
        cfg.bLoad = true;
    }
    return &cfg;
}

// Reads the number (or text) cell of the column named like the record's
// member into that member; a column the table lacks reads as 0 (or "").
#define QV_CFG_INT(rec, table, row, field) ((rec).field = (table).GetField((row), #field))
#define QV_CFG_STR(rec, table, row, field) ((rec).field = (table).GetFieldString((row), #field))
