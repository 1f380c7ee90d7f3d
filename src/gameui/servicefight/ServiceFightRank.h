// The window of the cross-server ranking.
#pragma once

class ServiceFightRank {
public:
    // The one ServiceFightRank, created on first use.
    static ServiceFightRank* instance();

    // Opens or closes the window.
    void show(bool open);
};
