#include "Statistics/CStatistics.h"

CStatistics* CStatistics::instance()
{
    static CStatistics object;
    return &object;
}

void CStatistics::init()
{
    // TODO: filled in with the statistics reporter.
}

void CStatistics::begin(int, int)
{
    // TODO: filled in with the statistics reporter.
}

void CStatistics::end(int, int)
{
    // TODO: filled in with the statistics reporter.
}

void CStatistics::setValue(int, int, const char*)
{
    // TODO: filled in with the statistics reporter.
}

void CStatistics::update()
{
    // TODO: filled in with the statistics reporter.
}
