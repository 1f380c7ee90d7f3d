// The updaters' process-wide record of device facts, read all over the game.
#pragma once

#include <string>

class updateGlobal {
public:
    // Created on first use, kept until exit.
    static updateGlobal* getInstance();

    // Stores the SD-card root path.
    void set_sdCardPath_android(std::string path);
    std::string get_sdCardPath_android() const;

    int m_platformId = 0;        // distribution-channel id reported by the Java part
    std::string m_macAddress;    // device MAC address, empty when unknown
    std::string m_channelSuffix; // suffix after "quorvel" of the per-channel SD-card folder
    std::string m_sdCardPath;    // SD-card root directory, empty until set
};
