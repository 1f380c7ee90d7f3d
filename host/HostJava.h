#pragma once
// The desktop host's answers to the game's static Java calls, filled into the
// bridge's handler table from the host's settings.

#include <atomic>
#include <string>
#include <thread>

namespace host {

struct HostJavaSettings {
    int platformId = 0;
    std::string macAddress;
    std::string dumpFolder;  // crash dumps go here
    std::string deviceText;  // last part of the dump file name
    std::string sdcard;      // the SD-card root
    std::string resources;   // the resource root: the package's files
    // The channel SDK's login: the account and its password (empty: the SDK never answers).
    std::string account;
    std::string password;
};

class HostJava {
public:
    explicit HostJava(HostJavaSettings settings);
    ~HostJava();
    HostJava(const HostJava&) = delete;
    HostJava& operator=(const HostJava&) = delete;

    // Registers the handlers (replacing any in the table).
    void install();

    // As the activity does, now and then: the device's free memory and the
    // process's used memory, in megabytes, to the game's memory monitor.
    // Until the first report the game counts memory as critically short and
    // defers every texture it need not load.
    void reportMemory();

    // The game asked the Java part to exit (exitGame).
    bool exitRequested() const { return exit_.load(); }
    // The game asked for a restart (restartGame).
    bool restartRequested() const { return restart_.load(); }

private:
    // The Java part's copy of the packaged resources into the product's
    // folder on the SD card, on a thread of its own; reports 100 % when done
    // (or its failure).
    void copyPackagedResources();

    HostJavaSettings settings_;
    std::atomic<bool> exit_{false};
    std::atomic<bool> restart_{false};
    std::thread copier_;
};

}  // namespace host
