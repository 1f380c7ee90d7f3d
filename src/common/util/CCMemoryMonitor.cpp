/*
 * Judges memory shortage from the last reported figures, in megabytes.
 */
#include "common/util/CCMemoryMonitor.h"

#include "engine/LazyInstance.h"

namespace {

constexpr double kEmergencyAvailable = 25.0;
constexpr double kCommonAvailable = 30.0;
constexpr double kCommonUsed = 90.0;

}  // namespace

CCMemoryMonitor* CCMemoryMonitor::sharedMemoryMonitor() { return eng::leakedInstance<CCMemoryMonitor>(); }

bool CCMemoryMonitor::isMemoryLackEmergence() const { return availableMemory() < kEmergencyAvailable; }

// The two tests are independent: 28 free with 95 used is only common, 20 free with 50 used only
// emergent.
bool CCMemoryMonitor::isMemoryLackCommon() const
{
    return availableMemory() < kCommonAvailable && usedMemory() > kCommonUsed;
}
