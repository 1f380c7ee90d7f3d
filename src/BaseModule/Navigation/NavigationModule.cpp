#include "BaseModule/Navigation/NavigationModule.h"

NavigationModule::NavigationModule() = default;
NavigationModule::~NavigationModule() = default;

void NavigationModule::Update(float)
{
    // TODO: filled in with the auto-navigation: advance the running task.
}

void NavigationModule::CancelNavigation()
{
    // TODO: filled in with the auto-navigation: end the running task, delete the queued ones.
}

void NavigationModule::UnInitialize()
{
    // TODO: filled in with the auto-navigation: drop the tasks.
}
