// Audio, video, message box, application object, time and console.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/MessageBox.h"
#include "engine/Time.h"
#include "engine/VideoPlayback.h"

namespace {

using eng::AudioEngine;

// The audio engine is one shared object, so it is reset on both sides of each test. The tests
// compare the recorder's whole list, which works only when it starts out empty.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { AudioEngine::getInstance()->reset(); }
    void TearDown() override { AudioEngine::getInstance()->reset(); }
    AudioEngine* audio() { return AudioEngine::getInstance(); }
    const std::vector<std::string>& asked() { return audio()->getRecorder()->requests(); }
};

// The exact list at the end checks two things at once: which requests go out, and that calls which
// change nothing add no line. An extra pause, an extra stop and an empty path must all be missing
// from it.
TEST_F(AudioTest, BackgroundMusicStateAndRequests)
{
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();  // nothing plays: nothing asked
    audio()->playBackgroundMusic("Music/logo.spd", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    // The music is already paused here, so this second call adds nothing and the list holds a
    // single "pauseMusic".
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    // A new track starts while the first one still plays. It replaces the first without a
    // "stopMusic" between the two play requests.
    audio()->playBackgroundMusic("Music/guigucun.spd", true);
    EXPECT_EQ(audio()->getBackgroundMusicPath(), "Music/guigucun.spd");
    audio()->stopBackgroundMusic();
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->playBackgroundMusic("");
    EXPECT_EQ(asked(), (std::vector<std::string>{"playMusic Music/logo.spd loop", "pauseMusic", "resumeMusic",
                                                 "playMusic Music/guigucun.spd loop", "stopMusic"}));
}

TEST_F(AudioTest, VolumesAreClampedToZeroToOne)
{
    // Values outside the range move to its nearest end: 1.7 becomes 1 and -0.2 becomes 0. Both
    // volumes run through the same table.
    struct Case {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {1.7f, 1.f}, {-0.2f, 0.f}, {0.f, 0.f}};
    for (const Case& c : cases) {
        audio()->setBackgroundMusicVolume(c.in);
        audio()->setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.out);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.out);
    }
    // The first case sets the music volume before the effects volume, so the front entry belongs
    // to the music. It also fixes the text form at two decimals.
    EXPECT_EQ(asked().front(), "musicVolume 0.50");
}

// Only the looping effect counts as active after it starts. Pause, resume and stop therefore each
// send one request, with the loop's id and not the one-shot's.
TEST_F(AudioTest, EffectsPauseResumeAndStopAll)
{
    const unsigned once = audio()->playEffect("Music/se3.spd");
    const unsigned loop = audio()->playEffect("Music/rain.spd", true);
    // Zero is what a refused play returns, as the empty path below shows, so a real id must differ
    // from it.
    EXPECT_NE(once, 0u);
    EXPECT_NE(loop, once);
    EXPECT_EQ(audio()->playEffect(""), 0u);
    EXPECT_EQ(audio()->activeEffectCount(), 1u);
    audio()->pauseAllEffects();
    audio()->resumeAllEffects();
    audio()->stopAllEffects();
    EXPECT_EQ(audio()->activeEffectCount(), 0u);
    // The ids are known only at run time, so the expected lines are built from the returned
    // values.
    const std::string l = std::to_string(loop);
    EXPECT_EQ(asked(), (std::vector<std::string>{"playEffect " + std::to_string(once) + " Music/se3.spd",
                                                 "playEffect " + l + " Music/rain.spd loop", "pauseEffect " + l,
                                                 "resumeEffect " + l, "stopEffect " + l}));
    audio()->setMusicFolder("Music/kr/");
    EXPECT_EQ(audio()->getMusicFolder(), "Music/kr/");
}

TEST(VideoPlayback, RecordsRequestsAndFinishesAtOnce)
{
    eng::VideoPlayback* video = eng::VideoPlayback::getInstance();
    // There is no fixture here to reset the shared player, so requests left by earlier users are
    // dropped by hand.
    video->getRecorder()->clear();
    EXPECT_TRUE(video->play("Video/intro.mp4"));
    // An accepted video counts as finished as soon as play returns, so nothing is playing even
    // right after a success.
    EXPECT_FALSE(video->isPlaying());
    EXPECT_FALSE(video->play(""));
    // This stop is recorded although nothing plays, unlike a needless stop of the music. The
    // refused empty path leaves no entry.
    video->stop();
    EXPECT_EQ(video->getRecorder()->requests(), (std::vector<std::string>{"play Video/intro.mp4", "stop"}));
}

