/*
 * Passes voice recording and playback to static methods of one Java class and turns the recorder's
 * status into a verdict on whether a clip may be sent. checkRecording asks for the status itself
 * through recordError, so the recording has to be ended first. A bridge call that fails is logged,
 * and the result functions then fall back to -1. The window helpers at the end share the log
 * through assert_msg and return null for what they cannot find.
 */
#include "gameui/friend/VoiceBridge.h"

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "gameui/chat/CChat.h"
#include "platform/bridge/JavaBridge.h"

namespace {

constexpr const char* kClass = "com/velqomart/quorvel/C2Java2";
constexpr const char* kUnit = "gameui/FriendAudioTalkUI";

// The caller passes its own __LINE__, so the log tells which bridge call failed.
void callFailed(int line) { Log::GetInstance()->error_out("%s %d: jni call fail", kUnit, line); }

}  // namespace

void startRecord(const std::string& path)
{
    if (!bridge::callStaticVoid(kClass, "startRecord", "(Ljava/lang/String;)V", {path}))
        callFailed(__LINE__);
}

int endRecord()
{
    int value = -1;
    if (!bridge::callStaticInt(kClass, "endRecord", "()I", value)) {
        callFailed(__LINE__);
        return -1;
    }
    return value;
}

int recordError()
{
    int value = -1;
    if (!bridge::callStaticInt(kClass, "getRecordStatus", "()I", value)) {
        callFailed(__LINE__);
        return -1;
    }
    return value;
}

RecordCheck checkRecording(int seconds)
{
    // The status is judged before the length. Status 2 on a 5-second clip gives failed, status 0
    // on a 1-second clip gives tooShort with the same tip, and status 0 at exactly 2 seconds gives
    // ok.
    const int status = recordError();
    if (status != 0) {
        if (status == 1)
            game::showTextTip(1744);
        else if (status == 2)
            game::showTextTip(1743);
        return RecordCheck::failed;
    }
    if (seconds < 2) {
        game::showTextTip(1743);
        return RecordCheck::tooShort;
    }
    return RecordCheck::ok;
}

void cancelAudio()
{
    if (!bridge::callStaticVoid(kClass, "cancelAudio", "()V"))
        callFailed(__LINE__);
}

void playRecord(const std::string& path)
{
    if (!bridge::callStaticVoid(kClass, "playRecord", "(Ljava/lang/String;)V", {path})) {
        callFailed(__LINE__);
        return;
    }
    // Reached only when the Java call went through, so a failed call leaves the indicator alone.
    CChat::instance()->showVoiceIndicator(true, false);
}

void assert_msg(const char* message) { Log::GetInstance()->error_out("%s", message ? message : ""); }

UI* loadUI(const char* name)
{
    UI* root = UIManager::Instance()->loadUI(name, true, 0);
    if (!root)
        assert_msg((std::string("the window ") + name + " does not load").c_str());
    return root;
}

UI* findUI(UI* root, const char* name, int tag)
{
    UI* found = uiparts::part(root, name);
    if (!found) {
        assert_msg(
            (std::string("the window ") + (root ? root->getName() : std::string("(none)")) + " has no element " + name)
                .c_str());
        return nullptr;
    }
    found->setTag(tag);
    return found;
}
