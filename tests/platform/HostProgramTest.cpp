// The quorvel program: options, stopping conditions and exit codes.

#include "support/HostProcess.h"
#include "support/TestFiles.h"

#include "engine/Image.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::HostProcess;

// Runs the quorvel program as a child process with chosen options and judges it by its exit code
// and its collected output. A normal stop gives 0, a failure at start or in a script step 1, a
// usage error 2, and a script that still waits at the end 4. The text "host: running" marks the
// start of the frames: tests wait for it before they act on a live host, and its absence proves
// that a problem was caught earlier. Later tests steer the host with an input script written by
// writeScript, whose steps run in order and are reported by line number.
TEST(HostProgram, RunsTheGivenNumberOfFrames)
{
    // The SD card holds only the settings that keep the statistics on loopback.
    const std::string dir = testsupport::freshDir("sdcard");
    HostProcess p({"--sdcard", dir, "--frames", "3", "--platform-id", "30"});
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.finish(), 0) << p.output();
    EXPECT_NE(p.output().find("stopped after 3 frames"), std::string::npos) << p.output();
    EXPECT_TRUE(fs::is_directory(dir + "/quorvel"));  // the game's folders are made when missing
    EXPECT_TRUE(fs::is_directory(dir + "/dump"));
}

TEST(HostProgram, StopsAfterTheGivenTime)
{
    // The value is joined to its option with "=" here; other tests pass it as a separate argument,
    // and both forms must work.
    HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--seconds=0.1"});
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.finish(), 0) << p.output();
    EXPECT_NE(p.output().find("(time reached)"), std::string::npos) << p.output();
}

TEST(HostProgram, BackKeysAndTerminationStopIt)
{
    struct Case {
        int sig;
        const char* reason;
    };
    // SIGINT acts as a back key and SIGTERM ends the host directly. The 60 seconds are a backstop:
    // a lost signal would end in the wrong reason instead of a hang.
    for (const Case& c : {Case{SIGINT, "(back key)"}, Case{SIGTERM, "(terminated)"}}) {
        HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--seconds", "60"});
        ASSERT_TRUE(p.started());
        // A signal sent before the host is running might arrive before it is prepared for signals.
        ASSERT_TRUE(p.waitFor("host: running")) << p.output();
        p.signal(c.sig);
        if (c.sig == SIGINT) {
            // The game takes the first back key (its quit box opens); the next one stops the host.
            ASSERT_TRUE(p.waitFor("host: the game took the back key")) << p.output();
            // The second signal waits for the first to be handled, because two pending signals of
            // the same kind merge into one.
            p.signal(c.sig);
        }
        EXPECT_EQ(p.finish(), 0) << p.output();
        EXPECT_NE(p.output().find(c.reason), std::string::npos) << p.output();
    }
}

TEST(HostProgram, HelpGoesToStandardOutput)
{
    HostProcess p({"--help"});
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.finish(), 0);
    for (const char* option :
         {"--sdcard", "--resources", "--frames", "--seconds", "--platform-id", "--screenshot", "--window"})
        EXPECT_NE(p.output().find(option), std::string::npos) << option;
}

TEST(HostProgram, BadOptionsGiveAUsageError)
{
    // The list covers unknown options, missing or empty values, values given to plain switches,
    // and numbers that are out of range or have trailing text, such as 3x or port 70000, which is
    // above 65535. A password on the command line is refused as well; --password-env names a
    // variable to take it from.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "3x"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--platform-id", "x"},
        {"--platform-id", "-2"},
        {"--sdcard="},
        {"--help=yes"},
        {"frames"},
        {"--window=yes"},
        {"--state-shot", "1"},
        {"--state-shot", "0=x.png"},
        {"--state-shot", "1@0=x.png"},
        {"--state-shot", "1="},
        {"--update=yes"},
        {"--confirm-boxes=1"},
        {"--login-server", "127.0.0.1"},
        {"--login-server", "127.0.0.1:0"},
        {"--login-server", ":80"},
        {"--login-server", "h:70000"},
        {"--account"},
        {"--input"},
        {"--password", "secret"},
        {"--mini-game-seed", "-1"},
        {"--mini-game-seed", "x"},
        {"--mini-game-seed="},
        {"--pelmo-kit"},
        {"--pelmo-kit="},
    };
    for (const auto& args : cases) {
        HostProcess p(args);
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.finish(), 2) << args[0] << ": " << p.output();
        EXPECT_NE(p.output().find("quorvel: "), std::string::npos) << p.output();
    }
}

