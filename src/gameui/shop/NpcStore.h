// The NPC shop.
#pragma once

class NpcStore {
public:
    // The one NpcStore, created on first use.
    static NpcStore* instance();

    // Drops the shop window.
    void release();
};
