#pragma once
// Calls of static Java methods by class path, method name and JNI signature.
//
// Two back ends answer a call:
//  - JNI, once a JavaVM is stored (JNI_OnLoad does that): the calling thread
//    is attached when needed and detached again when it ends;
//  - an in-process table of handlers, used while no VM is stored (the desktop
//    host and the tests fill it).
//
// Arguments are converted by the signature's parameter kinds: integral values
// are cut to the Java width ('S' keeps the low 16 bits, 'B' the low 8), 'Z'
// takes a bool or a number (non-zero is true), 'F'/'D' take a float or an
// integer, 'Ljava/lang/String;' takes a string. No other parameter kinds cross.
// Native strings are UTF-8; they cross as modified UTF-8 (NewStringUTF /
// GetStringUTFChars), with characters outside the BMP as surrogate pairs.
//
// Every call returns false when the class or method cannot be found, when no
// back end answers, when the Java method throws, or when the arguments or the
// requested result do not fit the signature; `out` is left untouched then.
// A null String result reads as an empty text.

#include <jni.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace bridge {

using Arg = std::variant<int, bool, long long, float, std::string>;

// callStaticVoid accepts a method of any return kind and drops its value.
bool callStaticVoid(const char* cls, const char* method, const char* sig, const std::vector<Arg>& args = {});
bool callStaticInt(const char* cls, const char* method, const char* sig, int& out, const std::vector<Arg>& args = {});
bool callStaticBool(const char* cls, const char* method, const char* sig, bool& out, const std::vector<Arg>& args = {});
bool callStaticLong(const char* cls, const char* method, const char* sig, long long& out,
                    const std::vector<Arg>& args = {});
bool callStaticFloat(const char* cls, const char* method, const char* sig, float& out,
                     const std::vector<Arg>& args = {});
bool callStaticString(const char* cls, const char* method, const char* sig, std::string& out,
                      const std::vector<Arg>& args = {});

// JNI back end on once a VM is stored (JNI_OnLoad); nullptr switches it off.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// Host back end: an in-process table, used when no VM is stored. A handler
// receives the arguments already converted by the signature (int for the
// integral kinds up to 'I', long long for 'J', bool for 'Z', float for 'F' and
// 'D', std::string for String) and returns the value of the return kind
// (monostate for 'V'; monostate for a String reads as a null String).
using Value = std::variant<std::monostate, int, bool, long long, float, std::string>;
using Handler = std::function<Value(const std::vector<Arg>&)>;
void registerHandler(const char* cls, const char* method, const char* sig, Handler h);
void clearHandlers();

// Helpers for the exported native functions.
// The JNI environment of the calling thread (attached if needed), or nullptr
// when no VM is stored.
JNIEnv* currentEnv();
// Attaches the calling thread to the stored VM as a daemon thread (one the
// VM does not wait for when it shuts down) under the given name, unless it
// is attached already; later calls from the thread use that attachment,
// which ends with the thread. False when no VM is stored or the attach fails.
bool attachCurrentThreadAsDaemon(const char* name);
// A Java String's text as UTF-8; empty for a null reference.
std::string fromJString(JNIEnv* env, jstring s);
// A new local Java String for UTF-8 text (nullptr only when the VM is out of memory).
jstring toJString(JNIEnv* env, const std::string& text);

}  // namespace bridge
