// Test support: the quorvel program as one player, logged in with an account of its own to
// a test server in its play mode (netsupport::PlayServer) and playing an input script
// (host/InputScript.h) off-screen on the sample resource set. The update finds no server
// and is skipped, the login screen logs in, the first server and the lobby's selected
// character enter the world; then the caller's steps run. Two sessions on one server are
// two players who meet: a step "wait shown ..." of one waits for what the other's play
// brings to its screen.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/util/StringUtil.h"
#include "netsupport/ChildProcess.h"
#include "netsupport/PlayServer.h"
#include "support/HostProcess.h"
#include "support/TestFiles.h"

namespace testsupport {

// The steps from the start to the world with the account's first character (the server
// must know the account and a character of it: `account` and `character` commands).
inline const char* const kEnterWorldSteps = "wait state 1\n"
                                            "wait settled Update.ui skip\n"
                                            "tap Update.ui skip\n"
                                            "wait state 4\n"
                                            "wait settled LoginInSTART.ui ToStart1\n"
                                            "tap LoginInSTART.ui ToStart1\n"
                                            "wait state 5\n"
                                            "wait settled ServerSelectUI.ui LoginButtonLServer1\n"
                                            "tap ServerSelectUI.ui LoginButtonLServer1\n"
                                            "wait state 6\n"
                                            "wait settled LoginPlayerSelect.ui LoginButtonLIngame1\n"
                                            "tap LoginPlayerSelect.ui LoginButtonLIngame1\n"
                                            "wait state 8\n"
                                            "wait settled PlayerHead.ui HeroIcon\n"
                                            // the character list can outlive the world's first frames
                                            "wait hidden LoginPlayerSelect.ui playerList\n";

// A hero of level 12 or more not signed in today finds the welfare centre open on its
// sign-in page after entering the world: steps that close it, for sessions of such heroes.
inline const char* const kCloseWelfareCentre = "wait settled Welfare.ui btnQuit\n"
                                               "tap Welfare.ui btnQuit\n"
                                               "wait hidden Welfare.ui btnQuit\n";

// A step that keeps the player where it is until the test's release() (another
// player's play needs this one in the world until it is done).
inline const char* const kUntilReleased = "wait file {DIR}/released\n";

// The packaged resources of the build, copied anew once per test process (a copy left by
// an earlier build would miss what was built since), with version files that point at an
// update server nobody runs, so the update fails at once and can be skipped.
inline std::string resourcesWithoutUpdateServer()
{
    namespace fs = std::filesystem;
    const fs::path to = fs::path(processDir()) / "resources";  // shared by the process's tests
    static bool copied = false;
    if (copied)
        return to.string();
    copied = true;
    fs::remove_all(to);
    const fs::path from = QV_RUN_RESOURCES;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path package = from.parent_path().parent_path() / "update" / "sample" / "package";
    std::string version = readFile((package / "localVersion.xml.in").string());
    for (size_t at; (at = version.find("{BASE_URL}")) != std::string::npos;)
        version.replace(at, 10, "http://127.0.0.1:9");  // the discard port: nothing listens
    std::ofstream(to / "localVersion.xml") << version;
    fs::copy_file(package / "appVersion.xml", to / "appVersion.xml", fs::copy_options::overwrite_existing);
    return to.string();
}

// Adds an account "<login>" with the password "<login>-password" and its character of
// level 10 for each (login, character name); the first command refused, or "" when all
// were taken.
inline std::string addPlayers(netsupport::PlayServer& server,
                              const std::vector<std::pair<std::string, std::string>>& players)
{
    for (const auto& [login, name] : players) {
        for (const std::string& line :
             {"account " + login + " " + login + "-password", "character " + login + " " + name + " level=10"})
            if (!server.ok(line))
                return line;
    }
    return "";
}

class HostSession {
public:
    // Starts the host as `name` (a folder of its own for its SD card, script and log) with
    // the account and password, playing kEnterWorldSteps then `steps` ({DIR} in them is the
    // session's folder, for shots; {SERVER_LOG} the server's event lines, for `wait line`),
    // for at most `frames` frames; `more` are further options of the host.
    bool start(netsupport::PlayServer& server, const std::string& name, const std::string& account,
               const std::string& password, const std::string& steps, int frames = 4000,
               const std::vector<std::string>& more = {})
    {
        dir_ = freshDir(name);
        const std::string script = StringUtil::replaceAll(
            StringUtil::replaceAll(enterSteps + steps + "stop\n", "{DIR}", dir_), "{SERVER_LOG}", server.log);
        writeFile(dir_ + "/session.input", script);
        std::filesystem::create_directories(dir_ + "/sdcard");
        statisticsToLoopback(dir_ + "/sdcard");
        // The password reaches the host only through its environment, as make run passes it.
        const std::string variable = "QV_TEST_PASSWORD_" + name;
        setenv(variable.c_str(), password.c_str(), 1);
        std::vector<std::string> args = {QV_HOST_BINARY,
                                         "--sdcard",
                                         dir_ + "/sdcard",
                                         "--resources",
                                         resourcesWithoutUpdateServer(),
                                         "--platform-id",
                                         "24",
                                         "--frames",
                                         std::to_string(frames),
                                         "--account",
                                         account,
                                         "--password-env",
                                         variable,
                                         "--login-server",
                                         "127.0.0.1:" + std::to_string(server.loginPort),
                                         "--input",
                                         dir_ + "/session.input"};
        if (confirmBoxes)
            args.push_back("--confirm-boxes");
        args.insert(args.end(), more.begin(), more.end());
        const bool started = process_.start(args, /*withStderr=*/true);
        unsetenv(variable.c_str());
        return started;
    }

    // Waits until the host prints a line holding text (its log lines: "host: run state 8",
    // the script's taps ...); false on time-out or when it ended.
    bool waitFor(const std::string& text, int timeoutMs = 60000)
    {
        std::string line;
        for (const std::string& l : process_.lines())
            if (l.find(text) != std::string::npos)
                return true;
        while (process_.readLine(line, timeoutMs))
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Reads the host's output to its end and waits for it: true when it ran its whole
    // script (exit 0 after the script's stop).
    bool finish()
    {
        // A busy machine may leave a host silent for long stretches: read on to its end.
        std::string line;
        while (process_.readLine(line, 300000)) {
        }
        const int status = process_.finish();
        return status == 0 && !saw("the input script did not finish");
    }

    // Lets a script waiting at kUntilReleased go on.
    void release() const { writeFile(dir_ + "/released", ""); }

    bool saw(const std::string& text) const
    {
        for (const std::string& l : process_.lines())
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::string output() const
    {
        std::string out;
        for (const std::string& l : process_.lines())
            out += l + "\n";
        return out;
    }
    const std::string& dir() const { return dir_; }

    // The steps from the start to the world that start() puts first: an edition whose
    // login screen asks for more sets its own before start().
    std::string enterSteps = kEnterWorldSteps;
    // Whether the host presses YES on every message box soon after it opens.
    bool confirmBoxes = true;

    ~HostSession() { process_.stop(); }

private:
    netsupport::ChildProcess process_;
    std::string dir_;
};

}  // namespace testsupport