TEST(MessageBox, GoesToTheHandlerOrTheConsole)
{
    {
        // With no handler set, the message is written to the console as title, then text. The
        // block ends this capture before the handler is tried.
        enginetest::ConsoleCapture console;
        eng::MessageBox::show("text 983", "Assert error");
        EXPECT_TRUE(console.contains("MessageBox: Assert error: text 983"));
    }
    std::string seen;
    eng::MessageBox::setHandler([&](const std::string& text, const std::string& title) { seen = title + "|" + text; });
    // A null title reaches the handler as an empty string, which leaves nothing in front of the
    // bar in "|t".
    eng::MessageBox::show("t", nullptr);
    // The handler holds a reference to the local string, so it must be removed before the test
    // returns.
    eng::MessageBox::setHandler(nullptr);
    EXPECT_EQ(seen, "|t");
}

// Logs the order of the lifecycle calls and lets a test choose what the two start-up hooks return.
struct App : eng::Application {
    bool launch = true, init = true;
    std::vector<std::string> calls;
    bool initInstance() override
    {
        calls.push_back("init");
        return init;
    }
    bool applicationDidFinishLaunching() override
    {
        calls.push_back("launch");
        return launch;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

TEST(Application, RunLaunchesAndTheInstanceIsTheLiveOne)
{
    {
        App app;
        EXPECT_EQ(eng::Application::getInstance(), &app);
        EXPECT_EQ(app.run(), 0);
        // When initInstance returns false, run gives -1 and never reaches the launch hook. The
        // second run therefore adds only "init" to the calls.
        app.init = false;
        EXPECT_EQ(app.run(), -1);
        EXPECT_EQ(app.calls, (std::vector<std::string>{"init", "launch", "init"}));
    }
    // The instance pointer is cleared when the application object goes out of scope, so later
    // callers get null and not a dead object.
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

// The two clock reads sit between two time-of-day reads and must fall within them. This needs no
// sleep or tolerance, only a clock that isn't set back meanwhile.
TEST(Time, TimeOfDayHasMicrosecondsAndMatchesTheMillisecondClock)
{
    eng::TimeVal a, b;
    ASSERT_TRUE(eng::Time::getTimeOfDay(&a));
    const int64_t ms = eng::Time::currentMillis();
    const int64_t seconds = eng::Time::currentSeconds();
    ASSERT_TRUE(eng::Time::getTimeOfDay(&b));
    EXPECT_GE(seconds, a.tv_sec);
    EXPECT_LE(seconds, b.tv_sec);
    EXPECT_GE(a.tv_usec, 0);
    EXPECT_LT(a.tv_usec, 1000000);
    // The microseconds are cut down to whole milliseconds, as in 5 s and 1999 us giving 5001 ms.
    // Without that, a read within the same millisecond could fall below the bound.
    EXPECT_GE(ms, a.tv_sec * 1000 + a.tv_usec / 1000);
    EXPECT_LE(ms, b.tv_sec * 1000 + b.tv_usec / 1000);
    EXPECT_GT(a.tv_sec, 1600000000);  // after 2020: seconds since the epoch
    EXPECT_FALSE(eng::Time::getTimeOfDay(nullptr));
}

TEST(Console, DebugAndAndroidErrorLines)
{
    enginetest::ConsoleCapture console;
    eng::Console::log("value %d of %s", 5, "x");
    eng::Console::androidError("File not found", "Sprite/npc/a_0.pvr.ccz ; time: 1");
    // Null parts print as empty strings. What remains is the letter E, the space after it and the
    // space between the two parts.
    eng::Console::androidError(nullptr, nullptr);
    // A null format writes no line at all, so four calls leave three lines.
    eng::Console::log(nullptr);
    EXPECT_EQ(console.lines,
              (std::vector<std::string>{"D value 5 of x", "E File not found Sprite/npc/a_0.pvr.ccz ; time: 1", "E  "}));
}

TEST(Console, LongLinesAreCut)
{
    enginetest::ConsoleCapture console;
    const std::string big(40000, 'a');
    eng::Console::log("%s", big.c_str());
    ASSERT_EQ(console.lines.size(), 1u);
    // The 2 is the "D " prefix. Of the 40000 characters, 16383 remain, for a line of 16385 in
    // total.
    EXPECT_EQ(console.lines[0].size(), 2u + 16 * 1024 - 1);
}

}  // namespace
