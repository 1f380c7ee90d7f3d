// The NPC dialogue window.
#pragma once

class CNPCMissionUI {
public:
    // The one CNPCMissionUI, created on first use.
    static CNPCMissionUI* Instance();

    // Advances the window by the frame time.
    void update(float);
    // Drops the window.
    void UnLoad();
};
