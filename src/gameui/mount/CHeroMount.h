// The hero's mounts.
#pragma once

#include <vector>

namespace pk {
struct GS2U_MountInfoUpdate;
struct GS2U_QueryMyMountInfoResult;
}

// One mount of the hero.
struct PlayerMountData {
    // TODO: the mount record's fields come with the mounts.
    int mountId = 0;
};

class CHeroMount {
public:
    // The one CHeroMount, created on first use.
    static CHeroMount* instance();

    // Drops the mounts of this stay in the world.
    void unInit();
    // Rebuilds the mount list.
    void OnQueryMyMountInfo(pk::GS2U_QueryMyMountInfoResult*);
    // Updates or adds one mount.
    void OnMountInfoUpdate(pk::GS2U_MountInfoUpdate*);
    // The hero's mounts.
    const std::vector<PlayerMountData>& getMounts() const { return m_mounts; }

private:
    std::vector<PlayerMountData> m_mounts;
};
