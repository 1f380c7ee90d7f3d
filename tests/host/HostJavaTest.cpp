// The desktop host's Java stand-in: it reports the memory figures as the
// activity does, so the game does not count memory as short for ever, and the
// battery of the machine's power supplies to the HUD's gauge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/util/CCMemoryMonitor.h"
#include "gameui/main/MFTimeAndBattery.h"
#include "host/HostJava.h"
#include "platform/bridge/MainThreadQueue.h"
#include "support/TestFiles.h"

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

// Power supplies as the kernel lists them: a folder each, a line per file.
TEST(HostJava, TheBatteryReportIsTheFirstBatteryOfThePowerSupplies)
{
    struct Supply {
        std::string name, type, capacity, status;
    };
    struct Case {
        const char* what;
        std::vector<Supply> supplies;
        int level;
        bool charging;
    };
    const Case cases[] = {
        {"no power supply: on the mains, full", {}, 100, false},
        {"the mains only", {{"AC", "Mains", "", ""}}, 100, false},
        {"a battery discharging", {{"AC", "Mains", "", ""}, {"BAT0", "Battery", "37", "Discharging"}}, 37, false},
        {"a battery charging", {{"BAT0", "Battery", "64", "Charging"}}, 64, true},
        {"a full battery on the mains", {{"BAT0", "Battery", "100", "Full"}}, 100, true},
        {"the first battery by name", {{"BAT1", "Battery", "80", "Charging"}, {"BAT0", "Battery", "5", ""}}, 5, false},
        {"a battery without its level is passed over",
         {{"BAT0", "Battery", "", "Charging"}, {"BAT1", "Battery", "42", "Discharging"}},
         42,
         false},
        {"a level past 100 reads 100", {{"BAT0", "Battery", "104", "Full"}}, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string root = testsupport::freshDir("supplies");
        for (const Supply& s : c.supplies) {
            const std::string dir = root + "/" + s.name;
            testsupport::writeFile(dir + "/type", s.type + "\n");
            if (!s.capacity.empty())
                testsupport::writeFile(dir + "/capacity", s.capacity + "\n");
            if (!s.status.empty())
                testsupport::writeFile(dir + "/status", s.status + "\n");
        }
        const host::BatteryState battery = host::readBattery(root);
        EXPECT_EQ(c.level, battery.level);
        EXPECT_EQ(c.charging, battery.charging);

        // The report reaches the gauge's stored values on the main thread, as the export posts it.
        host::HostJavaSettings settings;
        settings.powerSupplies = root;
        host::HostJava java(settings);
        MFTimeAndBattery::ShareInstance()->setBattery(-1, -1);
        java.reportBattery();
        bridge::runMainThreadTasks();
        EXPECT_EQ(c.level, MFTimeAndBattery::ShareInstance()->getBatteryLevel());
        EXPECT_EQ(c.charging ? 1 : 0, MFTimeAndBattery::ShareInstance()->getCharging());
    }
    MFTimeAndBattery::ShareInstance()->setBattery(0, 0);
}

}  // namespace
