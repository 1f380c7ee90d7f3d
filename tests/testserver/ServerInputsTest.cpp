// The test server's own inputs: its script and commands files only as regular files within
// a bound, control lines and counts within theirs; each refusal is told at once, a bad file
// ends the server with exit status 2 and a bad control line leaves it serving.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "netsupport/PlayServer.h"
#include "support/TestFiles.h"

namespace {

struct BadFile {
    std::string path;
    std::string why;
};

// A folder, a device that never ends, a pipe nobody writes and a file past the bound.
std::vector<BadFile> badFiles(const std::string& dir, size_t bound)
{
    const std::string pipe = dir + "/pipe", large = dir + "/large.txt";
    EXPECT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    testsupport::writeFile(large, std::string(bound + 1, '#'));
    return {{dir, "not a regular file"},
            {"/dev/zero", "not a regular file"},
            {pipe, "not a regular file"},
            {large, "larger than " + std::to_string(bound) + " bytes"}};
}

bool said(const netsupport::ChildProcess& process, const std::string& line)
{
    for (const std::string& l : process.lines())
        if (l == line)
            return true;
    return false;
}

std::string output(const netsupport::ChildProcess& process)
{
    std::string all;
    for (const std::string& l : process.lines())
        all += l + "\n";
    return all;
}

TEST(ServerInputs, ABadCommandsOrScriptFileEndsTheServerAtOnce)
{
    const std::string server = std::string(QV_BINARY_DIR) + "/bin/quorvel-testserver";
    for (const BadFile& bad : badFiles(testsupport::freshDir("commands"), 4u << 20)) {
        netsupport::ChildProcess process;
        ASSERT_TRUE(process.start({server, "--play", "--db", ":memory:", "--commands", bad.path}));
        EXPECT_EQ(2, process.finish()) << bad.path;
        EXPECT_TRUE(said(process, "error cannot read " + bad.path + ": " + bad.why)) << output(process);
        EXPECT_FALSE(said(process, "ready")) << bad.path;
    }
    for (const BadFile& bad : badFiles(testsupport::freshDir("script"), 64u << 20)) {
        netsupport::ChildProcess process;
        ASSERT_TRUE(process.start({server, bad.path}));
        EXPECT_EQ(2, process.finish()) << bad.path;
        EXPECT_TRUE(said(process, "error cannot read " + bad.path + ": " + bad.why)) << output(process);
    }
}

TEST(ServerInputs, HelpPrintsTheUsageAndAnUnknownOptionIsRefusedWithIt)
{
    const std::string server = std::string(QV_BINARY_DIR) + "/bin/quorvel-testserver";
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--help"}, 0},
        {{"-h"}, 0},
        {{"--play", "--help"}, 0},
        {{"--port", "0", "--help"}, 0},
        {{"--frobnicate"}, 64},
        {{"--play", "--frobnicate", "x"}, 64},
        {{}, 64},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{server};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(c.args));
        netsupport::ChildProcess process;
        // The usage asked for goes to standard output, the one after a mistake to standard error.
        ASSERT_TRUE(process.start(args, c.status != 0));
        EXPECT_EQ(c.status, process.finish());
        ASSERT_FALSE(process.lines().empty()) << "nothing printed";
        EXPECT_EQ(0u, process.lines().front().rfind("usage: quorvel-testserver", 0)) << output(process);
        EXPECT_FALSE(said(process, "listening")) << output(process);
    }
}

TEST(ServerInputs, BadControlLinesAreAnsweredAndTheServerGoesOn)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    const std::string dir = testsupport::freshDir("heads");
    for (const BadFile& bad : badFiles(dir, 65536)) {
        EXPECT_EQ("error statue: cannot read the head file " + bad.path + ": " + bad.why,
                  server.command("statue Keeper headfile=" + bad.path));
    }
    EXPECT_EQ("error crowd: at most 10000 phantom players in all", server.command("crowd 2147483647"));
    EXPECT_EQ("ok crowd 10000", server.command("crowd 10000"));
    EXPECT_EQ("error crowd: at most 10000 phantom players in all", server.command("crowd 1"));
    EXPECT_EQ("ok leave 10000", server.command("leave 10000"));
    // A line past the bound is dropped whole, up to its end; the next line is a command again.
    const std::string longLine = "forbid " + std::string((2u << 20), 'x');
    ASSERT_TRUE(server.process.writeLine(longLine));
    EXPECT_EQ("error a control line longer than 1048576 bytes, dropped", server.command("forbid word"));
    std::string answer;
    ASSERT_TRUE(server.process.readLine(answer));
    EXPECT_EQ("ok forbid word", answer);
    EXPECT_EQ("ok statue Keeper", server.command("statue Keeper"));
}

}  // namespace
