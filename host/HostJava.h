#pragma once
// The desktop host's answers to the game's static Java calls, filled into the
// bridge's handler table from the host's settings.

#include <atomic>
#include <string>

namespace host {

struct HostJavaSettings {
    int platformId = 0;
    std::string macAddress;
    std::string dumpFolder;     // crash dumps go here
    std::string deviceText;     // last part of the dump file name
};

class HostJava {
public:
    explicit HostJava(HostJavaSettings settings);
    ~HostJava();
    HostJava(const HostJava&) = delete;
    HostJava& operator=(const HostJava&) = delete;

    // Registers the handlers (replacing any in the table).
    void install();

    // The game asked the Java part to exit (exitGame).
    bool exitRequested() const { return exit_.load(); }

private:
    HostJavaSettings settings_;
    std::atomic<bool> exit_{false};
};

} // namespace host
