// The platform kit's native facade: friend lists, the own account, messages,
// invitations, stories, logout and avatar pictures. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/util/Singleton.h"

// One platform user (a friend or the own account), filled from a flat record.
struct SPelmoFriendInfo {
    std::string supported_device;
    std::string friend_nickname;
    std::string hashed_talk_user_id;
    std::string user_id;
    std::string message_blocked;
    std::string nickname;
    std::string profile_image_url;

    // friend_nickname when set, else nickname.
    const std::string& displayName() const { return friend_nickname.empty() ? nickname : friend_nickname; }
};

using PelmoFriendList = std::vector<SPelmoFriendInfo*>;

namespace pelmo {

// The brace-delimited records of a friend text, in text order: each from a
// "{" to the first "}" after it (records do not nest).
std::vector<std::string> cutRecords(const std::string& text);
// One flat record as key to value: braces, double quotes, newlines, blanks and
// backslashes removed, the rest cut at every "," and each part's key at its
// first ":"; a part without ":" dropped; the first value of a repeated key stays.
std::map<std::string, std::string> readFlatRecord(const std::string& record);
// The seven fields from a record's keys (missing keys give empty texts).
void fillFriendInfo(SPelmoFriendInfo& info, const std::map<std::string, std::string>& keys);

}  // namespace pelmo

class CPeLmoSDK {
public:
    using FriendListCallback = void (*)(const PelmoFriendList& installed, const PelmoFriendList& uninstalled);
    using ImageCallback = void (*)(const char* url);

    // Seconds within which a cached friend list answers a request.
    static constexpr int64_t kFriendListCacheSeconds = 120;

    static CPeLmoSDK* instance();
    ~CPeLmoSDK();

    void getFriendList(FriendListCallback callback, bool useCache);
    void onGetFriends(const std::string& installedText, const std::string& notInstalledText);
    void onGetFriendList(const std::vector<std::string>& installed, const std::vector<std::string>& notInstalled);
    const PelmoFriendList& getInstalled() const { return m_installed; }
    const PelmoFriendList& GetUninstalled() const { return m_uninstalled; }
    SPelmoFriendInfo* getInsFriendByID(const std::string& userId) const;
    SPelmoFriendInfo* getSelfInfo() const { return m_self; }
    void reset();

    void onLoginSuccess(const std::string& selfText);
    void logout();
    void unregiste();
    void onLogout();
    void onLogout_Android();
    void update();
    int getLogoutState() const { return m_logoutState; }

    void sendMsg(const SPelmoFriendInfo& info, const std::string& text);
    void postStory(const SPelmoFriendInfo& info, const std::string& text);
    void inviteFriend(const SPelmoFriendInfo& info);
    void onSendMsgResp(const std::string& userId, int result, int kind);
    void onInvitedResp(const std::string& userId, int result);
    void requestImage(const char* url, ImageCallback callback);

    // The clock of the friend-list throttle (seconds since the epoch); tests step it.
    void setClock(int64_t (*clock)()) { m_clock = clock; }
    // Forgets the last request of the throttle (a new run).
    void resetThrottle();

private:
    friend class Singleton<CPeLmoSDK>;
    CPeLmoSDK();
    CPeLmoSDK(const CPeLmoSDK&) = delete;
    CPeLmoSDK& operator=(const CPeLmoSDK&) = delete;

    int m_logoutState = -1;
    FriendListCallback m_friendCallback = nullptr;
    ImageCallback m_imageCallback = nullptr;
    SPelmoFriendInfo* m_self;
    PelmoFriendList m_installed;
    PelmoFriendList m_uninstalled;
    std::map<std::string, SPelmoFriendInfo*> m_installedById;
    std::string m_lastRequestUser;
    int64_t m_lastRequestTime = 0;
    int64_t (*m_clock)() = nullptr;
};

// True on the Pelmo edition (platform id 1651).
bool isPelmoEdition();
// Hands a platform message or invitation result to the friend window.
void on_send_pelmo_msg_resp(const char* userId, int result, int kind);
