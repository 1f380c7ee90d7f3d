// The process-wide item manager: the hero's client items by id.
#pragma once

class ClientItem;

class ItemMgr {
public:
    // The one ItemMgr, created on first use.
    static ItemMgr* instance();

    // Drops every client item of this stay in the world.
    void Uninitialize();
    // The client item kept under the id, or null.
    ClientItem* findClientItem(int);
};
