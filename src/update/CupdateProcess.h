// The resource updater: version files, patch downloads and their checks.
#pragma once

#include <string>

class CupdateProcess {
public:
    CupdateProcess(std::string, std::string, std::string);
    ~CupdateProcess();
    CupdateProcess(const CupdateProcess&) = delete;
    CupdateProcess& operator=(const CupdateProcess&) = delete;

    // Copies of the installed resource and application versions.
    std::string get_local_res_version() const;
    std::string get_local_app_version() const;
    // Makes the next update check run the base-resource update.
    void update_next_base_res();

private:
    std::string m_localResVersion;
    std::string m_localAppVersion;
    bool m_updateNextBaseRes = false;
};
