// TODO: interim host table only (no JNI back end); the platform layer's own
// bridge replaces this file when it lands.
#include "platform/bridge/JavaBridge.h"

#include <map>
#include <mutex>
#include <tuple>

namespace bridge {
namespace {
using Key = std::tuple<std::string, std::string, std::string>;
std::mutex gLock;
std::map<Key, Handler>& table()
{
    static std::map<Key, Handler> t;
    return t;
}
JavaVM* gVM = nullptr;

bool call(const char* cls, const char* method, const char* sig, const std::vector<Arg>& args, Value& result)
{
    if (!cls || !method || !sig)
        return false;
    Handler h;
    {
        std::lock_guard<std::mutex> g(gLock);
        auto it = table().find(Key(cls, method, sig));
        if (it == table().end())
            return false;
        h = it->second;
    }
    result = h ? h(args) : Value();
    return true;
}

template <class T>
bool callTyped(const char* cls, const char* method, const char* sig, T& out, const std::vector<Arg>& args)
{
    Value v;
    if (!call(cls, method, sig, args, v))
        return false;
    if (const T* p = std::get_if<T>(&v))
        out = *p;
    return true;
}
} // namespace

bool callStaticVoid(const char* cls, const char* method, const char* sig, const std::vector<Arg>& args)
{
    Value v;
    return call(cls, method, sig, args, v);
}
bool callStaticInt(const char* c, const char* m, const char* s, int& out, const std::vector<Arg>& a) { return callTyped(c, m, s, out, a); }
bool callStaticBool(const char* c, const char* m, const char* s, bool& out, const std::vector<Arg>& a) { return callTyped(c, m, s, out, a); }
bool callStaticLong(const char* c, const char* m, const char* s, long long& out, const std::vector<Arg>& a) { return callTyped(c, m, s, out, a); }
bool callStaticFloat(const char* c, const char* m, const char* s, float& out, const std::vector<Arg>& a) { return callTyped(c, m, s, out, a); }
bool callStaticString(const char* c, const char* m, const char* s, std::string& out, const std::vector<Arg>& a) { return callTyped(c, m, s, out, a); }

void setJavaVM(JavaVM* vm) { gVM = vm; }
JavaVM* javaVM() { return gVM; }

void registerHandler(const char* cls, const char* method, const char* sig, Handler h)
{
    std::lock_guard<std::mutex> g(gLock);
    table()[Key(cls, method, sig)] = std::move(h);
}

void clearHandlers()
{
    std::lock_guard<std::mutex> g(gLock);
    table().clear();
}
} // namespace bridge
