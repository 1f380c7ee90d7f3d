#include "platform/bridge/JniBackend.h"

#include <mutex>
#include <string>

namespace bridge::detail {

namespace {

// Detaches, when the thread ends, a thread that the bridge attached.
struct AttachGuard {
    JavaVM* vm = nullptr;
    ~AttachGuard()
    {
        if (vm)
            vm->DetachCurrentThread();
    }
};
thread_local AttachGuard t_attached;

// Global reference to the class loader that was current when the VM was stored,
// with its loadClass method: FindClass on a thread attached from native code
// only sees the system class loader.
std::mutex g_loaderMutex;
jobject g_loader = nullptr;
jmethodID g_loadClass = nullptr;

bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

jobject contextClassLoader(JNIEnv* env)
{
    jclass threadClass = env->FindClass("java/lang/Thread");
    if (!threadClass)
        return nullptr;
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getLoader = env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    if (!current || !getLoader)
        return nullptr;
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    if (env->ExceptionCheck() || !thread)
        return nullptr;
    jobject loader = env->CallObjectMethod(thread, getLoader);
    if (env->ExceptionCheck())
        return nullptr;
    return loader;
}

jclass findClass(JNIEnv* env, const char* cls)
{
    if (jclass c = env->FindClass(cls))
        return c;
    env->ExceptionClear();
    jobject loader;
    jmethodID loadClass;
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        loader = g_loader;
        loadClass = g_loadClass;
    }
    if (!loader)
        return nullptr;
    std::string dotted(cls);
    for (char& ch : dotted)
        if (ch == '/')
            ch = '.';
    jstring name = env->NewStringUTF(dotted.c_str());
    if (!name) {
        env->ExceptionClear();
        return nullptr;
    }
    jobject c = env->CallObjectMethod(loader, loadClass, name);
    if (clearException(env))
        return nullptr;
    return static_cast<jclass>(c);
}

JNIEnv* attachedEnv(JavaVM* vm, const char* name, bool daemon)
{
    JNIEnv* env = nullptr;
    jint r = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (r == JNI_OK)
        return env;
    if (r != JNI_EDETACHED)
        return nullptr;
    JavaVMAttachArgs attachArgs{JNI_VERSION_1_4, const_cast<char*>(name), nullptr};
    void** out = reinterpret_cast<void**>(&env);
    if ((daemon ? vm->AttachCurrentThreadAsDaemon(out, &attachArgs) : vm->AttachCurrentThread(out, &attachArgs)) !=
        JNI_OK)
        return nullptr;
    t_attached.vm = vm;
    return env;
}

}  // namespace

JNIEnv* jniEnv(JavaVM* vm) { return attachedEnv(vm, "quorvel-native", false); }

JNIEnv* jniDaemonEnv(JavaVM* vm, const char* name) { return attachedEnv(vm, name ? name : "quorvel-native", true); }

void jniVmStored(JavaVM* vm)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK)
        return;
    if (env->PushLocalFrame(8) != 0) {
        env->ExceptionClear();
        return;
    }
    jobject loader = contextClassLoader(env);
    jclass loaderClass = loader ? env->FindClass("java/lang/ClassLoader") : nullptr;
    jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
    if (clearException(env) || !loadClass) {
        env->PopLocalFrame(nullptr);
        return;
    }
    jobject global = env->NewGlobalRef(loader);
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        if (g_loader)
            env->DeleteGlobalRef(g_loader);
        g_loader = global;
        g_loadClass = loadClass;
    }
    env->PopLocalFrame(nullptr);
}

bool jniCall(JavaVM* vm, const char* cls, const char* method, const char* sig, const Signature& s,
             const std::vector<Arg>& args, Value& result)
{
    JNIEnv* env = jniEnv(vm);
    if (!env) {
        logLine("%s.%s: cannot get a JNI environment for this thread", cls, method);
        return false;
    }
    if (env->ExceptionCheck()) {
        logLine("%s.%s: not called, a Java exception is pending", cls, method);
        return false;
    }
    // Every local reference made here goes with the frame, so threads that stay
    // attached do not pile them up.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != 0) {
        env->ExceptionClear();
        logLine("%s.%s: no room for local references", cls, method);
        return false;
    }
    jclass c = findClass(env, cls);
    jmethodID m = c ? env->GetStaticMethodID(c, method, sig) : nullptr;
    if (!m) {
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
        return false;
    }

    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        jvalue& v = values[i];
        const Arg& a = args[i];
        switch (s.params[i]) {
        case Kind::Boolean: v.z = std::get<bool>(a) ? JNI_TRUE : JNI_FALSE; break;
        case Kind::Byte: v.b = static_cast<jbyte>(std::get<int>(a)); break;
        case Kind::Char: v.c = static_cast<jchar>(std::get<int>(a)); break;
        case Kind::Short: v.s = static_cast<jshort>(std::get<int>(a)); break;
        case Kind::Int: v.i = std::get<int>(a); break;
        case Kind::Long: v.j = std::get<long long>(a); break;
        case Kind::Float: v.f = std::get<float>(a); break;
        case Kind::Double: v.d = std::get<float>(a); break;
        case Kind::String:
            v.l = toJString(env, std::get<std::string>(a));
            if (!v.l) {
                env->ExceptionClear();
                env->PopLocalFrame(nullptr);
                logLine("%s.%s: cannot make a Java string", cls, method);
                return false;
            }
            break;
        case Kind::Void: break;
        }
    }

    const jvalue* av = values.empty() ? nullptr : values.data();
    Value r;
    switch (s.ret) {
    case Kind::Void: env->CallStaticVoidMethodA(c, m, av); break;
    case Kind::Boolean: r = env->CallStaticBooleanMethodA(c, m, av) != JNI_FALSE; break;
    case Kind::Byte: r = static_cast<int>(env->CallStaticByteMethodA(c, m, av)); break;
    case Kind::Char: r = static_cast<int>(env->CallStaticCharMethodA(c, m, av)); break;
    case Kind::Short: r = static_cast<int>(env->CallStaticShortMethodA(c, m, av)); break;
    case Kind::Int: r = static_cast<int>(env->CallStaticIntMethodA(c, m, av)); break;
    case Kind::Long: r = static_cast<long long>(env->CallStaticLongMethodA(c, m, av)); break;
    case Kind::Float: r = static_cast<float>(env->CallStaticFloatMethodA(c, m, av)); break;
    case Kind::Double: r = static_cast<float>(env->CallStaticDoubleMethodA(c, m, av)); break;
    case Kind::String: {
        auto str = static_cast<jstring>(env->CallStaticObjectMethodA(c, m, av));
        if (!env->ExceptionCheck())
            r = fromJString(env, str);
        break;
    }
    }
    if (env->ExceptionCheck()) {
        logLine("%s.%s%s threw:", cls, method, sig);
        env->ExceptionDescribe();  // prints the trace and clears it
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
        return false;
    }
    env->PopLocalFrame(nullptr);
    result = std::move(r);
    return true;
}

}  // namespace bridge::detail
