/*
 * Funnels the typed calls into one path: callAs asks call for a result kind, and call parses the
 * signature, checks that kind and converts the arguments before choosing a back end. The stored VM
 * pointer alone makes that choice, anew for each call. The result travels as a Value and reaches
 * the caller's variable only after success. The pointer is atomic and the handler table has its
 * own mutex, so both can be used from several threads.
 */
#include "platform/bridge/JavaBridge.h"

#include "platform/bridge/JniBackend.h"
#include "platform/bridge/ModifiedUtf8.h"
#include "platform/bridge/Signature.h"

#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <tuple>

namespace bridge {

using detail::Want;

namespace {

// Null means that calls go to the handler table.
std::atomic<JavaVM*> g_vm{nullptr};

using Key = std::tuple<std::string, std::string, std::string>;
std::mutex g_handlersMutex;
// The signature is part of the key, so overloads of one method have separate handlers, and a call
// must spell it exactly as it was registered.
std::map<Key, Handler> g_handlers;

// A missing handler returns false without a log line, while a handler that throws or returns an
// unfit value is logged.
bool hostCall(const char* cls, const char* method, const char* sig, const detail::Signature& s,
              const std::vector<Arg>& args, Value& result)
{
    Handler h;
    {
        std::lock_guard<std::mutex> lock(g_handlersMutex);
        auto it = g_handlers.find(Key(cls, method, sig));
        if (it == g_handlers.end())
            return false;
        h = it->second;  // called unlocked: a handler may register others
    }
    Value v;
    // No exception from a handler reaches the caller; it becomes a false return, as with a Java
    // method that throws.
    try {
        v = h(args);
    } catch (const std::exception& e) {
        detail::logLine("%s.%s%s threw: %s", cls, method, sig, e.what());
        return false;
    } catch (...) {
        detail::logLine("%s.%s%s threw", cls, method, sig);
        return false;
    }
    std::string error;
    // The handler's value is checked against the signature's return kind, so a handler cannot pass
    // a wrong type on to callAs.
    if (!detail::convertResult(s.ret, v, result, error)) {
        detail::logLine("%s.%s%s: %s", cls, method, sig, error.c_str());
        return false;
    }
    return true;
}

// Checks the call against the signature, then hands it to the back end in use.
bool call(const char* cls, const char* method, const char* sig, Want want, const std::vector<Arg>& args, Value& result)
{
    if (!cls || !method || !sig)
        return false;
    auto s = detail::parseSignature(sig);
    if (!s) {
        detail::logLine("%s.%s: unsupported signature \"%s\"", cls, method, sig);
        return false;
    }
    // Checked before the back end is reached, so a call that asks for the wrong kind has no side
    // effects.
    if (!detail::wantFits(want, s->ret)) {
        detail::logLine("%s.%s%s: the result asked for does not match the return kind", cls, method, sig);
        return false;
    }
    std::vector<Arg> converted;
    std::string error;
    if (!detail::convertArgs(*s, args, converted, error)) {
        detail::logLine("%s.%s%s: %s", cls, method, sig, error.c_str());
        return false;
    }
    // The pointer is loaded once and then passed on, so a change by another thread cannot turn it
    // null between the test and the use.
    if (JavaVM* vm = g_vm.load())
        return detail::jniCall(vm, cls, method, sig, *s, converted, result);
    return hostCall(cls, method, sig, *s, converted, result);
}

// T must be the Value alternative that belongs to want, for example int with Want::Int; std::get
// throws on any other.
template <typename T>
bool callAs(const char* cls, const char* method, const char* sig, Want want, T& out, const std::vector<Arg>& args)
{
    Value r;
    if (!call(cls, method, sig, want, args, r))
        return false;
    out = std::get<T>(r);
    return true;
}

}  // namespace

bool callStaticVoid(const char* cls, const char* method, const char* sig, const std::vector<Arg>& args)
{
    Value r;
    // Want::Any accepts each return kind, and the result is dropped with r.
    return call(cls, method, sig, Want::Any, args, r);
}

bool callStaticInt(const char* cls, const char* method, const char* sig, int& out, const std::vector<Arg>& args)
{
    return callAs(cls, method, sig, Want::Int, out, args);
}

bool callStaticBool(const char* cls, const char* method, const char* sig, bool& out, const std::vector<Arg>& args)
{
    return callAs(cls, method, sig, Want::Bool, out, args);
}

bool callStaticLong(const char* cls, const char* method, const char* sig, long long& out, const std::vector<Arg>& args)
{
    return callAs(cls, method, sig, Want::Long, out, args);
}

bool callStaticFloat(const char* cls, const char* method, const char* sig, float& out, const std::vector<Arg>& args)
{
    return callAs(cls, method, sig, Want::Float, out, args);
}

bool callStaticString(const char* cls, const char* method, const char* sig, std::string& out,
                      const std::vector<Arg>& args)
{
    return callAs(cls, method, sig, Want::String, out, args);
}

void setJavaVM(JavaVM* vm)
{
    // Storing null leaves the handlers registered, so the next call is answered from the table
    // again.
    g_vm.store(vm);
    if (vm)
        detail::jniVmStored(vm);
}

JavaVM* javaVM() { return g_vm.load(); }

void registerHandler(const char* cls, const char* method, const char* sig, Handler h)
{
    if (!cls || !method || !sig)
        return;
    std::lock_guard<std::mutex> lock(g_handlersMutex);
    // Registering the same key again replaces its handler, and an empty function removes it.
    if (h)
        g_handlers[Key(cls, method, sig)] = std::move(h);
    else
        g_handlers.erase(Key(cls, method, sig));
}

void clearHandlers()
{
    std::lock_guard<std::mutex> lock(g_handlersMutex);
    g_handlers.clear();
}

JNIEnv* currentEnv()
{
    JavaVM* vm = g_vm.load();
    return vm ? detail::jniEnv(vm) : nullptr;
}

bool attachCurrentThreadAsDaemon(const char* name)
{
    JavaVM* vm = g_vm.load();
    return vm && detail::jniDaemonEnv(vm, name);
}

std::string fromJString(JNIEnv* env, jstring s)
{
    if (!env || !s)
        return std::string();
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        // A failed GetStringUTFChars leaves a Java exception pending, which would disturb the JNI
        // calls that follow.
        env->ExceptionClear();
        return std::string();
    }
    // The text is copied out first, because chars is valid only until the release.
    std::string text = detail::fromModifiedUtf8(chars);
    env->ReleaseStringUTFChars(s, chars);
    return text;
}

jstring toJString(JNIEnv* env, const std::string& text)
{
    if (!env)
        return nullptr;
    // Modified UTF-8 writes U+0000 as the two bytes C0 80, so a zero character inside the text
    // does not end the C string early.
    return env->NewStringUTF(detail::toModifiedUtf8(text).c_str());
}

}  // namespace bridge
