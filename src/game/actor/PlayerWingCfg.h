// The wing position table (group and table "playerwing"): where the wing
// sprite of a wing model sits on a figure, per mount model (0 when not
// riding), class and sex.
#pragma once

#include <cstdint>
#include <map>

#include "engine/Geometry.h"

struct WingPosInfo {
    int32_t mount_id = 0;
    eng::Point pos[4][2];  // [camp][sex], from posx_/posy_ camp * 2 + sex + 1
};

struct PlayerWingData {
    int32_t wing_id = 0;
    std::map<int, WingPosInfo> mounts;  // by mount model
};

class PlayerWingCfg {
public:
    // The table; the first call loads group "playerwing" (once, whatever the
    // result).
    static PlayerWingCfg* instance();

    // Replaces the positions by the cached group's table; a later row of a
    // wing and mount replaces the earlier one.
    bool init(const char* groupName);
    // The offset for that camp (0 to 3) and sex (0, 1); (0, 0) when the wing
    // or its mount has no row or camp or sex is out of range.
    eng::Point getWingPos(int wingId, int mountId, int camp, int sex) const;

    bool bLoad = false;

private:
    std::map<int, PlayerWingData> m_map;
};
