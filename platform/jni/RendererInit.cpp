// Native entry points of the application core that the app's Java part calls.

#include <jni.h>

#include "common/AppDelegate.h"
#include "common/GameScene.h"
#include "platform/bridge/JavaBridge.h"

extern "C" {

// The renderer's surface was created: at start, and again after every loss of the GL context.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_QuorvelRenderer_nativeInit(JNIEnv* env, jobject, jint w, jint h,
                                                                             jstring sdcard)
{
    rendererInit(w, h, bridge::fromJString(env, sdcard));
}

// The channel's SDK logged out or switched account: the next frame runs the re-login step.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_ChangeState(JNIEnv*, jclass, jint state)
{
    GameScene::mChangeState = state;
}

// The distribution-channel id of this build; kept for the root scene when it does not run yet.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setPlatform(JNIEnv*, jclass, jint platformId)
{
    GameScene::setPlatformIDFromJava(platformId);
}

} // extern "C"
