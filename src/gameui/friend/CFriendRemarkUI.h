// The friend remark window.
#pragma once

#include <string>

class CFriendRemarkUI {
public:
    // The one CFriendRemarkUI, created on first use and initialised then.
    static CFriendRemarkUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();
    // The player whose remark the editor changes: id, name and current remark.
    void SetFid(long long id) { m_fid = id; }
    void SetFriendName(const std::string& name) { m_friendName = name; }
    void SetReMarkName(const std::string& remark) { m_remark = remark; }
    long long getFid() const { return m_fid; }
    const std::string& getFriendName() const { return m_friendName; }
    const std::string& getReMarkName() const { return m_remark; }
    // Opens the editor on the stored remark.
    void Open();

private:
    bool m_bInit = false;
    long long m_fid = 0;
    std::string m_friendName;
    std::string m_remark;
};
