// The hero's mounts.
#pragma once

#include <vector>

namespace pk {
struct GS2U_MountInfoUpdate;
struct GS2U_QueryMyMountInfoResult;
}  // namespace pk

// One mount the hero owns.
struct HeroMountData {
    int mountId = 0;  // row of the mount table
    bool equipped = false;
    int fightingPower = 0;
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

    const std::vector<HeroMountData>& getMounts() const { return m_mounts; }
    // The first mount marked equipped, or null.
    const HeroMountData* getEquipMountData() const;
    // Asks the server to mount the equipped mount (nothing without a hero,
    // an equipped mount, or when already riding); a costume refuses it, with
    // tip 1705 when showTip.
    void MountUpRequest(bool showTip);
    // Asks the server to dismount (nothing without a hero or while not riding).
    void MountDownRequest();

private:
    std::vector<HeroMountData> m_mounts;
};
