// The hero's mounts.
#pragma once

#include <vector>

namespace pk {
struct GS2U_MountInfoUpdate;
struct GS2U_QueryMyMountInfoResult;
}

// One mount the hero owns.
struct PlayerMountData {
    // TODO: the other fields of the record come with the mounts.
    int mountId = 0;         // row of the mount table
    bool equipped = false;
    int fightPoint = 0;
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

    const std::vector<PlayerMountData>& getMounts() const { return m_mounts; }
    // The first mount marked equipped, or null.
    const PlayerMountData* getEquipMountData() const;
    // Asks the server to mount the equipped mount (nothing without a hero,
    // an equipped mount, or when already riding); a costume refuses it, with
    // tip 1705 when showTip.
    void MountUpRequest(bool showTip);

private:
    std::vector<PlayerMountData> m_mounts;
};
