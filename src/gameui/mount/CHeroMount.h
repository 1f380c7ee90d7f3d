// The hero's mounts.
#pragma once

namespace pk {
struct GS2U_MountInfoUpdate;
struct GS2U_QueryMyMountInfoResult;
}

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
};
