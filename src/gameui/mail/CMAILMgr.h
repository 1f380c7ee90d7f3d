// The mail model.
#pragma once

class CMAILMgr {
public:
    // The one CMAILMgr, created on first use.
    static CMAILMgr* Instance();

    // Drops the mails of this stay in the world.
    void Uninitialize();
};
