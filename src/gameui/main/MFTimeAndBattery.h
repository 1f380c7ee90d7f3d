// The clock and battery display.
#pragma once

#include <atomic>

class MFTimeAndBattery {
public:
    // The one MFTimeAndBattery, created on first use.
    static MFTimeAndBattery* ShareInstance();

    // Drops the display.
    void UnInit();

    // The battery figures the Java part reports (any thread).
    void setBattery(int level, int charging)
    {
        m_batteryLevel.store(level);
        m_charging.store(charging);
    }
    int getBatteryLevel() const { return m_batteryLevel.load(); }
    int getCharging() const { return m_charging.load(); }

private:
    std::atomic<int> m_batteryLevel{0};
    std::atomic<int> m_charging{0};
};
