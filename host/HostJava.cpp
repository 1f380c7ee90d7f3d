/*
 * Plays the Java half of the app: it registers handlers for the Java methods the game calls and
 * reports back through the game's native exports. Several handlers give their answer by calling an
 * export before they return, while requests to exit or restart only set a flag for the host's
 * loop. Many handlers hold a pointer to the HostJava object, so its destructor removes them before
 * anything else. The packaged resources are copied on a thread of their own, which the destructor
 * waits for. The Pelmo kit's answers must be set before install, as its handlers are registered
 * only then.
 */
#include "host/HostJava.h"

#include "platform/bridge/JavaBridge.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/util/Log.h"
#include "engine/ThreadSignalStack.h"
#include "host/HostJniEnv.h"
#include "platform/bridge/MainThreadQueue.h"
#include "platform/jni/NativeExports.h"
#include "platform/services/ChannelLogin.h"

namespace host {

namespace {

// Class names use slashes and signatures the JNI form: kString takes nothing and returns a String,
// kOneText takes one String and returns nothing.
constexpr const char* kActivity = "com/velqomart/quorvel/Quorvel";
constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";
constexpr const char* kC2Java2 = "com/velqomart/quorvel/C2Java2";
constexpr const char* kString = "()Ljava/lang/String;";
constexpr const char* kThirdPartSdk = "com/velqomart/quorvel/ThirdPartSdk";
constexpr const char* kOneText = "(Ljava/lang/String;)V";

// What the handler of a Java method without a result returns.
bridge::Value none() { return bridge::Value(); }

// The value in kB of a "Name:   123 kB" line of a /proc file, in megabytes; -1 without one.
long procMegabytes(const char* file, const std::string& name)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The length is tested before the character after the name is read, and that character
        // must be the colon, so a longer name that starts the same way does not match.
        if (line.compare(0, name.size(), name) != 0 || line.size() <= name.size() || line[name.size()] != ':')
            continue;
        try {
            // The conversion skips the blanks and stops before the unit: "MemAvailable:  2048000
            // kB" gives 2048000 / 1024 = 2000.
            return std::stol(line.substr(name.size() + 1)) / 1024;
        } catch (const std::exception&) {
            // The name was found but no usable number follows it; this counts the same as a
            // missing line.
            return -1;
        }
    }
    return -1;
}

// The first line of a file, or "" when it cannot be read.
std::string firstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    // The line end is dropped, so callers can compare the result directly with a word. A failed
    // read leaves the text empty.
    std::getline(in, line);
    return line;
}

}  // namespace

// Picks the first supply, by sorted path, that is a battery with a readable level. Without one the
// result is a default BatteryState.
BatteryState readBattery(const std::string& supplies)
{
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    // With the error code a missing folder does not throw; the loop then has no entries and the
    // list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(supplies, ec))
        found.push_back(entry.path());
    // A folder's entries come in no set order; sorting gives the same choice each time, BAT0
    // before BAT1.
    std::sort(found.begin(), found.end());
    for (const std::filesystem::path& supply : found) {
        if (firstLine(supply / "type") != "Battery")
            continue;
        BatteryState battery;
        try {
            // An empty or missing file makes the conversion throw, which passes on to the next
            // supply. A level outside 0 to 100 is brought to the nearer end.
            battery.level = std::clamp(std::stoi(firstLine(supply / "capacity")), 0, 100);
        } catch (const std::exception&) {
            continue;  // no level to report: the next one
        }
        const std::string status = firstLine(supply / "status");
        // A full battery counts as charging; a status that cannot be read counts as not charging.
        battery.charging = status == "Charging" || status == "Full";
        return battery;
    }
    return BatteryState{};
}

HostJava::HostJava(HostJavaSettings settings) : settings_(std::move(settings)) {}

// The handlers go first, so no call can start the copy any more. The thread is joined next because
// it uses the settings, and because destroying a thread that is still joinable ends the program.
HostJava::~HostJava()
{
    bridge::clearHandlers();
    if (copier_.joinable())
        copier_.join();
}

