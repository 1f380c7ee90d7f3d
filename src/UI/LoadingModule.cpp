#include "UI/LoadingModule.h"

bool LoadingModule::IsInLoading() const
{
    // TODO: filled in with the UI toolkit: the loading screen's state.
    return false;
}

void LoadingModule::UnInitialize()
{
    // TODO: filled in with the UI toolkit: close the loading screen.
}

void LoadingModule::ExitLoading()
{
    // TODO: filled in with the UI toolkit: unload the loading picture.
}
