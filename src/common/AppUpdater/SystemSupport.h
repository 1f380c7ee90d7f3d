// The application updater's one way to the device: folders, SD card and
// free space, Wi-Fi, addresses and identifiers, files out of the
// application package and the installation of a downloaded package.
#pragma once

#include <cstdint>
#include <string>

namespace UpdateTool {

class SystemSupport {
public:
    // The one platform support (Android's), made on first use.
    static SystemSupport* instance();
    // Drops the platform support: the next instance() reads the device's
    // folders again (a new SD card path or channel).
    static void reset();

    virtual bool wifiEnabled() = 0;
    virtual bool hasSDCard() = 0;
    // Free bytes on the SD card.
    virtual int64_t getSDCardFreeSpace() = 0;
    virtual std::string getDocumentsDir() = 0;
    virtual std::string getTempDir() = 0;
    virtual std::string getAppDir() = 0;
    // The application package file.
    virtual std::string getBundleFilePath() = 0;
    virtual std::string getResDir() = 0;
    virtual std::string getIp() = 0;
    virtual std::string getMachineGUID() = 0;
    virtual std::string getPlatformGUID() = 0;
    virtual bool copyFile(const char* source, const char* destination, bool overwrite) = 0;
    virtual bool installApp(const std::string& packagePath) = 0;

protected:
    SystemSupport() = default;
    ~SystemSupport() = default;
};

}  // namespace UpdateTool
