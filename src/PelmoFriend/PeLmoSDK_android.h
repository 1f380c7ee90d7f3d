// The platform kit's requests as calls of the Java part's static methods
// (class C2Java), and the results the Java part brings back.
#pragma once

#include <string>

#include "common/util/Singleton.h"

class PeLmoSDK_android {
public:
    static constexpr const char* kJavaClass = "com/velqomart/quorvel/C2Java";

    // Created on first use; made ready whenever it is not.
    static PeLmoSDK_android* getInstance();
    void init() { m_ready = true; }
    bool isReady() const { return m_ready; }

    // Each does nothing when the Java method is missing.
    void getFriendsList();
    void inviteOutAppFriend(const std::string& userId);
    void logout();
    void unregister();
    void sendMsg(const std::string& userId, const std::string& text);
    // Only the story goes to Java; the user id is not passed.
    void postStory(const std::string& userId, const std::string& text);

    // The Java part's answers.
    void setFriend(const std::string& installed, const std::string& notInstalled);
    void setLeaderboardInfo(const std::string& text) { m_leaderboard = text; }
    const std::string& leaderboard() const { return m_leaderboard; }

private:
    friend class Singleton<PeLmoSDK_android>;
    PeLmoSDK_android() = default;
    std::string m_leaderboard;
    bool m_ready = false;
};

// Posts a level story to the platform at levels 20, 30, ... 70.
void on_level_changed(int level);