namespace {

namespace fs = std::filesystem;

// Copies one regular file without following a link at either end.
bool copyFileNoLinks(const fs::path& from, const fs::path& to)
{
    // O_NOFOLLOW makes the open fail when the file itself is a link; links among the folders above
    // it are the callers' concern.
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = out >= 0;
    char block[65536];
    ssize_t n = 0;
    // A write that takes fewer bytes than were read counts as a failure and ends the loop; it is
    // not continued.
    while (ok && (n = ::read(in, block, sizeof block)) > 0)
        ok = ::write(out, block, static_cast<size_t>(n)) == n;
    // The loop also ends on a read error, which leaves n at -1; only 0 means the end of the file
    // was reached.
    ok = ok && n == 0;
    ::close(in);
    // Some write errors show only at the close, so its result counts. The close stands first in
    // the test so that it runs after a failure too.
    if (out >= 0)
        ok = ::close(out) == 0 && ok;
    return ok;
}

// Copies the tree below from into the folder to, following no link: a link
// among the packaged files is skipped, and so is every file or folder whose
// place in the copy holds a link, so nothing is read or written through one.
// False when a file or folder could not be written.
bool copyTreeNoLinks(const fs::path& from, const fs::path& to)
{
    bool ok = true;
    std::error_code ec;
    // A target that does not exist yet can leave an error in ec; the increment resets it, so only
    // a failure to step through the folder ends the walk.
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path source = it->path();
        const fs::path target = to / source.filename();
        // symlink_status describes the link itself; a plain status would describe what the link
        // points to, and the test below would miss it.
        const fs::file_status kind = it->symlink_status(ec);
        const fs::file_status place = fs::symlink_status(target, ec);
        if (fs::is_symlink(kind) || fs::is_symlink(place)) {
            std::fprintf(stderr, "host: the copy skips %s: a link\n", (fs::is_symlink(kind) ? source : target).c_str());
            continue;
        }
        if (fs::is_directory(kind)) {
            // A folder already there is used again. If one cannot be made, the tree below it is
            // left out, but its neighbours are still copied.
            if (!fs::is_directory(place) && !fs::create_directory(target, ec))
                ok = false;
            else
                ok = copyTreeNoLinks(source, target) && ok;
        } else if (fs::is_regular_file(kind)) {
            // The copy stands before ok in the test, so later files are still tried after one has
            // failed.
            ok = copyFileNoLinks(source, target) && ok;
        }
    }
    return ok && !ec;
}

// True when no folder from root down to path (below root) is a link.
bool noLinkBelow(const fs::path& root, const fs::path& path)
{
    // For root /sd and path /sd/a/b this looks at /sd/a and /sd/a/b, not at /sd itself. A part
    // that does not exist is no link and passes, so the check can run before the folders are made.
    fs::path at = root;
    for (const fs::path& part : path.lexically_relative(root)) {
        at /= part;
        if (fs::is_symlink(fs::symlink_status(at)))
            return false;
    }
    return true;
}

}  // namespace

// Runs on the copier thread and reports its outcome through one of two exports: setPercent with
// 100 when all went well, setFailTag otherwise.
void HostJava::copyPackagedResources()
{
    // The resource folder that the packaged localVersion.xml names.
    std::string folder = "Release_Res";
    // A missing file gives an empty text, neither tag is found and the default folder name stays.
    std::ifstream local((fs::path(settings_.resources) / "localVersion.xml").string());
    const std::string text((std::istreambuf_iterator<char>(local)), std::istreambuf_iterator<char>());
    const size_t open = text.find("<local_res_path>");
    const size_t close = text.find("</local_res_path>");
    // 16 is the length of the opening tag. With the tags at 10 and 30, the name starts at 26 and
    // has 30 - 10 - 16 = 4 characters. An empty element fails the last test and keeps the default.
    if (open != std::string::npos && close != std::string::npos && close > open + 16)
        folder = text.substr(open + 16, close - open - 16);
    const fs::path target =
        fs::path(settings_.sdcard) / (std::string("quorvel") + logChannelSuffix(settings_.platformId)) / folder;
    // Nothing is made or written through a link on the way to the folder.
    const bool linked = !noLinkBelow(settings_.sdcard, target);
    std::error_code ec;
    if (!linked)
        fs::create_directories(target, ec);
    // The conditions are tried in turn and the copy itself is the last of them, so it starts only
    // when no link is in the way and the folder exists.
    const char* failure = linked                                          ? "a link is on the way"
                          : ec                                            ? "the folder cannot be made"
                          : !copyTreeNoLinks(settings_.resources, target) ? "a file cannot be written"
                                                                          : nullptr;
    if (failure) {
        std::fprintf(stderr, "host: copying the packaged resources failed: %s\n", failure);
        Java_com_velqomart_quorvel_Quorvel_setFailTag(nullptr, nullptr, 5);
        return;
    }
    std::fprintf(stderr, "host: packaged resources copied to %s\n", target.c_str());
    Java_com_velqomart_quorvel_Quorvel_setPercent(nullptr, nullptr, 100);
}

