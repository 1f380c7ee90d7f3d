// Test support: child processes (the scripted game server, the HTTP server
// and the quorvel program), with their output read line by line.
#pragma once

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <curl/curl.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/TestFiles.h"

extern char** environ;

namespace netsupport {

// The bound past which a wait fails: generous, for a machine busy with other work
// (a wait that succeeds ends as soon as what it waits for is there).
constexpr int kWaitMs = 120000;

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }

    // withStderr: the child's standard error goes to the same pipe as its output.
    // withStdin: the child reads its standard input from writeLine.
    bool start(const std::vector<std::string>& args, bool withStderr = false, bool withStdin = false)
    {
        stop();
        int fds[2];
        int in[2] = {-1, -1};
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        if (withStdin && pipe2(in, O_CLOEXEC) != 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        if (withStderr)
            posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        if (withStdin)
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int rc = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (withStdin)
            ::close(in[0]);
        if (rc != 0) {
            ::close(fds[0]);
            if (withStdin)
                ::close(in[1]);
            m_pid = -1;
            return false;
        }
        m_out = fds[0];
        m_in = in[1];
        m_ended = false;
        m_pending.clear();
        fcntl(m_out, F_SETFL, fcntl(m_out, F_GETFL) | O_NONBLOCK);
        m_wake = eventfd(0, EFD_CLOEXEC);
        m_reader = std::thread([this] { drain(); });
        return true;
    }

    // Writes one line to the child's standard input (started withStdin); false when the
    // child is gone (the write then fails instead of raising SIGPIPE).
    bool writeLine(const std::string& line)
    {
        std::signal(SIGPIPE, SIG_IGN);
        const std::string text = line + "\n";
        size_t done = 0;
        while (m_in >= 0 && done < text.size()) {
            ssize_t n = ::write(m_in, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return m_in >= 0;
    }

    // Next line of the child's output; false on time-out or end of output.
    bool readLine(std::string& line, int timeoutMs = kWaitMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::unique_lock<std::mutex> lock(m_mutex);
        pull();  // what the child wrote before this call is seen by it
        size_t nl;
        const auto ready = [&] { return (nl = m_pending.find('\n')) != std::string::npos || m_ended; };
        if (!m_cv.wait_until(lock, deadline, ready) || nl == std::string::npos)
            return false;
        line = m_pending.substr(0, nl);
        m_pending.erase(0, nl + 1);
        m_lines.push_back(line);
        return true;
    }

    // Reads lines until one starts with prefix; false on time-out.
    bool waitFor(const std::string& prefix, std::string* found = nullptr, int timeoutMs = kWaitMs)
    {
        std::string line;
        while (readLine(line, timeoutMs)) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                if (found)
                    *found = line;
                return true;
            }
        }
        return false;
    }

    // Every line read so far.
    const std::vector<std::string>& lines() const { return m_lines; }

    // Waits for the child to exit: its exit status, or -1 when it had to be
    // killed after the time-out or did not exit normally.
    int wait(int timeoutMs = kWaitMs)
    {
        if (m_pid <= 0)
            return m_status;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        pid_t r;
        while ((r = waitpid(m_pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (r == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            m_status = -1;
        } else {
            m_status = r == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        m_pid = -1;
        return m_status;
    }

    // Reads the output to its end, then waits for the exit as wait() does; a child may
    // stay silent for up to `timeoutMs` between lines (a whole session on a loaded
    // machine needs more than the default).
    int finish(int timeoutMs = kWaitMs)
    {
        std::string line;
        while (readLine(line, timeoutMs)) {
        }
        return wait(timeoutMs);
    }

    void signal(int sig)
    {
        if (m_pid > 0)
            kill(m_pid, sig);
    }

    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            wait(1000);
        }
        if (m_reader.joinable()) {
            const std::uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(m_wake, &one, sizeof one);
            m_reader.join();
        }
        for (int* fd : {&m_out, &m_wake}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
        if (m_in >= 0) {
            ::close(m_in);
            m_in = -1;
        }
    }

private:
    // The child's output is read as it comes, so that a child writing more than a pipe
    // holds never blocks while the test waits on something else.
    void drain()
    {
        pollfd fds[2] = {{m_out, POLLIN, 0}, {m_wake, POLLIN, 0}};
        for (;;) {
            if (poll(fds, 2, -1) < 0 && errno != EINTR)
                break;
            if (fds[1].revents != 0)
                return;  // stopping
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!pull())
                break;
            m_cv.notify_all();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
        m_cv.notify_all();
    }

    // Reads what the pipe holds now, under m_mutex; false at the end of the output.
    bool pull()
    {
        for (;;) {
            char buf[4096];
            const ssize_t n = ::read(m_out, buf, sizeof(buf));
            if (n > 0) {
                m_pending.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            return n < 0 && errno == EAGAIN;
        }
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_wake = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_ended = false;
    int m_in = -1;
    int m_status = -1;
    std::string m_pending;
    std::vector<std::string> m_lines;
};

// Reads "listening 127.0.0.1:PORT" from a freshly started server; 0 on failure.
inline int readListeningPort(ChildProcess& child)
{
    std::string line;
    if (!child.waitFor("listening 127.0.0.1:", &line))
        return 0;
    return std::atoi(line.c_str() + std::string("listening 127.0.0.1:").size());
}

// The scripted game server running one script.
class GameServer {
public:
    bool start(const std::string& script)
    {
        static int counter = 0;
        m_scriptPath = testsupport::testPath("server." + std::to_string(counter++) + ".script");
        testsupport::writeFile(m_scriptPath, script);
        if (!process.start({std::string(QV_BINARY_DIR) + "/bin/quorvel-testserver", m_scriptPath}))
            return false;
        port = readListeningPort(process);
        return port > 0;
    }

    ChildProcess process;
    int port = 0;

private:
    std::string m_scriptPath;
};

// The loopback HTTP server of tests/netsupport/http_server.py serving root.
class HttpServer {
public:
    bool start(const std::string& root)
    {
        if (!process.start({"python3", std::string(QV_SOURCE_DIR) + "/tests/netsupport/http_server.py", root}))
            return false;
        port = readListeningPort(process);
        return port > 0;
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // The requests the server has seen, one "METHOD PATH RANGE" line each.
    std::string requestLog() const { return fetch("/_log"); }
    // The body of a GET of path.
    std::string fetch(const std::string& path) const
    {
        std::string out;
        CURL* h = curl_easy_init();
        if (h == nullptr)
            return out;
        std::string u = url(path);
        curl_easy_setopt(h, CURLOPT_URL, u.c_str());
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_TIMEOUT, 10L);
        curl_easy_setopt(
            h, CURLOPT_WRITEFUNCTION, +[](char* p, size_t size, size_t n, void* target) {
                static_cast<std::string*>(target)->append(p, size * n);
                return size * n;
            });
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &out);
        curl_easy_perform(h);
        curl_easy_cleanup(h);
        return out;
    }

    ChildProcess process;
    int port = 0;
};

// Calls step until done() holds; false after kWaitMs.
template <class Step, class Done>
bool pumpUntil(Step step, Done done, int timeoutMs = kWaitMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
        if (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // poll interval
    }
    return true;
}

}  // namespace netsupport
