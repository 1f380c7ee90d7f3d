// The NPC shop.
#pragma once

class NpcStore {
public:
    // The one NpcStore, created on first use.
    static NpcStore* instance();

    // Drops the shop window.
    void release();
    // Asks the server for the goods of that NPC store; the store shows them
    // when the answer comes.
    void updateUI(int storeId);
};