TEST(HostProgram, RunFailuresExitWithOne)
{
    {
        // The Pelmo kit's answers are read before anything starts.
        const std::string dir = testsupport::freshDir("kit");
        testsupport::writeFile(dir + "/kit.txt", "installed []\n");
        // Nobody writes to this pipe, so a host that simply opened it for reading would block
        // forever; finishing at all is part of what is checked.
        ASSERT_EQ(0, ::mkfifo((dir + "/pipe").c_str(), 0600));
        // The first pair spells out its type so that the list's element type can be deduced; the
        // remaining braces then convert to it. In the expected message the file name comes before
        // the reason.
        for (const auto& [file, reason] : {std::pair<std::string, std::string>{dir + "/kit.txt", "no 'self' line"},
                                           {dir + "/missing.txt", "cannot read: No such file or directory"},
                                           {dir, "cannot read: not a regular file"},
                                           {dir + "/pipe", "cannot read: not a regular file"},
                                           {"/dev/zero", "cannot read: not a regular file"}}) {
            HostProcess p({"--pelmo-kit", file, "--frames", "1"});
            ASSERT_TRUE(p.started());
            EXPECT_EQ(p.finish(), 1) << p.output();
            EXPECT_NE(p.output().find("quorvel: " + file + ": " + reason), std::string::npos) << p.output();
            EXPECT_EQ(p.output().find("host: running"), std::string::npos) << p.output();
        }
    }
    {
        HostProcess p({"--resources", "/nonexistent/quorvel-resources", "--frames", "1"});
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.finish(), 1) << p.output();
        EXPECT_NE(p.output().find("does not exist"), std::string::npos) << p.output();
    }
    {
        // The missing parent folder is noticed at the start, so a long run cannot end without its
        // picture.
        HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--frames", "1", "--screenshot",
                       "/nonexistent/quorvel/shot.png"});
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.finish(), 1) << p.output();
        // Told before any frame runs, with the reason.
        EXPECT_NE(
            p.output().find("cannot write the screenshot /nonexistent/quorvel/shot.png: No such file or directory"),
            std::string::npos)
            << p.output();
        EXPECT_EQ(p.output().find("host: running"), std::string::npos) << p.output();
    }
    {
        // A folder where the file should be.
        const std::string dir = testsupport::freshDir("sdcard");
        // The target exists but is a folder, which gives a different system error than the missing
        // path above.
        HostProcess p({"--sdcard", dir, "--frames", "1", "--screenshot", dir});
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.finish(), 1) << p.output();
        EXPECT_NE(p.output().find("Is a directory"), std::string::npos) << p.output();
    }
}

TEST(HostProgram, ScreenshotOfTheLastFrameIsAPng)
{
    const std::string sdcard = testsupport::freshDir("sdcard");
    const std::string shot = sdcard + "/last.png";
    HostProcess p({"--sdcard", sdcard, "--frames", "3", "--screenshot", shot});
    ASSERT_TRUE(p.started());
    ASSERT_EQ(p.finish(), 0) << p.output();
    const std::string bytes = testsupport::readFile(shot);
    // Reading the height touches bytes 20 to 23, so the size is checked before any indexing.
    ASSERT_GT(bytes.size(), 24u) << p.output();
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // IHDR: the host's 1280 x 720 surface.
    auto be32 = [&](size_t at) {
        // PNG stores numbers with the high byte first. The cast to uint8_t matters because char
        // may be signed: 720 is the bytes 00 00 02 D0, and a sign-extended D0 would spoil the
        // upper bits instead of adding 208 to 512.
        return (unsigned(uint8_t(bytes[at])) << 24) | (unsigned(uint8_t(bytes[at + 1])) << 16) |
               (unsigned(uint8_t(bytes[at + 2])) << 8) | unsigned(uint8_t(bytes[at + 3]));
    };
    // The width follows the 8-byte signature, the chunk's 4-byte length and its 4-byte type, hence
    // offset 16; the height is the next 4 bytes.
    EXPECT_EQ(be32(16), 1280u);
    EXPECT_EQ(be32(20), 720u);
}

}  // namespace

