#pragma once
// The desktop host's answers to the game's static Java calls, filled into the
// bridge's handler table from the host's settings.

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace host {

// What the Pelmo platform's kit (platform 1651) answers: the own account it
// reports after its login, and the two friend lists, each as the kit's Java
// part hands them to the game (flat records, a list as a JSON array of them).
struct PelmoKitAnswers {
    std::string self;
    std::string installed;     // the friends who play the game
    std::string notInstalled;  // the friends who do not
};

// Reads the kit's answers from lines "self RECORD", "installed RECORDS" and
// "not-installed RECORDS" (blank lines and "#" lines skipped; a list left out
// is empty). False, with the reason in error, for another line, a repeated
// one, or no self line.
bool parsePelmoKit(const std::string& text, PelmoKitAnswers& out, std::string& error);

// The device's battery as the activity reports it: the level in percent and
// whether it charges (plugged in and charging or full).
struct BatteryState {
    int level = 100;
    bool charging = false;
};

// The first power supply of type "Battery" under the folder (the kernel's
// /sys/class/power_supply): its "capacity" and "status". Without one, a
// machine on the mains: full, not charging.
BatteryState readBattery(const std::string& supplies);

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
    // Where the power supplies are read for the battery reports.
    std::string powerSupplies = "/sys/class/power_supply";
};

class HostJava {
public:
    explicit HostJava(HostJavaSettings settings);
    ~HostJava();
    HostJava(const HostJava&) = delete;
    HostJava& operator=(const HostJava&) = delete;

    // The Pelmo kit's answers, before install (without them its calls stay unanswered).
    void setPelmoKit(PelmoKitAnswers answers) { pelmoKit_ = std::move(answers); }

    // Registers the handlers (replacing any in the table).
    void install();

    // As the activity does, now and then: the device's free memory and the
    // process's used memory, in megabytes, to the game's memory monitor.
    // Until the first report the game counts memory as critically short and
    // defers every texture it need not load.
    void reportMemory();
    // As the activity's battery receiver does, now and then: the battery's level
    // and charging state to the HUD's gauge (Java2C2.updateBattery).
    void reportBattery();

    // The game asked the Java part to exit (exitGame).
    bool exitRequested() const { return exit_.load(); }
    // The game asked for a restart (restartGame).
    bool restartRequested() const { return restart_.load(); }

private:
    // The Java part's copy of the packaged resources into the product's
    // folder on the SD card, on a thread of its own; reports 100 % when done
    // (or its failure).
    void copyPackagedResources();
    // The Pelmo kit's calls, answered from its settings.
    void installPelmoKit();

    HostJavaSettings settings_;
    std::optional<PelmoKitAnswers> pelmoKit_;
    std::atomic<bool> exit_{false};
    std::atomic<bool> restart_{false};
    std::thread copier_;
};

}  // namespace host
