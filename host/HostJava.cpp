#include "host/HostJava.h"

#include "platform/bridge/JavaBridge.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace host {

namespace {

constexpr const char* kActivity = "com/velqomart/quorvel/Quorvel";
constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";
constexpr const char* kC2Java2 = "com/velqomart/quorvel/C2Java2";
constexpr const char* kString = "()Ljava/lang/String;";

bridge::Value none() { return bridge::Value(); }

} // namespace

HostJava::HostJava(HostJavaSettings settings) : settings_(std::move(settings)) {}

HostJava::~HostJava() { bridge::clearHandlers(); }

void HostJava::install() {
    bridge::registerHandler(kActivity, "getPlatformID", "()I",
                            [this](const auto&) { return bridge::Value(settings_.platformId); });
    bridge::registerHandler(kC2Java, "getMacAddress", kString,
                            [this](const auto&) { return bridge::Value(settings_.macAddress); });
    bridge::registerHandler(kC2Java, "exitGame", "()V", [this](const auto&) {
        std::fprintf(stderr, "host: the game asked to exit\n");
        exit_.store(true);
        return none();
    });
    // Channel SDK hooks of the main loop; the desktop has no channel SDK.
    bridge::registerHandler(kC2Java, "CloseFloatWindow", "()V", [](const auto&) { return none(); });
    bridge::registerHandler(kC2Java, "changeCount", "()V", [](const auto&) { return none(); });

    bridge::registerHandler(kC2Java2, "getPlatDump", kString,
                            [this](const auto&) { return bridge::Value(settings_.deviceText); });
    bridge::registerHandler(kC2Java2, "createdumpFile", "()V", [this](const auto&) {
        std::error_code ec;
        std::filesystem::create_directories(settings_.dumpFolder, ec);
        if (ec)
            std::fprintf(stderr, "host: cannot create the dump folder %s: %s\n", settings_.dumpFolder.c_str(),
                         ec.message().c_str());
        return none();
    });
    bridge::registerHandler(kC2Java2, "getDumpPatch", kString,
                            [this](const auto&) { return bridge::Value(settings_.dumpFolder); });
}

} // namespace host
