#pragma once
// The JNI back end of the bridge: static calls through a stored JavaVM.

#include "platform/bridge/Signature.h"

namespace bridge::detail {

// Keeps the VM's class loader of the calling thread (when it is a Java thread)
// so that classes of the app resolve from threads attached later.
void jniVmStored(JavaVM* vm);

// Calls cls.method(sig) with arguments already converted to the signature's
// kinds. The result is converted to the return kind. False when the class or
// method is missing, the thread cannot be attached or the method threw.
bool jniCall(JavaVM* vm, const char* cls, const char* method, const char* sig, const Signature& s,
             const std::vector<Arg>& args, Value& result);

// The calling thread's environment, attaching the thread when needed.
JNIEnv* jniEnv(JavaVM* vm);
// The same, attaching a thread that is not attached yet as a daemon thread
// under the name.
JNIEnv* jniDaemonEnv(JavaVM* vm, const char* name);

}  // namespace bridge::detail
