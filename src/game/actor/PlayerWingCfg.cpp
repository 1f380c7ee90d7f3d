/*
 * Reads wing offsets into a map by wing id, each entry holding a map by mount id, and looks one up
 * by wing, mount, camp and sex. A row carries eight points, one for each camp and sex pair.
 */
#include "game/actor/PlayerWingCfg.h"

#include <cstdio>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

PlayerWingCfg* PlayerWingCfg::instance() { return loadCfgOnce(Singleton<PlayerWingCfg>::instance(), "playerwing"); }

bool PlayerWingCfg::init(const char* groupName)
{
    // A missing group logs the missing-table line.
    static constexpr CachedTableLines kLines = {
        "PlayerWingCfg::init false pszPlayerWingCfgName=NULL",
        "PlayerWingCfg::init false GetTable pszPlayerWingCfgName[%s]",
        "PlayerWingCfg::init false GetTable pszPlayerWingCfgName[%s]",
    };
    static const CfgColumn<WingPosInfo> kColumns[] = {{"mount_id", &WingPosInfo::mount_id}};
    const TTable* table = cachedTable(groupName, "playerwing", kLines);
    return forEachRow(table, m_map, OldRecords::KeepWhenMissing, [this](const TTable& t, int row) {
        const int wingId = t.GetField(row, "wing_id");
        PlayerWingData& wing = m_map[wingId];
        wing.wing_id = wingId;
        // Only the mount id comes through the column list; the points have numbered column names,
        // which the loop below builds.
        WingPosInfo info = readCfgRecord(t, row, kColumns);
        for (int i = 0; i < 8; ++i) {
            char x[16], y[16];
            std::snprintf(x, sizeof x, "posx_%d", i + 1);
            std::snprintf(y, sizeof y, "posy_%d", i + 1);
            // The sex runs fastest: i = 5 reads posx_6 and posy_6 into pos[2][1], the order
            // getWingPos relies on.
            info.pos[i / 2][i % 2] =
                eng::Point(static_cast<float>(t.GetField(row, x)), static_cast<float>(t.GetField(row, y)));
        }
        wing.mounts[info.mount_id] = info;
    });
}

eng::Point PlayerWingCfg::getWingPos(int wingId, int mountId, int camp, int sex) const
{
    if (camp < 0 || camp > 3 || sex < 0 || sex > 1)
        return {};
    const PlayerWingData* wing = findRecord(m_map, wingId);
    // Either map may lack the asked id; both cases leave info null and end in the origin.
    const WingPosInfo* info = wing ? findRecord(wing->mounts, mountId) : nullptr;
    return info ? info->pos[camp][sex] : eng::Point();
}
