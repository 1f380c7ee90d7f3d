// The renderer's native initialisation: the one engine-named export whose
// body is the program's own.

#include "platform/jni/NativeExports.h"

#include "app/AppDelegate.h"
#include "platform/bridge/JavaBridge.h"

extern "C" {

// The renderer's surface was created: at start, and again after every loss of the GL context.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_QuorvelRenderer_nativeInit(JNIEnv* env, jobject, jint w, jint h,
                                                                             jstring sdcard)
{
    rendererInit(w, h, bridge::fromJString(env, sdcard));
}

}  // extern "C"
