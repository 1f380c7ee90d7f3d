// The load hook the VM calls from System.loadLibrary.

#include "platform/bridge/JavaBridge.h"
#include "platform/jni/NativeExports.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    bridge::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
