#pragma once
// A JNI environment for the desktop host, which has no VM: it carries the
// String functions the native entry points use to read their arguments
// (NewStringUTF, GetStringUTFChars, lengths, local references, exception
// checks). Any other JNI function stops the program with a message.

#include <jni.h>

namespace host {

// The process-wide host environment.
JNIEnv* hostJniEnv();

// Number of host Strings not yet deleted (local references still held).
int hostJniLiveStrings();

}  // namespace host