// Needs pelmoKit_ to be set, because the friend list handler reads its answers without a test.
void HostJava::installPelmoKit()
{
    // Each answer comes back through the game's export, as from the kit's Java part.
    bridge::registerHandler(kC2Java, "getFriendsList", "()V", [this](const auto&) {
        std::fprintf(stderr, "host: the Pelmo kit answers the friend lists\n");
        JNIEnv* env = hostJniEnv();
        jstring installed = bridge::toJString(env, pelmoKit_->installed);
        jstring notInstalled = bridge::toJString(env, pelmoKit_->notInstalled);
        Java_com_velqomart_quorvel_Java2C_setFriendJson(env, nullptr, installed, notInstalled);
        // Both texts are only needed during the call; deleting the references keeps repeated
        // requests from piling them up.
        env->DeleteLocalRef(installed);
        env->DeleteLocalRef(notInstalled);
        return none();
    });
    // An invitation and a message are sent at once (result 0).
    bridge::registerHandler(kC2Java, "sendInviteMsg", kOneText, [](const auto& args) {
        // A call without arguments gives an empty name here instead of a read past the end of the
        // list.
        const std::string user = args.empty() ? std::string() : std::get<std::string>(args[0]);
        std::fprintf(stderr, "host: the Pelmo kit invites %s\n", user.c_str());
        JNIEnv* env = hostJniEnv();
        jstring id = bridge::toJString(env, user);
        Java_com_velqomart_quorvel_Java2C_onInvitedResp(env, nullptr, id, 0);
        env->DeleteLocalRef(id);
        return none();
    });
    bridge::registerHandler(kC2Java, "sendMsg", "(Ljava/lang/String;Ljava/lang/String;)V", [](const auto& args) {
        const std::string user = args.empty() ? std::string() : std::get<std::string>(args[0]);
        std::fprintf(stderr, "host: the Pelmo kit sends a message to %s\n", user.c_str());
        JNIEnv* env = hostJniEnv();
        jstring id = bridge::toJString(env, user);
        Java_com_velqomart_quorvel_Java2C_onSendMsgResp(env, nullptr, id, 0, 0);
        env->DeleteLocalRef(id);
        return none();
    });
    bridge::registerHandler(kC2Java, "postStory", kOneText, [](const auto& args) {
        // Only a line on standard error: nothing is posted, and no answer goes back to the game.
        std::fprintf(stderr, "host: the Pelmo kit posts the story %s\n",
                     args.empty() ? "" : std::get<std::string>(args[0]).c_str());
        return none();
    });
    bridge::registerHandler(kC2Java, "logout", "()V", [](const auto&) {
        std::fprintf(stderr, "host: the Pelmo kit logs out\n");
        Java_com_velqomart_quorvel_Java2C_onLogoutResp(hostJniEnv(), nullptr);
        return none();
    });
}

// Fills out only when the whole text is valid; on false it is left as it was and error says why,
// with the line number where one line is to blame.
bool parsePelmoKit(const std::string& text, PelmoKitAnswers& out, std::string& error)
{
    PelmoKitAnswers answers;
    bool seen[3] = {false, false, false};
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Text files with Windows line ends leave a carriage return here, which would otherwise
        // become part of the value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        // Blank lines and # lines are skipped but still counted, so the numbers in the messages
        // match the file.
        if (start == std::string::npos || line[start] == '#')
            continue;
        const size_t blank = line.find_first_of(" \t", start);
        const std::string key = line.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        const size_t valueStart = blank == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", blank);
        // The key ends at the first blank and the value is the rest of the line, inner blanks
        // included: "installed  a b" gives the value "a b". A key alone gives an empty value.
        const std::string value = valueStart == std::string::npos ? std::string() : line.substr(valueStart);
        const int which = key == "self" ? 0 : key == "installed" ? 1 : key == "not-installed" ? 2 : -1;
        if (which < 0) {
            error = "line " + std::to_string(number) + ": not 'self', 'installed' or 'not-installed': " + key;
            return false;
        }
        // Tracked by flags and not by looking for an empty value, since a key is allowed to have
        // one.
        if (seen[which]) {
            error = "line " + std::to_string(number) + ": a second '" + key + "' line";
            return false;
        }
        seen[which] = true;
        (which == 0 ? answers.self : which == 1 ? answers.installed : answers.notInstalled) = value;
    }
    // Only this line is required; without the other two their answers stay empty.
    if (!seen[0]) {
        error = "no 'self' line: the kit reports no account at its login";
        return false;
    }
    out = std::move(answers);
    return true;
}

