// The results of the Pelmo SDK that the Java part brings back.
#pragma once

#include <string>

class PeLmoSDK_android {
public:
    // The two friend lists (JSON texts).
    static void setFriendJson(const std::string& friends, const std::string& appFriends);
    static void setLeaderboardJson(const std::string& json);
    // The SDK's login succeeded (JSON text).
    static void setOnLoginSuccess(const std::string& json);
    static void onInvitedResp(const std::string& text, int result);
    static void onSendMsgResp(const std::string& text, int result, int extra);
    static void onLogoutResp();
};

// Posts a level story to the social platform at some levels (nothing at others).
void on_level_changed(int level);
