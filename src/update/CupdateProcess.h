// The resource updater: version files, patch downloads and their checks.
#pragma once

#include <atomic>
#include <string>

// Results of a resource update.
enum tag_UPDATE_RESULT {
    UPDATE_RESULT_NONE = 0,
    UPDATE_RESULT_FAILED = 4,   // the Java part's asset installation failed
};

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

    // The install percentage that the update screen shows.
    void setInsatllPercentage(int percentage) { m_installPercentage = percentage; }
    int getInsatllPercentage() const { return m_installPercentage; }
    void setUpdateResult(tag_UPDATE_RESULT result) { m_updateResult = result; }
    tag_UPDATE_RESULT getUpdateResult() const { return m_updateResult; }
    // The Java part's failure tag of its asset installation.
    void setFailTag(int tag) { m_failTag = tag; }
    int getFailTag() const { return m_failTag; }

private:
    std::string m_localResVersion;
    std::string m_localAppVersion;
    bool m_updateNextBaseRes = false;
    std::atomic<int> m_installPercentage{0};
    std::atomic<tag_UPDATE_RESULT> m_updateResult{UPDATE_RESULT_NONE};
    std::atomic<int> m_failTag{0};
};
