// The host's frame counter: each run state's frames summed up apart, and the figures of a shot's frame.

#include "host/FrameStats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// What `print` or `printLast` writes.
template <class Print>
std::string printed(Print print)
{
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    print(out);
    std::fclose(out);
    std::string s(text, size);
    std::free(text);
    return s;
}

// A frame in run state `state` that makes `calls` draw calls of two quads each.
void frame(host::FrameStats& stats, int state, unsigned calls)
{
    stats.begin();
    for (unsigned i = 0; i < calls; ++i)
        eng::countDrawCall(2, 0);
    stats.end(state);
}

TEST(FrameStats, EachStateSummedUpApart)
{
    host::FrameStats stats;
    // State 8: 1 to 19 draw calls in a shuffled order and one frame of 148 among them;
    // state 6's frames (1, 4, 2) in between.
    const unsigned six[] = {1, 4, 2};
    for (unsigned i = 0; i < 19; ++i) {
        frame(stats, 8, i * 7 % 19 + 1);
        if (i == 9)
            frame(stats, 8, 148);
        if (i % 7 == 0)
            frame(stats, 6, six[i / 7]);
    }
    const std::string text = printed([&](std::FILE* out) { stats.print(out); });
    EXPECT_NE(text.find("host: stats state 6: 3 frames, median (90th percentile, most) per frame: draw calls 2 (4, 4), "
                        "quads 4 (8, 8)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("host: stats state 8: 20 frames, median (90th percentile, most) per frame: draw calls 11 (19, "
                        "148), quads 22 (38, 296)"),
              std::string::npos)
        << text;
    EXPECT_LT(text.find("state 6:"), text.find("state 8:"));
}

TEST(FrameStats, ShotLineGivesTheLastFrame)
{
    host::FrameStats stats;
    EXPECT_EQ(printed([&](std::FILE* out) { stats.printLast(out, "none.png"); }), "");
    frame(stats, 8, 30);
    frame(stats, 8, 12);
    const std::string text = printed([&](std::FILE* out) { stats.printLast(out, "bag.png"); });
    EXPECT_EQ(text.rfind("host: stats shot bag.png: draw calls 12, quads 24, upload bytes 0,", 0), 0u) << text;
}

TEST(FrameStats, TheStartUpLineGivesTheCpuTimeAtEachStatesFirstFrame)
{
    host::FrameStats stats;
    EXPECT_EQ(printed([&](std::FILE* out) { stats.print(out); }).find("start-up"), std::string::npos)
        << "no frame, no start-up";
    frame(stats, 1, 1);
    frame(stats, 1, 1);
    frame(stats, 4, 1);
    frame(stats, 1, 1);  // a state seen before comes again
    frame(stats, 8, 1);
    const std::string text = printed([&](std::FILE* out) { stats.print(out); });
    const size_t line = text.find("host: stats start-up: main-thread ms ");
    ASSERT_NE(line, std::string::npos) << text;
    double first = 0, process = 0, one = 0, four = 0, eight = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + line,
                          "host: stats start-up: main-thread ms %lf to the first frame (the process's %lf), state 1 at "
                          "%lf, state 4 at %lf, state 8 at %lf\n",
                          &first, &process, &one, &four, &eight),
              5)
        << text;
    EXPECT_GT(first, 0.0) << "the main thread's time since the process began";
    EXPECT_GE(process, first) << "every thread's";
    EXPECT_EQ(first, one);
    EXPECT_LE(one, four);
    EXPECT_LE(four, eight);
}

}  // namespace
