#include "BaseModule/Scenario/ScenarioModule.h"

void ScenarioModule::Initialize()
{
    // TODO: filled in with the cut scenes.
}

void ScenarioModule::Update(float)
{
    // TODO: filled in with the cut scenes.
}

void ScenarioModule::UnInitialize()
{
    // TODO: filled in with the cut scenes.
}
