// The updaters' process-wide record of device facts and update flags (SD-card
// root, platform id, MAC address, chosen server, status line, repair and
// restart flags, channel suffix) with the Java calls the updaters need.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "common/util/Log.h"
#include "common/util/tthread.h"
#include "engine/LazyInstance.h"

// The resource updater's progress lock: guards what its worker thread, the
// Java part's copy reports and the update screen share, the status line
// below included. Plain, not recursive; nobody waits or downloads under it.
tthread::mutex& updateProgressLock();

// The maker's channel id of a platform id (1 "206005", 2 "206001",
// 3 "206004 " with a blank, 4 "206007", 5 "206008", 6 "206009"); empty for
// any other id.
std::string channelIdOfPlatform(int platformId);

// The log file's device record as well (Log::setDevice).
class updateGlobal : public LogDevice {
public:
    // Created on first use, kept until exit.
    static updateGlobal* getInstance();

    // Stores the SD-card root and hands it to the engine's file utilities.
    void set_sdCardPath_android(std::string path);
    std::string get_sdCardPath_android() const override;
    bool isScardExist_android() const;
    // Resources come from the package (true) or from the SD card below
    // "quorvel<suffix>/<the root scene's resource folder>".
    void set_is_read_from_app(bool fromApp);

    // Java calls; each does nothing (false, empty) when the method is missing.
    void callSetupAPK(std::string apkPath);
    bool isEnableWifi();
    void openWiFiSettingActivity();
    // The device IMEI (getIMEI of C2Java); empty, with an error line in the
    // log, when the method is missing.
    std::string getimei() const;

    // The chosen game server's name: written by the server list on the main
    // thread, read by the Java part's getter and the customer-service page.
    void setServerName(const std::string& name);
    std::string getServerName() const;

    // The status line under the progress lock.
    void setStatusText(const std::string& text);
    // The status line to the text of a text-table id.
    void setStatusTextId(int textId);
    std::string getStatusText() const;

    // What the log file learns at its opening.
    void setLogPlatformId(int platformId) override { m_platformId = platformId; }
    void setLogChannelSuffix(const std::string& suffix) override { m_channelSuffix = suffix; }

    std::string m_statusText;   // guarded by updateProgressLock()
    int m_usedSdcardSpace = 0;  // free SD-card space in MiB as the Java part reports it
    int m_platformId = 0;       // distribution-channel id reported by the Java part
    std::string m_macAddress;   // device MAC address, empty when unknown
    std::atomic<bool> m_spaceQueried{false};
    // Repair mode: set by the Java part on its own thread and by the stored
    // "repair" setting, read by the update worker.
    std::atomic<bool> m_repairMode{false};
    std::atomic<bool> m_resourcesReplaced{false};
    std::string m_channelSuffix;  // suffix after "quorvel" of the per-channel SD-card folder
    std::string m_sdCardPath;     // SD-card root directory, empty until set
    std::atomic<bool> m_readFromApp{true};

private:
    updateGlobal();
    friend class eng::LazyInstance<updateGlobal>;

    mutable std::mutex m_serverNameMutex;
    std::string m_serverName;
};
