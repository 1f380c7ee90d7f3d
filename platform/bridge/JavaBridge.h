// Calls of static Java methods.
// TODO: interim copy for compiling against the bridge; the platform layer's
// own header replaces this file when it lands.
#pragma once

#include <functional>
#include <jni.h>
#include <string>
#include <variant>
#include <vector>

namespace bridge {
using Arg = std::variant<int, bool, long long, float, std::string>;
// Each returns false when the class or method cannot be found (or no back end answers);
// out is left untouched then. Arguments are converted by the JNI signature.
bool callStaticVoid  (const char* cls, const char* method, const char* sig, const std::vector<Arg>& args = {});
bool callStaticInt   (const char* cls, const char* method, const char* sig, int& out,         const std::vector<Arg>& args = {});
bool callStaticBool  (const char* cls, const char* method, const char* sig, bool& out,        const std::vector<Arg>& args = {});
bool callStaticLong  (const char* cls, const char* method, const char* sig, long long& out,   const std::vector<Arg>& args = {});
bool callStaticFloat (const char* cls, const char* method, const char* sig, float& out,       const std::vector<Arg>& args = {});
bool callStaticString(const char* cls, const char* method, const char* sig, std::string& out, const std::vector<Arg>& args = {});
void setJavaVM(JavaVM* vm);   // JNI back end on once a VM is stored (JNI_OnLoad)
JavaVM* javaVM();
// Host back end: an in-process table, used when no VM is stored.
using Value = std::variant<std::monostate, int, bool, long long, float, std::string>;
using Handler = std::function<Value(const std::vector<Arg>&)>;
void registerHandler(const char* cls, const char* method, const char* sig, Handler h);
void clearHandlers();
}
