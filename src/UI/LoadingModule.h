// The map-loading screen of the UI toolkit.
#pragma once

#include "common/Singleton.h"

class LoadingModule : public Singleton<LoadingModule, Tag_Singleton_Auto> {
public:
    // True while the map-loading screen is up.
    bool IsInLoading() const;
    void UnInitialize();

    // Closes the loading screen.
    void ExitLoading();
};
