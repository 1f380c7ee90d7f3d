#include "BaseModule/Guide/GuideModule.h"

void GuideModule::Initialize()
{
    // TODO: filled in with  triggers, guide items and finish conditions.:the tutorial guides.
}

void GuideModule::Update(float)
{
    // TODO: filled in with  triggers, guide items and finish conditions.:the tutorial guides.
}

void GuideModule::UnInitialize()
{
    // TODO: filled in with  triggers, guide items and finish conditions.:the tutorial guides.
}

bool GuideModule::IsInGuide() const
{
    // TODO: filled in with the tutorial guides: whether a guide runs.
    return false;
}

void GuideModule::HandleTriggerEvent(int, std::vector<int>&)
{
    // TODO: filled in with the guides: start the guide registered for the trigger and value.
}
