// The clock and battery gauge of the experience-bar window: the time of day
// and a fill that shrinks with the battery level, refreshed every 10 seconds.
#pragma once

#include <atomic>

class UI;

class MFTimeAndBattery {
public:
    static constexpr float kRefreshSeconds = 10.f;

    // The one MFTimeAndBattery, created on first use.
    static MFTimeAndBattery* ShareInstance();

    // Builds the gauge in "Main_Exp.ui" and zeroes the stored report.
    void Init();
    // Forgets the elements (they belong to the window).
    void UnInit();
    // Per frame: every 10 seconds the gauge and the clock are redrawn.
    void UpdateUI(float dt);
    void UpdateBattery(float level, bool charging);

    // The battery figures the Java part reports; stored on the main thread.
    void setBattery(int level, int charging)
    {
        m_batteryLevel.store(level);
        m_charging.store(charging);
    }
    int getBatteryLevel() const { return m_batteryLevel.load(); }
    int getCharging() const { return m_charging.load(); }

    UI* getClock() const { return m_clock; }
    UI* getFill() const { return m_fill; }
    UI* getLight() const { return m_light; }

private:
    std::atomic<int> m_batteryLevel{0};
    std::atomic<int> m_charging{0};
    UI* m_clock = nullptr;
    UI* m_fill = nullptr;
    UI* m_light = nullptr;
    const char* m_fillPicture = nullptr;  // the picture m_fill shows
    float m_waited = 0.f;
};

bool MFTimeUIUpdateFunc(UI* ui, float dt);
