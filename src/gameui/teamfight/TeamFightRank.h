// The team-fight ranking.
#pragma once

class TeamFightRank {
public:
    // The one TeamFightRank, created on first use.
    static TeamFightRank* getInstance();

    // Drops the window.
    void destroy();
};
