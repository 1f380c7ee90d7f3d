#include "common/GoogleBreakPad.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/bridge/JavaBridge.h"

namespace {

constexpr const char* kC2Java2 = "com/velqomart/quorvel/C2Java2";
constexpr const char* kString = "()Ljava/lang/String;";

std::mutex s_nameLock;
std::string s_startName;

} // namespace

void initGoogleBreakPad()
{
    std::string device;
    if (!bridge::callStaticString(kC2Java2, "getPlatDump", kString, device))
        return;
    if (!bridge::callStaticVoid(kC2Java2, "createdumpFile", "()V"))
        return;
    std::string folder;
    if (!bridge::callStaticString(kC2Java2, "getDumpPatch", kString, folder))
        return;

    const time_t now = std::time(nullptr);
    tm local {};
    localtime_r(&now, &local);
    char name[512];
    std::snprintf(name, sizeof name, "%d-%02d-%02d_%02d:%02d:%02d_%s_%s", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, kBuildTag, device.c_str());
    {
        std::lock_guard<std::mutex> lock(s_nameLock);
        s_startName = name;
    }
    // TODO: hand the folder and the start name to the minidump writer and
    // install its handler once the writer is in src/common.
    (void)folder;
}

void setCrashDumpWorldName(const char* name)
{
    // TODO: hand the name to the minidump writer once it is in src/common.
    (void)name;
}

std::string getCrashDumpStartName()
{
    std::lock_guard<std::mutex> lock(s_nameLock);
    return s_startName;
}
