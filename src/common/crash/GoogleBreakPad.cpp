/*
 * Hands the device text and the dump folder, both fetched from static Java methods, to the
 * crash-dump writer. Every step needs the one before it to succeed, so after a failed Java call
 * CrashDump::setUp is not reached.
 */
#include "common/crash/GoogleBreakPad.h"

#include <string>

#include "common/crash/CrashDump.h"
#include "platform/bridge/JavaBridge.h"

namespace {

constexpr const char* kC2Java2 = "com/velqomart/quorvel/C2Java2";
constexpr const char* kString = "()Ljava/lang/String;";

}  // namespace

bool initGoogleBreakPad()
{
    std::string device;
    if (!bridge::callStaticString(kC2Java2, "getPlatDump", kString, device))
        return false;
    if (!bridge::callStaticVoid(kC2Java2, "createdumpFile", "()V"))
        return false;
    std::string folder;
    if (!bridge::callStaticString(kC2Java2, "getDumpPatch", kString, folder))
        return false;
    return CrashDump::setUp(folder.c_str(), device.c_str());
}

void setCrashDumpWorldName(const char* name) { CrashDump::setWorldName(name); }