namespace {

// Writes the script to a file in a fresh folder and returns its path for --input.
std::string writeScript(const std::string& text)
{
    const std::string path = testsupport::freshDir("script") + "/steps.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // host can read it.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(HostProgram, TheInputScriptRunsAndStops)
{
    const std::string shot = testsupport::freshDir("shot") + "/frame.png";
    // The step after stop must not be reached: waiting 1000 more frames would run into the
    // 200-frame limit and report another reason and frame count.
    const std::string script = writeScript("wait frames 3\nshot " + shot + "\nstop\nwait frames 1000\n");
    HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--frames", "200", "--input", script});
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.finish(), 0) << p.output();
    EXPECT_NE(p.output().find("(the input script stopped)"), std::string::npos) << p.output();
    EXPECT_NE(p.output().find("stopped after 5 frames"), std::string::npos) << p.output();
    std::ifstream png(shot, std::ios::binary);
    char head[8] = {};
    png.read(head, 8);
    EXPECT_EQ(std::string(head, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "the shot is a PNG";
}

TEST(HostProgram, TheInputScriptWritesLinesToAPipeAndGoesOnWhenNobodyReads)
{
    const std::string dir = testsupport::freshDir("pipe");
    const std::string pipe = dir + "/control", file = dir + "/lines.txt", unread = dir + "/unread";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    ASSERT_EQ(0, ::mkfifo(unread.c_str(), 0600));
    // The pipe's reader: opened without waiting, read after the host ended.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::string script =
        writeScript("wait frames 2\nwrite " + pipe + " trade game\nwrite " + file + " first line\nwrite " + file +
                    "   second  line \nwrite " + unread + " lost\nwait frames 2\nstop\n");
    HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--frames", "200", "--input", script});
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.finish(), 0) << p.output();
    char buffer[64] = {};
    // The pipe keeps the line after the host has ended because this end stayed open. A failed read
    // gives -1, which the check below turns into an empty string.
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ("trade game\n", std::string(buffer, n > 0 ? size_t(n) : 0));
    EXPECT_EQ("first line\nsecond  line\n", testsupport::readFile(file));
    EXPECT_NE(p.output().find("script line 5 cannot write to " + unread), std::string::npos) << p.output();
}

TEST(HostProgram, AScriptTapsAWindowOnceItStandsStillAndTheTouchGuardIsOver)
{
    // The quit box slides in after the back key; its confirm button rests 117 units
    // left of the 1137.8 x 640 design area's centre and 94 below it, at 1.125
    // pixels a unit in the 1280 x 720 frame (507.9, 465.8). A tap beside the box comes first: the
    // tap on the button, the next frame, waits out the guard after it, lands at the
    // button's resting place and ends the game.
    const std::string script = writeScript("wait state 1\nkey back\nwait settled MessageBoxUI.ui_1 YES\ntap 4 4\n"
                                           "tap MessageBoxUI.ui_1 YES\n");
    // The script has no stop step, so exit code 0 together with "(the game exited)" can only come
    // from the tap on the button.
    HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--frames", "3000", "--input", script});
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.finish(), 0) << p.output();
    EXPECT_NE(p.output().find("host: script line 5 taps at 507,466"), std::string::npos) << p.output();
    EXPECT_NE(p.output().find("(the game exited)"), std::string::npos) << p.output();
}

TEST(HostProgram, ABoxOpenedBeforeTheWorldDrawsItsFrameAndButtons)
{
    // The quit box of the update screen, the first state, in the 1280 x 720 frame: its
    // frame's gold border crosses the row through the centre left of it, the blue YES
    // and the red NO buttons lie left and right of the centre 60 to 130 pixels below it
    // (the box may still be growing in: only the sides are fixed). Nothing else of the
    // update screen has these colours there.
    const std::string shot = testsupport::freshDir("shot") + "/box.png";
    const std::string script =
        writeScript("wait state 1\nkey back\nwait settled MessageBoxUI.ui_1 YES\nshot " + shot + "\nstop\n");
    HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--frames", "3000", "--input", script});
    ASSERT_TRUE(p.started());
    ASSERT_EQ(p.finish(), 0) << p.output();
    const std::string bytes = testsupport::readFile(shot);
    eng::Image image;
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), shot, false));
    ASSERT_EQ(1280u, image.width());
    ASSERT_EQ(720u, image.height());
    const std::vector<uint8_t> rgba = image.toRGBA8888();
    // A rectangle in pixels with the right and bottom edges excluded, and the colour expected
    // somewhere inside it.
    struct Area {
        const char* what;
        int left, right, top, bottom;
        int r, g, b;
    };
    // The border is looked for in a single row, 360, the middle of 720. The button areas meet at x
    // 640, the middle of 1280, so swapped buttons would fail.
    const Area areas[] = {
        {"the frame's border", 360, 640, 360, 361, 0xc8, 0xa0, 0x50},
        {"the YES button", 400, 640, 420, 490, 0x34, 0x69, 0xb4},
        {"the NO button", 640, 880, 420, 490, 0xb4, 0x4a, 0x34},
    };
    // One matching pixel is enough, so the loops stop at the first; the labels and the still
    // growing box make an exact comparison impractical.
    for (const Area& area : areas) {
        bool seen = false;
        for (int y = area.top; y < area.bottom && !seen; ++y) {
            for (int x = area.left; x < area.right && !seen; ++x) {
                // Rows follow each other without padding at 4 bytes a pixel: x 640, y 360 is pixel
                // 461440 and starts at byte 1845760.
                const uint8_t* px = &rgba[(size_t(y) * image.width() + size_t(x)) * 4];
                // The channels are promoted to int before the subtraction, so a darker pixel gives
                // a negative difference rather than a wrapped one. The tolerance of 30 applies to
                // each channel on its own.
                seen =
                    std::abs(px[0] - area.r) <= 30 && std::abs(px[1] - area.g) <= 30 && std::abs(px[2] - area.b) <= 30;
            }
        }
        EXPECT_TRUE(seen) << area.what << " in x " << area.left << "-" << area.right << ", y " << area.top << "-"
                          << area.bottom;
    }
}

