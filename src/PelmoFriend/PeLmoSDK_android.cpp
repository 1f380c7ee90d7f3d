/*
 * Forwards the platform calls to static Java methods through the bridge, and passes friend lists
 * on to CPeLmoSDK. It also posts a story when the player reaches certain levels. The signature
 * string in each bridge call must match the Java method and the number of strings passed.
 */
#include "PelmoFriend/PeLmoSDK_android.h"

#include "PelmoFriend/CPeLmoSDK.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "platform/bridge/JavaBridge.h"

PeLmoSDK_android* PeLmoSDK_android::getInstance()
{
    return initOnce(Singleton<PeLmoSDK_android>::instance(), &PeLmoSDK_android::isReady);
}

void PeLmoSDK_android::getFriendsList() { bridge::callStaticVoid(kJavaClass, "getFriendsList", "()V"); }

void PeLmoSDK_android::inviteOutAppFriend(const std::string& userId)
{
    bridge::callStaticVoid(kJavaClass, "sendInviteMsg", "(Ljava/lang/String;)V", {userId});
}

void PeLmoSDK_android::logout() { bridge::callStaticVoid(kJavaClass, "logout", "()V"); }

// Does the same as a logout; no separate Java method is called.
void PeLmoSDK_android::unregister() { logout(); }

void PeLmoSDK_android::sendMsg(const std::string& userId, const std::string& text)
{
    bridge::callStaticVoid(kJavaClass, "sendMsg", "(Ljava/lang/String;Ljava/lang/String;)V", {userId, text});
}

// The user id is ignored, as the Java method takes the text alone.
void PeLmoSDK_android::postStory(const std::string&, const std::string& text)
{
    bridge::callStaticVoid(kJavaClass, "postStory", "(Ljava/lang/String;)V", {text});
}

void PeLmoSDK_android::setFriend(const std::string& installed, const std::string& notInstalled)
{
    CPeLmoSDK::instance()->onGetFriends(installed, notInstalled);
}

void on_level_changed(int level)
{
    // Levels 20, 30, 40, 50, 60 and 70 pass; 25 fails the remainder test, 10 and 80 the range.
    if (level < 20 || level > 70 || level % 10 != 0)
        return;
    char story[512];
    checkedFormatTo(story, sizeof story, CText::Instance()->GetText(1642).c_str(), level);
    CPeLmoSDK::instance()->postStory(*CPeLmoSDK::instance()->getSelfInfo(), story);
}
