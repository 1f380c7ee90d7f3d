// Test support: the test server in its play mode (a login server and a game server on
// loopback), started with port 0, driven by its control commands and read line by line.
// tools/testserver/README.md describes the commands and the event lines.
#pragma once

#include <string>
#include <vector>

#include "netsupport/ChildProcess.h"

namespace netsupport {

class PlayServer {
public:
    // Starts the server on a store file (":memory:" keeps nothing) and reads its ports. Its
    // event lines go to `log` as well, a file of its own in the program's folder, where a
    // host's script can wait for them.
    bool start(const std::string& db = ":memory:", const std::vector<std::string>& extra = {})
    {
        static int started = 0;
        log = testsupport::processDir() + "/testserver-" + std::to_string(++started) + ".log";
        std::vector<std::string> args = {
            std::string(QV_BINARY_DIR) + "/bin/quorvel-testserver", "--play", "--db", db, "--log", log};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!process.start(args, true, true))
            return false;
        loginPort = readPort("login 127.0.0.1:");
        gamePort = readPort("game 127.0.0.1:");
        return loginPort > 0 && gamePort > 0 && process.waitFor("ready");
    }

    // Runs one control command and returns its answer ("ok ..." or "error ..."); the event
    // lines read meanwhile stay in process.lines().
    std::string command(const std::string& line)
    {
        if (!process.writeLine(line))
            return "error: the server is not running";
        std::string answer;
        while (process.readLine(answer))
            if (answer.rfind("ok ", 0) == 0 || answer.rfind("error ", 0) == 0)
                return answer;
        return "error: no answer";
    }
    bool ok(const std::string& line) { return command(line).rfind("ok ", 0) == 0; }

    // Reads event lines until one holds text; false on time-out.
    bool waitForText(const std::string& text, std::string* found = nullptr)
    {
        std::string line;
        while (process.readLine(line)) {
            if (line.find(text) != std::string::npos) {
                if (found)
                    *found = line;
                return true;
            }
        }
        return false;
    }

    // Whether the output holds text: a line read so far, or one read on until the time-out.
    bool shows(const std::string& text) { return saw(text) || waitForText(text); }

    // Whether any line read so far holds text.
    bool saw(const std::string& text) const
    {
        for (const std::string& line : process.lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    ChildProcess process;
    std::string log;
    int loginPort = 0;
    int gamePort = 0;

private:
    int readPort(const std::string& prefix)
    {
        std::string line;
        if (!process.waitFor(prefix, &line))
            return 0;
        return std::atoi(line.c_str() + prefix.size());
    }
};

}  // namespace netsupport
