/*
 * Loads the prayer rows from a private table and looks them up by id, keeping ownership of the
 * rows it hands out.
 */
#include "gameui/welfare/CPrayConfig.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

CPrayConfig* CPrayConfig::instance()
{
    return loadOnce(Singleton<CPrayConfig>::instance(), [](CPrayConfig& table) { table.init(); });
}

void CPrayConfig::init()
{
    // A repeated load replaces the rows, so pointers obtained from getData earlier become invalid.
    m_rows.clear();
    static const CfgColumn<CPray> kColumns[] = {
        {"id", &CPray::id},   {"money", &CPray::money},       {"item", &CPray::item},
        {"num", &CPray::num}, {"describe", &CPray::describe},
    };
    const bool found = forEachPrivateRow("fortunetelling", "Sheet1", [this](const TTable& t, int r) {
        // Each row has its own allocation, so its address survives growth of the vector.
        m_rows.push_back(std::make_unique<CPray>(readCfgRecord(t, r, kColumns)));
    });
    if (!found)
        Log::GetInstance()->error_out("PrayConfig::init false GetTable pszItemCfgName[fortunetelling]");
}

CPray* CPrayConfig::getData(int id) const
{
    for (const auto& row : m_rows)
        if (row->id == id)
            return row.get();
    return nullptr;
}
