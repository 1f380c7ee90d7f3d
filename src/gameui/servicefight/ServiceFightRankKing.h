// The window of the cross-server king ranking.
#pragma once

class ServiceFightRankKing {
public:
    // The one ServiceFightRankKing, created on first use.
    static ServiceFightRankKing* instance();

    // Opens or closes the window.
    void show(bool open);
};
