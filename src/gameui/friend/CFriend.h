// The friend lists.
#pragma once

#include <string>

class CFriend {
public:
    // Asks the server to put a player on a list (1 friends, 3 black list).
    void AddFriend(long long id, std::string name, int type);
    // The one CFriend, created on first use.
    static CFriend* Instance();

    // Drops the lists of this stay in the world.
    void unInit();
};
