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
};
