// The updaters' process-wide record of device facts, read all over the game.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

class updateGlobal {
public:
    // Created on first use, kept until exit.
    static updateGlobal* getInstance();

    // Stores the SD-card root path.
    void set_sdCardPath_android(std::string path);
    std::string get_sdCardPath_android() const;

    // The device IMEI from the Java part (getIMEI of C2Java); empty, with an
    // error line in the log, when the method is missing.
    std::string getimei() const;

    // The chosen game server's name: written by the server list on the main
    // thread, read by the Java part's getter and the customer-service page.
    void setServerName(const std::string& name);
    std::string getServerName() const;

    int m_platformId = 0;        // distribution-channel id reported by the Java part
    std::string m_macAddress;    // device MAC address, empty when unknown
    std::string m_channelSuffix; // suffix after "quorvel" of the per-channel SD-card folder
    std::string m_sdCardPath;    // SD-card root directory, empty until set
    // Repair mode, set by the Java part on its own thread and read by the update thread.
    std::atomic<bool> m_repair{false};

private:
    mutable std::mutex m_serverNameMutex;
    std::string m_serverName;
};
