// The device's memory figures as the Java part reports them, whether memory
// is short, and the flag of the engine's memory warning.
//
// The Java part sets the figures on its own thread; the readers run on the
// main thread. Each figure is atomic on its own (a reader may see one new
// and one old figure). Until the Java part reports, both are 0, so memory
// counts as critically short.
#pragma once

#include <atomic>

#include "engine/LazyInstance.h"

class CCMemoryMonitor {
public:
    // The one CCMemoryMonitor, created on first use and never freed.
    static CCMemoryMonitor* sharedMemoryMonitor();

    // Megabytes the app uses / the device has free (any thread).
    void setUsedMemory(double megabytes) { m_usedMemory.store(megabytes); }
    void setAvailableMemory(double megabytes) { m_availableMemory.store(megabytes); }
    double usedMemory() const { return m_usedMemory.load(); }
    double availableMemory() const { return m_availableMemory.load(); }

    // Available memory below 25 MB.
    bool isMemoryLackEmergence() const;
    // Available memory below 30 MB while the app uses more than 90 MB.
    bool isMemoryLackCommon() const;

    void receivedMemoryWarning() { m_memoryWarning.store(true); }
    bool isReceivedMemoryWarning() const { return m_memoryWarning.load(); }
    void cleanMemoryWarning() { m_memoryWarning.store(false); }
    // At exit: the warning is forgotten.
    void uninitilize() { cleanMemoryWarning(); }

private:
    CCMemoryMonitor() = default;
    friend class eng::LazyInstance<CCMemoryMonitor>;

    std::atomic<double> m_usedMemory{0.0};
    std::atomic<double> m_availableMemory{0.0};
    std::atomic<bool> m_memoryWarning{false};
};