TEST(HostProgram, AScriptWaitsForAFileToAppear)
{
    const std::string dir = testsupport::freshDir("word");
    const std::string script = writeScript("wait file " + dir + "/go\nwrite " + dir + "/seen here\nstop\n");
    // Neither --frames nor --seconds is given, so the run ends through the script's stop, which
    // lies behind the wait.
    HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--input", script});
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor("host: running")) << p.output();
    EXPECT_TRUE(testsupport::readFile(dir + "/seen").empty()) << "the script waits";
    // An empty file will do, as the step waits for the file to exist and not for its content.
    testsupport::writeFile(dir + "/go", "");
    EXPECT_EQ(p.finish(), 0) << p.output();
    EXPECT_EQ("here\n", testsupport::readFile(dir + "/seen"));
}

TEST(HostProgram, AnUnfinishedScriptSaysWhereItWaits)
{
    const std::string script = writeScript("wait frames 1\n# the world never comes here\nwait state 8\nstop\n");
    HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--frames", "5", "--input", script});
    ASSERT_TRUE(p.started());
    // The frame limit itself would give 0; the unfinished script turns the result into 4.
    EXPECT_EQ(p.finish(), 4) << p.output();
    EXPECT_NE(p.output().find("line 3 still waits"), std::string::npos) << p.output();
}

