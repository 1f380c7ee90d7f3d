// Test support of the desktop window: an X server of the test's own (Xvfb on
// a free display number), the environment its clients need, input scripted
// with xdotool and the close request a window manager would send.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "netsupport/ChildProcess.h"

namespace xtest {

// The program's path on PATH, or empty.
inline std::string findProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

// Environment variables set or unset for the test's lifetime (and so for
// the programs it starts), restored afterwards.
class ScopedEnv {
public:
    ~ScopedEnv()
    {
        for (const auto& [name, old] : m_saved) {
            if (old)
                ::setenv(name.c_str(), old->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const std::string& value)
    {
        save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name)
    {
        save(name);
        ::unsetenv(name.c_str());
    }

private:
    void save(const std::string& name)
    {
        if (m_saved.count(name))
            return;
        const char* old = std::getenv(name.c_str());
        m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> m_saved;
};

// Xvfb picks a free display number itself (or takes the one given) and writes
// it to -displayfd once it takes connections.
class Xvfb {
public:
    // Empty when the server runs, else why it does not.
    std::string start(const std::string& display = "")
    {
        const std::string program = findProgram("Xvfb");
        if (program.empty())
            return "Xvfb is not installed (Debian package xvfb)";
        if (findProgram("xdotool").empty())
            return "xdotool is not installed (Debian package xdotool)";
        std::vector<std::string> args = {program};
        if (!display.empty())
            args.push_back(display);
        for (const char* arg : {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"})
            args.emplace_back(arg);
        if (!m_process.start(args))
            return "Xvfb did not start";
        std::string number;
        if (!m_process.readLine(number) || number.empty() ||
            number.find_first_not_of("0123456789") != std::string::npos)
            return "Xvfb reported no display number";
        m_display = ":" + number;
        return "";
    }
    const std::string& display() const { return m_display; }

    // The environment of a window client on this server: the X11 driver of
    // SDL and Mesa's software renderer.
    void useFor(ScopedEnv& env) const
    {
        env.set("DISPLAY", m_display);
        env.unset("WAYLAND_DISPLAY");
        env.set("SDL_VIDEODRIVER", "x11");
        env.set("LIBGL_ALWAYS_SOFTWARE", "1");
    }

private:
    netsupport::ChildProcess m_process;
    std::string m_display;
};

// A display number no X server of this machine holds now (no socket, no lock
// file), from a range that differs from process to process; empty when none.
inline std::string unusedDisplay()
{
    const int first = 400 + static_cast<int>(::getpid() % 400);
    for (int n = first; n < first + 200; ++n) {
        const std::string number = std::to_string(n);
        if (::access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) != 0 &&
            ::access(("/tmp/.X" + number + "-lock").c_str(), F_OK) != 0)
            return ":" + number;
    }
    return "";
}

// A test with an X server of its own, skipped with the reason when Xvfb or
// xdotool is missing; the programs it starts draw on that server.
class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string why = xvfb.start();
        if (!why.empty())
            GTEST_SKIP() << why;
        xvfb.useFor(env);
    }

    Xvfb xvfb;
    ScopedEnv env;
};

// Runs xdotool (DISPLAY from the environment): its exit status, its output in `out`.
inline int xdotool(const std::vector<std::string>& args, std::string* out = nullptr)
{
    netsupport::ChildProcess p;
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    if (!p.start(all, /*withStderr=*/true))
        return -1;
    std::string line, text;
    while (p.readLine(line))
        text += line + "\n";
    if (out)
        *out = text;
    return p.wait();
}

// The id of the window with exactly this title, once it is mapped; 0 when
// none shows up in time.
inline unsigned long findWindow(const std::string& title)
{
    std::string out;
    if (xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"}, &out) != 0)
        return 0;
    return std::strtoul(out.c_str(), nullptr, 10);
}

// The ids of every mapped window with exactly this title, once one is mapped;
// none when none shows up in time.
inline std::vector<unsigned long> findWindows(const std::string& title)
{
    std::string out;
    std::vector<unsigned long> ids;
    if (xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"}, &out) != 0)
        return ids;
    std::istringstream lines(out);
    for (unsigned long id = 0; lines >> id;)
        ids.push_back(id);
    return ids;
}

// Lines joined for a failure's message.
inline std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// Waits until a line of the file holds the text, within the bound of a test's wait.
inline bool waitForLine(const std::string& path, const std::string& text)
{
    const auto bound = std::chrono::steady_clock::now() + std::chrono::milliseconds(netsupport::kWaitMs);
    while (std::chrono::steady_clock::now() < bound) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// What a window manager sends when the user closes the window
// (WM_DELETE_WINDOW); false when the display cannot be reached.
bool requestClose(const std::string& display, unsigned long window);

}  // namespace xtest
