// The NPC item shop.
#pragma once

class CNpcItemStore {
public:
    // The one CNpcItemStore, created on first use.
    static CNpcItemStore* instance();

    // Drops the shop window.
    void release();
};
