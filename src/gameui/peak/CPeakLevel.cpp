#include "gameui/peak/CPeakLevel.h"

CPeakLevel* CPeakLevel::instance()
{
    static CPeakLevel object;
    return &object;
}

void CPeakLevel::update(float)
{
    // TODO: filled in with the peak-level screen.
}

void CPeakLevel::unInit()
{
    // TODO: filled in with the peak-level screen.
}
