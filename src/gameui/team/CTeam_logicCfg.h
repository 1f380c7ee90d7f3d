// The team's state and rules.
#pragma once

class CTeam_logicCfg {
public:
    // The one CTeam_logicCfg, created on first use.
    static CTeam_logicCfg* Instance();

    // Drops the team state of this stay in the world.
    void Uninitialize();
};
