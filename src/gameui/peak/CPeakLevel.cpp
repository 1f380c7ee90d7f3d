#include "gameui/peak/CPeakLevel.h"

#include "common/util/Singleton.h"

CPeakLevel* CPeakLevel::instance() { return &Singleton<CPeakLevel>::instance(); }

void CPeakLevel::update(float)
{
    // TODO: filled in with the peak-level screen.
}

void CPeakLevel::unInit()
{
    // TODO: filled in with the peak-level screen.
}

void CPeakLevel::Open()
{
    // TODO: filled in with the peak-level screen: open the window.
}
