// The desktop host's Java stand-in: it reports the memory figures as the
// activity does, so the game does not count memory as short for ever.
#include <gtest/gtest.h>

#include "common/util/CCMemoryMonitor.h"
#include "host/HostJava.h"

namespace {

TEST(HostJava, InstallReportsTheMemoryFigures)
{
    CCMemoryMonitor* monitor = CCMemoryMonitor::sharedMemoryMonitor();
    monitor->setAvailableMemory(0);
    monitor->setUsedMemory(0);
    ASSERT_TRUE(monitor->isMemoryLackEmergence()) << "no report yet: memory counts as short";
    {
        host::HostJava java(host::HostJavaSettings{});
        java.install();
        EXPECT_GT(monitor->availableMemory(), 0.0);
        EXPECT_GT(monitor->usedMemory(), 0.0) << "this process's resident memory";
        // A test machine has far more than the emergency figure free.
        EXPECT_FALSE(monitor->isMemoryLackEmergence());

        // Later reports follow the figures.
        monitor->setAvailableMemory(0);
        java.reportMemory();
        EXPECT_FALSE(monitor->isMemoryLackEmergence());
    }
    monitor->setAvailableMemory(0);
}

}  // namespace
