#include "host/HostJava.h"

#include "platform/bridge/JavaBridge.h"

#include <sys/statvfs.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/util/Log.h"
#include "engine/ThreadSignalStack.h"
#include "platform/bridge/MainThreadQueue.h"
#include "platform/jni/NativeExports.h"
#include "platform/services/ChannelLogin.h"

namespace host {

namespace {

constexpr const char* kActivity = "com/velqomart/quorvel/Quorvel";
constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";
constexpr const char* kC2Java2 = "com/velqomart/quorvel/C2Java2";
constexpr const char* kString = "()Ljava/lang/String;";
constexpr const char* kThirdPartSdk = "com/velqomart/quorvel/ThirdPartSdk";

bridge::Value none() { return bridge::Value(); }

}  // namespace

HostJava::HostJava(HostJavaSettings settings) : settings_(std::move(settings)) {}

HostJava::~HostJava()
{
    bridge::clearHandlers();
    if (copier_.joinable())
        copier_.join();
}

void HostJava::copyPackagedResources()
{
    namespace fs = std::filesystem;
    // The resource folder that the packaged localVersion.xml names.
    std::string folder = "Release_Res";
    std::ifstream local((fs::path(settings_.resources) / "localVersion.xml").string());
    const std::string text((std::istreambuf_iterator<char>(local)), std::istreambuf_iterator<char>());
    const size_t open = text.find("<local_res_path>");
    const size_t close = text.find("</local_res_path>");
    if (open != std::string::npos && close != std::string::npos && close > open + 16)
        folder = text.substr(open + 16, close - open - 16);
    const fs::path target =
        fs::path(settings_.sdcard) / (std::string("quorvel") + logChannelSuffix(settings_.platformId)) / folder;
    std::error_code ec;
    fs::create_directories(target, ec);
    if (!ec)
        fs::copy(settings_.resources, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "host: copying the packaged resources failed: %s\n", ec.message().c_str());
        Java_com_velqomart_quorvel_Quorvel_setFailTag(nullptr, nullptr, 5);
        return;
    }
    std::fprintf(stderr, "host: packaged resources copied to %s\n", target.c_str());
    Java_com_velqomart_quorvel_Quorvel_setPercent(nullptr, nullptr, 100);
}

void HostJava::install()
{
    // As the activity does at start: the platform id goes to the game.
    Java_com_velqomart_quorvel_Quorvel_setPlatform(nullptr, nullptr, settings_.platformId);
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

    // The channel SDK's login screen: it answers at once with the account and
    // password, as "account,password", through the channel login export.
    bridge::registerHandler(kThirdPartSdk, "doSdkLogin", "()V", [this](const auto&) {
        if (settings_.account.empty())
            return none();
        std::fprintf(stderr, "host: the channel SDK logs in as %s\n", settings_.account.c_str());
        std::string text = settings_.account + "," + settings_.password;
        bridge::postToMainThread([text = std::move(text)] { ChannelLogin::startGame(text); });
        return none();
    });

    // The update screen's calls: no start-up cover, Wi-Fi on, the free space,
    // the device id, the copy of the packaged resources, a restart.
    bridge::registerHandler(kActivity, "clearCoverImage", "()V", [](const auto&) { return none(); });
    bridge::registerHandler(kActivity, "getConnectedType", "()I", [](const auto&) { return bridge::Value(1); });
    bridge::registerHandler(kC2Java, "getUsedSdcardSpace", "()I", [this](const auto&) {
        struct statvfs fs {};
        if (::statvfs(settings_.sdcard.c_str(), &fs) != 0)
            return bridge::Value(0);
        return bridge::Value(static_cast<int>((static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize) >> 20));
    });
    bridge::registerHandler(kC2Java, "getIMEI", kString, [this](const auto&) {
        return bridge::Value("desktop-" + std::to_string(settings_.platformId));
    });
    bridge::registerHandler(kActivity, "startCopyFiles", "()V", [this](const auto&) {
        if (!copier_.joinable())
            copier_ = std::thread([this] {
                eng::ThreadSignalStack signalStack;
                copyPackagedResources();
            });
        return none();
    });
    bridge::registerHandler(kC2Java, "restartGame", "()V", [this](const auto&) {
        std::fprintf(stderr, "host: the game asked to restart\n");
        restart_.store(true);
        return none();
    });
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

}  // namespace host
