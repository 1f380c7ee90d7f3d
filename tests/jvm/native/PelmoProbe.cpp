// JNI natives of the test class PelmoProbe: the Pelmo bridge of the loaded
// libquorvel.so asked for friend lists under a real Java VM.

#include <jni.h>

#include <string>
#include <thread>

#include "PelmoFriend/CPeLmoSDK.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/bridge/MainThreadQueue.h"
#include "update/updateGlobal.h"

namespace {

// Taken in requestFriends just before the friend list is asked for; onFriends compares its own
// thread with it, so the answer text ends in "same-thread" or "other-thread".
std::thread::id g_askingThread;
// Emptied by each request and filled by onFriends, so an empty string from friendAnswer means that
// the callback has not run since the last request.
std::string g_answer;

void onFriends(const PelmoFriendList& installed, const PelmoFriendList& uninstalled)
{
    g_answer = "installed=" + std::to_string(installed.size()) + " uninstalled=" + std::to_string(uninstalled.size());
    // front() on an empty list is undefined, so the "first=" part is added only when there is an
    // installed friend; two empty lists give "installed=0 uninstalled=0" and the thread word.
    if (!installed.empty()) {
        const SPelmoFriendInfo* first = installed.front();
        g_answer += " first=" + first->user_id + " " + first->displayName() + " " + first->profile_image_url;
    }
    g_answer += std::this_thread::get_id() == g_askingThread ? " same-thread" : " other-thread";
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_PelmoProbe_requestFriends(JNIEnv*, jclass)
{
    updateGlobal::getInstance()->m_platformId = 1651;
    // The thread and the cleared answer are set before the call, so that a callback arriving
    // during it finds them ready and its text is not wiped afterwards.
    g_askingThread = std::this_thread::get_id();
    g_answer.clear();
    CPeLmoSDK::instance()->getFriendList(onFriends, false);
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_PelmoProbe_runMainTasks(JNIEnv*, jclass)
{
    return static_cast<jint>(bridge::runMainThreadTasks());
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_PelmoProbe_friendAnswer(JNIEnv* env, jclass)
{
    return bridge::toJString(env, g_answer);
}

}  // extern "C"
