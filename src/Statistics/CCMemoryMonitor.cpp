#include "Statistics/CCMemoryMonitor.h"

CCMemoryMonitor* CCMemoryMonitor::instance()
{
    static CCMemoryMonitor object;
    return &object;
}

void CCMemoryMonitor::receivedMemoryWarning()
{
    // TODO: filled in with the memory monitor.
}

void CCMemoryMonitor::cleanMemoryWarning()
{
    // TODO: filled in with the memory monitor.
}

void CCMemoryMonitor::uninitilize()
{
    // TODO: filled in with the memory monitor.
}
