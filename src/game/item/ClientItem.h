// An item as the client holds it, with the server's record of it.
#pragma once

// The server's record of an item.
struct ServerItem {
    // TODO: the remaining fields of the record come with the item model.
    int location = 0;  // the item page holding it; 3 is the one of mail attachments
};

class ClientItem {
public:
    ServerItem& getServerItem() { return m_serverItem; }
    const ServerItem& getServerItem() const { return m_serverItem; }

private:
    ServerItem m_serverItem;
};