// Sends both figures in megabytes. One that cannot be read is not sent, so a -1 does not reach the
// game.
void HostJava::reportMemory()
{
    const long available = procMegabytes("/proc/meminfo", "MemAvailable");
    const long used = procMegabytes("/proc/self/status", "VmRSS");
    if (available >= 0)
        Java_com_velqomart_quorvel_Quorvel_setFreeMemory(nullptr, nullptr, static_cast<jint>(available));
    if (used >= 0)
        Java_com_velqomart_quorvel_Quorvel_setUsedMemory(nullptr, nullptr, static_cast<jint>(used));
}

// The files are read afresh for each report. Without a battery the default BatteryState is sent,
// so the game gets a report either way.
void HostJava::reportBattery()
{
    const BatteryState battery = readBattery(settings_.powerSupplies);
    Java_com_velqomart_quorvel_Java2C2_updateBattery(nullptr, nullptr, battery.level, battery.charging ? 1 : 0);
}

void HostJava::install()
{
    // As the activity does at start: the platform id goes to the game.
    Java_com_velqomart_quorvel_Quorvel_setPlatform(nullptr, nullptr, settings_.platformId);
    reportMemory();
    reportBattery();
    bridge::registerHandler(kActivity, "getPlatformID", "()I",
                            [this](const auto&) { return bridge::Value(settings_.platformId); });
    bridge::registerHandler(kC2Java, "getMacAddress", kString,
                            [this](const auto&) { return bridge::Value(settings_.macAddress); });
    bridge::registerHandler(kC2Java, "exitGame", "()V", [this](const auto&) {
        std::fprintf(stderr, "host: the game asked to exit\n");
        // Only notes the request, because the game is still in the middle of its own call; the
        // host's loop ends the run after the frame.
        exit_.store(true);
        return none();
    });
    // Channel SDK hooks of the main loop; the desktop has no channel SDK.
    bridge::registerHandler(kC2Java, "CloseFloatWindow", "()V", [](const auto&) { return none(); });
    bridge::registerHandler(kC2Java, "changeCount", "()V", [](const auto&) { return none(); });
    bridge::registerHandler(kC2Java, "initKgToolBar", "()V", [](const auto&) { return none(); });
    bridge::registerHandler(kThirdPartSdk, "showLevelPromo", "(Ljava/lang/String;Ljava/lang/String;)V",
                            [](const auto&) { return none(); });
    bridge::registerHandler("com/velqomart/quorvel/ostrem/Quorvel_Ostrem", "setProtocolCheckFalse", "(I)V",
                            [](const auto&) { return none(); });

    // The channel SDK's login screen: it answers at once with the account and
    // password, as "account,password", through the channel login export.
    bridge::registerHandler(kThirdPartSdk, "doSdkLogin", "()V", [this](const auto&) {
        // Without an account the login call gets no answer at all, neither from the channel nor
        // from the Pelmo kit.
        if (settings_.account.empty())
            return none();
        std::fprintf(stderr, "host: the channel SDK logs in as %s\n", settings_.account.c_str());
        std::string text = settings_.account + "," + settings_.password;
        // The task gets the text by move and owns it, since it can run after this handler has
        // returned and its locals are gone.
        bridge::postToMainThread([text = std::move(text)] { ChannelLogin::startGame(text); });
        // The Pelmo kit then reports the platform account it logged in.
        if (pelmoKit_) {
            JNIEnv* env = hostJniEnv();
            jstring self = bridge::toJString(env, pelmoKit_->self);
            Java_com_velqomart_quorvel_Java2C_setOnLoginSuccess(env, nullptr, self);
            env->DeleteLocalRef(self);
        }
        return none();
    });
    if (pelmoKit_)
        installPelmoKit();

    // The update screen's calls: no start-up cover, Wi-Fi on, the free space,
    // the device id, the copy of the packaged resources, a restart.
    bridge::registerHandler(kActivity, "clearCoverImage", "()V", [](const auto&) { return none(); });
    bridge::registerHandler(kActivity, "getConnectedType", "()I", [](const auto&) { return bridge::Value(1); });
    bridge::registerHandler(kC2Java, "getUsedSdcardSpace", "()I", [this](const auto&) {
        // The answer is the space still free, whatever the method's name says: 524288 available
        // blocks of 4096 bytes are 2048 MB. The product is formed in 64 bits, as it can pass the
        // range of an int before the shift. A failed query answers 0.
        struct statvfs fs {};
        if (::statvfs(settings_.sdcard.c_str(), &fs) != 0)
            return bridge::Value(0);
        return bridge::Value(static_cast<int>((static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize) >> 20));
    });
    bridge::registerHandler(kC2Java, "getIMEI", kString, [this](const auto&) {
        return bridge::Value("desktop-" + std::to_string(settings_.platformId));
    });
    bridge::registerHandler(kActivity, "startCopyFiles", "()V", [this](const auto&) {
        // The thread stays joinable after it has finished, until the destructor joins it, so the
        // copy is made once at most and later calls do nothing.
        if (!copier_.joinable()) {
            // A thread of its own lets the handler return at once, so the game can go on with its
            // frames during the copy.
            copier_ = std::thread([this] {
                eng::ThreadSignalStack signalStack;
                copyPackagedResources();
            });
        }
        return none();
    });
    bridge::registerHandler(kC2Java, "restartGame", "()V", [this](const auto&) {
        std::fprintf(stderr, "host: the game asked to restart\n");
        // As with an exit, only a flag is set here; runHost stops its loop on it and turns it into
        // the restart exit code.
        restart_.store(true);
        return none();
    });
    bridge::registerHandler(kC2Java2, "getPlatDump", kString,
                            [this](const auto&) { return bridge::Value(settings_.deviceText); });
    bridge::registerHandler(kC2Java2, "createdumpFile", "()V", [this](const auto&) {
        std::error_code ec;
        std::filesystem::create_directories(settings_.dumpFolder, ec);
        // The failure is only printed; the game's method has no result that could carry it.
        if (ec)
            std::fprintf(stderr, "host: cannot create the dump folder %s: %s\n", settings_.dumpFolder.c_str(),
                         ec.message().c_str());
        return none();
    });
    bridge::registerHandler(kC2Java2, "getDumpPatch", kString,
                            [this](const auto&) { return bridge::Value(settings_.dumpFolder); });

    // Voice messages: the desktop has no microphone. A recording is a short
    // clip of silence written to the file the game names when it stops;
    // playing a file only says so.
    auto recording = std::make_shared<std::string>();
    // The handlers for start, end and cancel share one file name through the pointer each of them
    // holds, so the name lives on after install returns.
    bridge::registerHandler(kC2Java2, "startRecord", "(Ljava/lang/String;)V", [recording](const auto& args) {
        *recording = args.empty() ? std::string() : std::get<std::string>(args[0]);
        std::fprintf(stderr, "host: startRecord %s\n", recording->c_str());
        return none();
    });
    bridge::registerHandler(kC2Java2, "endRecord", "()I", [recording](const auto&) {
        // The name is empty when nothing was started or the recording was cancelled; then no file
        // is written, though the answer is still 0.
        if (!recording->empty()) {
            std::ofstream clip(*recording, std::ios::binary | std::ios::trunc);
            const std::string silence(800, '\0');
            // The clip is 806 bytes long: 6 characters of mark and 800 zero bytes. The stream
            // closes at the end of this block, so the file is written out before the game gets its
            // answer.
            clip << "QVCLIP" << silence;
        }
        std::fprintf(stderr, "host: endRecord %s\n", recording->c_str());
        // Forgotten so that a second end without a new start does not write the clip again.
        recording->clear();
        return bridge::Value(0);
    });
    bridge::registerHandler(kC2Java2, "getRecordStatus", "()I", [](const auto&) { return bridge::Value(0); });
    bridge::registerHandler(kC2Java2, "cancelAudio", "()V", [recording](const auto&) {
        std::fprintf(stderr, "host: cancelAudio\n");
        // The file is written only when a recording ends, so dropping the name is enough and there
        // is nothing to delete.
        recording->clear();
        return none();
    });
    bridge::registerHandler(kC2Java2, "playRecord", "(Ljava/lang/String;)V", [](const auto& args) {
        std::fprintf(stderr, "host: playRecord %s\n", args.empty() ? "" : std::get<std::string>(args[0]).c_str());
        return none();
    });
}

}  // namespace host
