// The memory monitor.
#pragma once

class CCMemoryMonitor {
public:
    // The one CCMemoryMonitor, created on first use.
    static CCMemoryMonitor* instance();

    // Records a memory warning from the engine.
    void receivedMemoryWarning();
    // Clears the warning state.
    void cleanMemoryWarning();
    // Shuts the monitor down.
    void uninitilize();

    // True while the free-memory figure last reported is below 25 (also before
    // the first report).
    bool isMemoryLackEmergence() const { return m_freeMemory < kEmergenceFreeMemory; }
    // The figures the Java part reports, stored unchanged.
    void setFreeMemory(int value) { m_freeMemory = value; }
    void setUsedMemory(int value) { m_usedMemory = value; }
    int getFreeMemory() const { return m_freeMemory; }
    int getUsedMemory() const { return m_usedMemory; }

private:
    static constexpr int kEmergenceFreeMemory = 25;
    int m_freeMemory = 0;
    int m_usedMemory = 0;
};
