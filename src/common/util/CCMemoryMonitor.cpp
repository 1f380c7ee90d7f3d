#include "common/util/CCMemoryMonitor.h"

namespace {

constexpr double kEmergencyAvailable = 25.0;
constexpr double kCommonAvailable = 30.0;
constexpr double kCommonUsed = 90.0;

}  // namespace

CCMemoryMonitor* CCMemoryMonitor::sharedMemoryMonitor()
{
    static CCMemoryMonitor* monitor = new CCMemoryMonitor();
    return monitor;
}

bool CCMemoryMonitor::isMemoryLackEmergence() const { return availableMemory() < kEmergencyAvailable; }

bool CCMemoryMonitor::isMemoryLackCommon() const
{
    return availableMemory() < kCommonAvailable && usedMemory() > kCommonUsed;
}
