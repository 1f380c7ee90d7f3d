// The friend lists.
#pragma once

class CFriend {
public:
    // The one CFriend, created on first use.
    static CFriend* Instance();

    // Drops the lists of this stay in the world.
    void unInit();
};