TEST(HostProgram, ScriptAndAccountProblemsStopBeforeTheFirstFrame)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The first line is valid and the second is not, so the refusal shows that the script is
    // checked as a whole before its first step runs.
    const std::string bad = writeScript("wait state 4\nfly away\n");
    // Anything but a regular file within the bound is refused at once: a folder, a device
    // that never ends, a pipe nobody writes, a file past 4 MiB.
    const std::string dir = testsupport::freshDir("inputs");
    const std::string pipe = dir + "/pipe", large = dir + "/large.txt";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    // 4 << 20 is 4194304, the bound in the message, and one byte more makes the smallest file that
    // is refused.
    testsupport::writeFile(large, std::string((4u << 20) + 1, '#'));
    const Case cases[] = {
        {{"--input", "/nonexistent/steps.txt"}, "cannot read the input script /nonexistent/steps.txt: No such file"},
        {{"--input", dir}, "cannot read the input script " + dir + ": not a regular file"},
        {{"--input", "/dev/zero"}, "cannot read the input script /dev/zero: not a regular file"},
        {{"--input", pipe}, "cannot read the input script " + pipe + ": not a regular file"},
        {{"--input", large}, "cannot read the input script " + large + ": larger than 4194304 bytes"},
        {{"--input", bad}, "line 2: unknown step 'fly'"},
        {{"--account", "demo", "--password-env", "QV_TEST_NO_SUCH_VARIABLE"}, "QV_TEST_NO_SUCH_VARIABLE"},
    };
    for (const Case& c : cases) {
        // The common options ask for 3 frames, so a problem that went unnoticed would show as a
        // running host; the case's own options are appended after them.
        std::vector<std::string> args = {"--sdcard", testsupport::freshDir("sdcard"), "--frames", "3"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        HostProcess p(args);
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.finish(), 1) << p.output();
        EXPECT_NE(p.output().find(c.message), std::string::npos) << p.output();
        EXPECT_EQ(p.output().find("host: running"), std::string::npos) << "no frame ran";
    }
}

// A wait for a line of a pipe or a device stops the host at once with the reason (nothing
// waits in the file's open), and a host waiting for a line that never comes ends on
// SIGTERM and at the end of --seconds.
TEST(HostProgram, AScriptWaitingOnAPipeStopsAtOnceAndAWaitingOneEndsOnTerminationOrTime)
{
    const std::string dir = testsupport::freshDir("waits");
    const std::string pipe = dir + "/pipe", log = dir + "/server.log";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    // The log is a regular file that already has a line, so the later waits hang on the missing
    // text and not on the file.
    testsupport::writeFile(log, "ready\n");
    {
        const std::string script = writeScript("wait line " + pipe + " ready\nstop\n");
        // The 600 seconds leave no doubt that the script's failure ended the run and not the time
        // limit.
        HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--seconds", "600", "--input", script});
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.finish(), 1) << p.output();
        EXPECT_NE(p.output().find("quorvel: script line 1: " + pipe + ": not a regular file"), std::string::npos)
            << p.output();
        EXPECT_NE(p.output().find("(the input script failed)"), std::string::npos) << p.output();
    }
    const std::string script = writeScript("wait line " + log + " never\nstop\n");
    {
        HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--seconds", "600", "--input", script});
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.waitFor("host: running")) << p.output();
        p.signal(SIGTERM);
        // Termination without a script gives 0; the step left waiting makes it 4, while the reason
        // printed is still the termination.
        EXPECT_EQ(p.finish(), 4) << p.output();
        EXPECT_NE(p.output().find("(terminated)"), std::string::npos) << p.output();
        EXPECT_NE(p.output().find("line 1 still waits"), std::string::npos) << p.output();
    }
    {
        // The time limit has to be noticed while the script waits, with the same exit code as
        // after the signal.
        HostProcess p({"--sdcard", testsupport::freshDir("sdcard"), "--seconds", "0.5", "--input", script});
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.finish(), 4) << p.output();
        EXPECT_NE(p.output().find("(time reached)"), std::string::npos) << p.output();
    }
}
