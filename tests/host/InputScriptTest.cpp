// The host's input script: what it reads and what it refuses.

#include "host/InputScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/MessageTips.h"
#include "UI/UI.h"
#include "UI/UITestSupport.h"
#include "engine/InputMethod.h"
#include "support/TestFiles.h"

namespace {

using host::InputStep;

// Feeds short scripts to the host's parser and runner and checks what comes out. The parser fills
// a list of steps, or returns false with a message naming the script's line; the list is then
// moved into a runner. A call of afterFrame stands for one drawn frame: it carries out as many
// steps as it can and hands back a stop, a shot or an error, while waiting() tells the step it is
// held at. Tests of the runner change the world between two calls (a file, a clock, a window, an
// input field) and see which call lets the script go on. Several of them work on process-wide
// singletons, so they set those up first and undo it at the end.
TEST(InputScript, StepsAsWritten)
{
    // The adjoining literals make one text of thirteen lines. It mixes comments, a blank line and
    // trailing blanks with real steps, so the counts and line numbers below depend on its exact
    // layout.
    const char* text = "# a comment line\n"
                       "wait state 4\n"
                       "wait frames 30   # trailing comment\n"
                       "wait shown LoginInSTART.ui ToStart1\n"
                       "tap LoginInSTART.ui ToStart1\n"
                       "tap 640 360\n"
                       "type Hello # kept, a text may hold #\n"
                       "key back\n"
                       "key menu\n"
                       "shot out.png\n"
                       "write /run/control trade game \n"
                       "\n"
                       "stop\n";
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseInputScript(text, steps, error)) << error;
    // Thirteen lines less the comment line and the blank one leave eleven steps.
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps[0].kind, InputStep::WaitState);
    EXPECT_EQ(steps[0].number, 4);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, InputStep::WaitFrames);
    EXPECT_EQ(steps[1].number, 30);
    // What follows the # on a "wait frames" line is dropped before the words are read; otherwise
    // the step would have words too many.
    EXPECT_EQ(steps[2].kind, InputStep::WaitShown);
    EXPECT_EQ(steps[2].window, "LoginInSTART.ui");
    EXPECT_EQ(steps[2].element, "ToStart1");
    EXPECT_EQ(steps[3].kind, InputStep::TapElement);
    EXPECT_EQ(steps[4].kind, InputStep::TapPoint);
    EXPECT_EQ(steps[4].x, 640.f);
    EXPECT_EQ(steps[4].y, 360.f);
    EXPECT_EQ(steps[5].kind, InputStep::Type);
    // The text of a "type" step runs to the end of its line, so here a # is part of the text and
    // starts no comment.
    EXPECT_EQ(steps[5].text, "Hello # kept, a text may hold #");
    // Which key is meant travels in the number: 0 for back, 1 for menu.
    EXPECT_EQ(steps[6].number, 0);
    EXPECT_EQ(steps[7].number, 1);
    EXPECT_EQ(steps[8].text, "out.png");
    EXPECT_EQ(steps[9].kind, InputStep::Write);
    EXPECT_EQ(steps[9].file, "/run/control");
    // The first word after "write" is the file and the rest is the text. The inner blank stays,
    // the blank at the end of the line is cut.
    EXPECT_EQ(steps[9].text, "trade game");
    EXPECT_EQ(steps[10].kind, InputStep::Stop);
    EXPECT_EQ(steps[10].line, 13);
}

TEST(InputScript, WaitingForAnElementToGoOrToStandStill)
{
    struct Case {
        const char* text;
        InputStep::Kind kind;
    };
    // Both waits take the same two words, so one loop checks both kinds. The window's name keeps
    // its "_1" ending as written.
    for (const Case& c : {Case{"wait hidden TradeMainBag.ui_1 Back\n", InputStep::WaitHidden},
                          Case{"wait settled TradeMainBag.ui_1 Back\n", InputStep::WaitSettled}}) {
        std::vector<InputStep> steps;
        std::string error;
        ASSERT_TRUE(host::parseInputScript(c.text, steps, error)) << error;
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].kind, c.kind) << c.text;
        EXPECT_EQ(steps[0].window, "TradeMainBag.ui_1");
        EXPECT_EQ(steps[0].element, "Back");
    }
}

// GoogleTest does not let one suite name serve both TEST and TEST_F, so the tests that need a
// scene with windows have a suite of their own.
class InputScriptOnWindows : public uitest::WindowSceneTest {};

// A window opening through the panel registry grows in about its centre: an element at its
// middle stands where it will be from the first frame, yet a touch there misses it.
TEST_F(InputScriptOnWindows, ASettledWaitWaitsForItsWindowToGrowInWhole)
{
    UI* c = uitest::window("C");
    uitest::button(c, "Inner", 0, 0);
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    // The window is hidden before it is registered, so that OpenUI has a real opening to play.
    c->setVisible(false);
    panels->AddHandleUI(c, 0, false);
    panels->OpenUI(c);
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("wait settled C Inner\nstop\n", steps, error)) << error;
    host::InputScript script(std::move(steps));
    // Nothing advances the panels in these three frames, so the window stays at its small starting
    // size and the button does not move. A wait that only compared the button's place with the
    // frame before would end on the second call.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(script.afterFrame().stop) << "still where it was, but its window is still small";
    // One step of a whole second finishes the growth. The button stands where it stood on the last
    // call, so the very next call ends the wait.
    panels->Update(1.f);
    EXPECT_TRUE(script.afterFrame().stop) << "grown in whole and where it was the frame before";
    // The registry is a singleton and outlives this test, so the window is taken out of it before
    // the scene goes.
    panels->forgetPanel(c);
}

// Returns a reference, so that the test can set the time by assigning to the call, while tipNow
// hands the same value to the tips. The time is in milliseconds and moves only when the test moves
// it.
int64_t& tipClock()
{
    static int64_t now = 0;
    return now;
}
int64_t tipNow() { return tipClock(); }

// A shot taken while a tip still rises or waits its turn catches tips over each other.
TEST_F(InputScriptOnWindows, WaitingUntilTheFloatingTipsHaveGone)
{
    // The time and the clock are set before a tip is shown, so that both tips are timed from the
    // same known moment. The rows below add their milliseconds to it.
    tipClock() = 5000000;
    MessageTips::setClock(tipNow);
    MessageTips* tips = MessageTips::instance();
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("wait tips gone\nstop\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, InputStep::WaitTipsGone);
    host::InputScript script(std::move(steps));
    tips->showMessageTips("The branch was chosen");
    tips->showMessageTips("The talent was learnt");  // 200 ms behind the first
    // Both tips came at the same reading of the clock, so the second is not due yet. The wait has
    // to look at both lists.
    ASSERT_EQ(1u, tips->getShownTips().size());
    ASSERT_EQ(1u, tips->getPendingTips().size());
    // The first tip's window is noted while it is the only one shown, to check at the end that it
    // was hidden.
    UI* first = tips->getShownTips().front().window;
    const struct {
        int64_t ms;         // the clock then
        bool showsPending;  // the pending tip is due: shown at the next update
        bool gone;          // the wait is over
        const char* why;
    } moments[] = {
        {0, false, false, "the first rises, the second waits its turn"},
        {1600, false, false, "the first faded out; the second still waits"},
        {1600, true, false, "the second is on screen"},
        {3200, false, true, "both rose and faded out"},
    };
    // The order within a row matters: the clock is set, a due tip is brought on screen, the shown
    // tips are moved on to that time, and only then does the script look. Two rows share 1600 ms:
    // in the first of them no tip can be seen but one is still pending, which must not end the
    // wait. The second tip then needs its own 1600 ms, which makes 3200.
    for (const auto& m : moments) {
        tipClock() = 5000000 + m.ms;
        if (m.showsPending)
            tips->update(0.f);
        for (const MSGTips_Data& tip : tips->getShownTips())
            MessageTips::MessageTipsUpdateCallBack(tip.window, 0.1f);
        EXPECT_EQ(m.gone, script.afterFrame().stop) << m.why;
    }
    EXPECT_FALSE(first->isVisible());
    tips->unInit();
    // Takes the test's clock out again, or later tests would run on a time that stands still.
    MessageTips::setClock(nullptr);
}

TEST(InputScript, AnElementNamedByItsTextInQuotes)
{
    struct Case {
        const char* text;
        InputStep::Kind kind;
    };
    // The two blanks between "of" and "trials" are there on purpose: splitting at blanks and
    // joining again would lose one. The steps also differ in what follows the quotes: nothing, a
    // comment, a number.
    for (const Case& c : {Case{"tap Npc_Dialog.ui \"Tower of  trials\"\n", InputStep::TapElement},
                          Case{"wait shown Npc_Dialog.ui \"Tower of  trials\"  # the row\n", InputStep::WaitShown},
                          Case{"hold Npc_Dialog.ui \"Tower of  trials\" 5\n", InputStep::Hold}}) {
        std::vector<InputStep> steps;
        std::string error;
        ASSERT_TRUE(host::parseInputScript(c.text, steps, error)) << error;
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].kind, c.kind) << c.text;
        EXPECT_EQ(steps[0].window, "Npc_Dialog.ui");
        // The quotes stay in the element, so the step still differs from one that gives an
        // element's name. An actor's name, by contrast, loses its quotes.
        EXPECT_EQ(steps[0].element, "\"Tower of  trials\"") << "one word, quotes and spaces kept";
    }
}

TEST(InputScript, AnActorWaitedForAndTappedByItsName)
{
    struct Case {
        const char* text;
        const char* name;
        bool newOne;
    };
    // A name of one word may stand bare, one with a blank needs quotes: the table of refused lines
    // has "tap actor Field slime" without them. The word "new" after the name sets newActor and is
    // not part of the name.
    for (const Case& c : {Case{"tap actor Trader\n", "Trader", false},
                          Case{"tap actor \"Field slime\" new  # the next\n", "Field slime", true},
                          Case{"wait actor \"Field slime\" new\n", "Field slime", true},
                          Case{"wait actor Trader\n", "Trader", false}}) {
        std::vector<InputStep> steps;
        std::string error;
        ASSERT_TRUE(host::parseInputScript(c.text, steps, error)) << error;
        ASSERT_EQ(steps.size(), 1u);
        // The first letter is enough to tell the rows apart: 't' for tap, 'w' for wait.
        EXPECT_EQ(steps[0].kind, c.text[0] == 't' ? InputStep::TapActor : InputStep::WaitActor) << c.text;
        EXPECT_EQ(steps[0].text, c.name) << "the name, without its quotes";
        EXPECT_EQ(steps[0].newActor, c.newOne) << c.text;
    }
}

TEST(InputScript, WaitingForAFile)
{
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("wait file /run/bob-done\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, InputStep::WaitFile);
    // The path goes into the step's file, as it does for "write" and "wait line", not into its
    // text.
    EXPECT_EQ(steps[0].file, "/run/bob-done");
}

// The waits for what is at a point of the screen: an actor, a cool-down.
TEST(InputScript, WaitingForWhatIsAtAPointWaitsWhileNoWorldRuns)
{
    struct Case {
        const char* text;
        InputStep::Kind kind;
    };
    for (const Case& c : {Case{"wait actor 337 566\nstop\n", InputStep::WaitActor},
                          Case{"wait cool-down 337 566\nstop\n", InputStep::WaitCoolDown}}) {
        std::vector<InputStep> steps;
        std::string error;
        ASSERT_TRUE(host::parseInputScript(c.text, steps, error)) << error;
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[0].kind, c.kind) << c.text;
        // The point is kept in x and y, as for a tap on a point.
        EXPECT_EQ(steps[0].x, 337.f);
        EXPECT_EQ(steps[0].y, 566.f);
        host::InputScript script(std::move(steps));
        // A wait that is met lets the script go on to the next step within the same call, so a
        // stop here would mean that the wait had passed. The second call shows that it does not
        // give up after one frame either.
        EXPECT_FALSE(script.afterFrame().stop) << c.text;
        EXPECT_FALSE(script.afterFrame().stop) << c.text;
    }
}

TEST(InputScript, WaitingForTheHeroOrTheFollowersWaitsWhileNoWorldRuns)
{
    // The words come in opposite pairs. If "afoot" were taken as merely "not riding", or
    // "standing" as "not walking", a missing hero would meet the wait at once.
    for (const char* does : {"riding", "afoot", "walking", "standing"}) {
        std::vector<InputStep> steps;
        std::string error;
        ASSERT_TRUE(host::parseInputScript(std::string("wait hero ") + does + "\nstop\n", steps, error)) << error;
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[0].kind, InputStep::WaitHero);
        EXPECT_EQ(steps[0].text, does);
        host::InputScript script(std::move(steps));
        EXPECT_FALSE(script.afterFrame().stop) << does << ": no hero is neither";
        EXPECT_FALSE(script.afterFrame().stop) << does;
    }
    // Nor do followers rest where no world is.
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("wait followers resting\nstop\n", steps, error)) << error;
    EXPECT_EQ(steps[0].kind, InputStep::WaitFollowersResting);
    host::InputScript followers(std::move(steps));
    EXPECT_FALSE(followers.afterFrame().stop);
    EXPECT_FALSE(followers.afterFrame().stop);
}

TEST(InputScript, WaitingForTheGameConnectionToBeIdleTakesTwoFrames)
{
    // Without a connection nothing is left to handle: the first frame that sees it so
    // draws what came before, the one after it shows that.
    std::vector<InputStep> steps;
    std::string error;
    // The step after the wait is a shot and not a stop, because what matters is which frame the
    // picture is taken of.
    ASSERT_TRUE(host::parseInputScript("wait net idle\nshot idle.png\n", steps, error)) << error;
    ASSERT_EQ(InputStep::WaitNetIdle, steps[0].kind);
    host::InputScript script(std::move(steps));
    EXPECT_TRUE(script.afterFrame().shot.empty());
    EXPECT_EQ("idle.png", script.afterFrame().shot);
}

// Appends to the file as a server writes its log, a piece at a time.
void append(const std::string& path, const std::string& piece)
{
    // The stream is a temporary, closed at the end of the statement, so the piece is in the file
    // before the script looks again. Append mode makes the file when there is none, and binary
    // mode keeps the bytes as given.
    std::ofstream(path, std::ios::app | std::ios::binary) << piece;
}

// The script of that text (none, and a failure, when it does not parse).
host::InputScript scriptOf(const std::string& text)
{
    std::vector<InputStep> steps;
    std::string error;
    // An ASSERT would not compile here, as it returns without a value from a function that has to
    // return one. So a text that does not parse is reported and the function goes on.
    EXPECT_TRUE(host::parseInputScript(text, steps, error)) << error;
    return host::InputScript(std::move(steps));
}

TEST(InputScript, WaitingForALineOfAFile)
{
    const std::string log = testsupport::freshDir() + "/server.log";
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(
        host::parseInputScript("wait line " + log + " questId=2  aims=[{count=1}]  # the kill\nstop\n", steps, error))
        << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, InputStep::WaitLine);
    EXPECT_EQ(steps[0].file, log);
    // The first word after "line" is the file, the rest the text to look for. Its two blanks have
    // become one and the comment is gone, so the text must be looked for as the log writes it,
    // with single blanks.
    EXPECT_EQ(steps[0].text, "questId=2 aims=[{count=1}]");
    host::InputScript script(std::move(steps));
    // A missing file is no error: the wait goes on until somebody writes it.
    EXPECT_FALSE(script.afterFrame().stop) << "no file yet";
    // The second line differs from the wanted one only in count=0, so a match on the questId alone
    // would show here.
    append(log, "ready\nsend game 3 GS2U_PlayerTaskProgressChanged questId=2 aims=[{count=0}]\n");
    EXPECT_FALSE(script.afterFrame().stop) << "no line with the text";
    // The line comes in two writes, the text cut in the middle: the first half alone is no match.
    append(log, "send game 3 GS2U_PlayerTaskProgressChanged questId=2 aims=[{co");
    EXPECT_FALSE(script.afterFrame().stop);
    // This completes the line begun before. The wanted text stands in its middle, with words
    // before and after it, so it need not be the whole line.
    append(log, "unt=1}] more\n");
    EXPECT_TRUE(script.afterFrame().stop) << "the line is there";
}

// A slime's kill and the next slime's arrival: the second wait takes only an arrival
// after the kill, not the one before it.
TEST(InputScript, AWaitForALineLooksAfterTheLineTheLastWaitOnTheFileFound)
{
    const std::string log = testsupport::freshDir() + "/server.log", other = testsupport::testDir() + "/other.log";
    host::InputScript script = scriptOf("wait line " + log + " count=1\nwait line " + other + " ready\nwait line " +
                                        log + " LookInfoMonsterList\nstop\n");
    testsupport::writeFile(other, "ready\n");
    // The first wait finds count=1 in the second line of the log, so the third wait starts at
    // PlayerMoveInfo and finds no arrival. The wait on the other file in between does not lose
    // that place. All of this happens within one call.
    append(log, "send LookInfoMonsterList monsterId=200\nsend count=1\nsend PlayerMoveInfo\n");
    EXPECT_FALSE(script.afterFrame().stop) << "the arrival before the kill does not count";
    ASSERT_NE(nullptr, script.waiting());
    EXPECT_EQ(3, script.waiting()->line) << "a wait on another file reads that file from its start";
    append(log, "send LookInfoMonsterList monsterId=201\n");
    EXPECT_TRUE(script.afterFrame().stop);
}

TEST(InputScript, AWaitForALineReadsAFileWrittenAnewFromItsStart)
{
    const std::string log = testsupport::freshDir() + "/server.log";
    host::InputScript script = scriptOf("wait line " + log + " killed\nwait line " + log + " ready\nstop\n");
    // The first wait reads all 42 bytes, finds no "killed" and stays. The "ready" in them is there
    // to tempt the second wait later.
    append(log, "a long first line of an earlier run\nready\n");
    EXPECT_FALSE(script.afterFrame().stop);
    // The file now has 7 bytes where 42 were read, which shows that it was written anew. Reading
    // on from byte 42 would miss the "killed". The new text has to stay shorter than the old for
    // this test to work.
    testsupport::writeFile(log, "killed\n");  // shorter than what was read
    EXPECT_FALSE(script.afterFrame().stop) << "the file as it was held a 'ready', the file now does not";
    ASSERT_NE(nullptr, script.waiting());
    EXPECT_EQ(2, script.waiting()->line) << "the new file's 'killed' ends the first wait";
    append(log, "ready\n");
    EXPECT_TRUE(script.afterFrame().stop);
}

// A wait for a line takes a regular file only: a pipe or a device stops the script with
// the reason at once (nothing waits in its open), as does a line past the bound; a file
// longer than a frame's read is read over frames.
TEST(InputScript, AWaitForALineTakesOnlyARegularFileAndReadsItInParts)
{
    const std::string dir = testsupport::freshDir();
    // Nobody opens the other end of this pipe, so a plain blocking open for reading would hang the
    // test here.
    ASSERT_EQ(0, ::mkfifo((dir + "/pipe").c_str(), 0600));
    // A pipe, a device that never ends, and a directory. The device's name is made a std::string
    // because the elements of the braced list must all have one type.
    for (const std::string& file : {dir + "/pipe", std::string("/dev/zero"), dir}) {
        host::InputScript script = scriptOf("wait line " + file + " ready\nstop\n");
        const host::InputRequest request = script.afterFrame();
        EXPECT_EQ("script line 1: " + file + ": not a regular file", request.error) << file;
        // An error comes without a stop: the script does not go on to its next step.
        EXPECT_FALSE(request.stop) << file;
    }
    const std::string log = dir + "/server.log";
    host::InputScript script = scriptOf("wait line " + log + " ready\nstop\n");
    const size_t frame = host::InputScript::kLineReadPerFrame;
    // The dots fill exactly two frames' reads, and the line end and "ready" are left for the
    // third. They also form one line, so kMaxLineBytes must not be less than two frames' reads, or
    // the script would end with an error instead.
    testsupport::writeFile(log, std::string(frame * 2, '.') + "\nready\n");
    EXPECT_FALSE(script.afterFrame().stop);
    EXPECT_FALSE(script.afterFrame().stop);
    EXPECT_TRUE(script.afterFrame().stop) << "the line after two frames' reads";
    host::InputScript longLine = scriptOf("wait line " + log + " never\nstop\n");
    // No line end is written: the line counts as too long as soon as the bytes read pass the
    // bound, without its end being seen.
    testsupport::writeFile(log, std::string(host::InputScript::kMaxLineBytes + 2, '.'));
    std::string error;
    // The long line too is read in parts, so the error may need more than one frame. The loop
    // keeps the first error and gives up after three calls.
    for (int n = 0; n < 3 && error.empty(); ++n)
        error = longLine.afterFrame().error;
    EXPECT_EQ("script line 1: " + log + ": a line longer than " + std::to_string(host::InputScript::kMaxLineBytes) +
                  " bytes",
              error);
}

TEST(InputScript, WaitingForAText)
{
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("wait text MessageBoxUI.ui_1 textBox in  5 s # left\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, InputStep::WaitText);
    EXPECT_EQ(steps[0].window, "MessageBoxUI.ui_1");
    EXPECT_EQ(steps[0].element, "textBox");
    // The text is the rest of the line after the element, with its two blanks made one and the
    // comment cut.
    EXPECT_EQ(steps[0].text, "in 5 s");
    EXPECT_FALSE(host::parseInputScript("wait text MessageBoxUI.ui_1 textBox\n", steps, error)) << "no text";
    EXPECT_NE(error.find("line 1: wait needs"), std::string::npos) << error;
}

TEST(InputScript, HoldingAnElement)
{
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("hold FriendTalk.ui Button22 180\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, InputStep::Hold);
    EXPECT_EQ(steps[0].window, "FriendTalk.ui");
    // The digits at the end of the name belong to the element. The number is the separate last
    // word and must be at least 1, as the refused lines show.
    EXPECT_EQ(steps[0].element, "Button22");
    EXPECT_EQ(steps[0].number, 180);
}

TEST(InputScript, DraggingAnElement)
{
    std::vector<InputStep> steps;
    std::string error;
    // The x and y may be negative or zero, but the last number must be at least 1: the second line
    // is the smallest drag that is taken.
    ASSERT_TRUE(host::parseInputScript("drag Jigsaw.ui Piece7 160 -20 10\ndrag Jigsaw.ui Piece1 0 0 1\n", steps, error))
        << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, InputStep::Drag);
    EXPECT_EQ(steps[0].window, "Jigsaw.ui");
    EXPECT_EQ(steps[0].element, "Piece7");
    EXPECT_EQ(steps[0].x, 160.f);
    EXPECT_EQ(steps[0].y, -20.f);
    EXPECT_EQ(steps[0].number, 10);
    EXPECT_EQ(steps[1].number, 1);
    EXPECT_EQ(steps[1].line, 2);
}

TEST(InputScript, LinesItRefuses)
{
    struct Case {
        const char* text;
        // Only the start of the message, so that the rest of its wording can change without
        // touching the table.
        const char* error;
    };
    // The large numbers check that a value is tested before it is narrowed. 2147483648 is one more
    // than a 32-bit int holds. Cut to 32 bits, 4294967296 would become 0 and 4294967297 would
    // become 1, which a hold or a drag would accept. 100000000000000000000 does not fit in 64 bits
    // either.
    const Case cases[] = {
        {"jump 3\n", "line 1: unknown step 'jump'"},
        {"wait state 11\n", "line 1: wait needs"},
        {"wait state 0\n", "line 1: wait needs"},
        {"\nwait frames -1\n", "line 2: wait needs"},
        {"wait frames 2147483648\n", "line 1: wait needs"},
        {"wait frames 4294967296\n", "line 1: wait needs"},
        {"wait frames 100000000000000000000\n", "line 1: wait needs"},
        {"wait actor 4294967296 566\n", "line 1: wait needs"},
        {"tap place 100000000000000000000 400\n", "line 1: tap needs"},
        {"wait shown OnlyWindow\n", "line 1: wait needs"},
        {"wait hidden OnlyWindow\n", "line 1: wait needs"},
        {"wait settled OnlyWindow\n", "line 1: wait needs"},
        {"wait file\n", "line 1: wait needs"},
        {"wait tips\n", "line 1: wait needs"},
        {"wait actor 337\n", "line 1: wait needs"},
        {"wait actor here there\n", "line 1: wait needs"},
        {"wait actor 337 566 again\n", "line 1: wait needs"},
        {"wait tips shown\n", "line 1: wait needs"},
        {"wait hero\n", "line 1: wait needs"},
        {"wait hero flying\n", "line 1: wait needs"},
        {"wait hero riding now\n", "line 1: wait needs"},
        {"wait cool-down 892\n", "line 1: wait needs"},
        {"wait cool-down here 645\n", "line 1: wait needs"},
        {"wait file a b\n", "line 1: wait needs"},
        {"wait net\n", "line 1: wait needs"},
        {"wait net busy\n", "line 1: wait needs"},
        {"wait followers\n", "line 1: wait needs"},
        {"wait line /run/server.log\n", "line 1: wait needs"},
        {"tap\n", "line 1: tap needs"},
        {"tap a b c\n", "line 1: tap needs"},
        {"tap actor Field slime\n", "line 1: tap needs"},
        {"tap actor\n", "line 1: tap needs"},
        {"tap place here 400\n", "line 1: tap needs"},
        {"\ntap place 900\n", "line 2: tap needs"},
        {"tap Npc_Dialog.ui \"Tower of\n", "line 1: tap needs"},
        {"type\n", "line 1: type needs a text"},
        {"type    \n", "line 1: type needs a text"},
        {"key home\n", "line 1: key needs"},
        {"shot\n", "line 1: shot needs"},
        {"stop now\n", "line 1: stop takes nothing"},
        {"write /tmp/f\n", "line 1: write needs a file and a text"},
        {"hold FriendTalk.ui Button22\n", "line 1: hold needs"},
        {"hold FriendTalk.ui Button22 0\n", "line 1: hold needs"},
        {"hold FriendTalk.ui Button22 x\n", "line 1: hold needs"},
        {"hold FriendTalk.ui Button22 4294967297\n", "line 1: hold needs"},
        {"drag Jigsaw.ui Piece7 160 0 4294967297\n", "line 1: drag needs"},
        {"drag Jigsaw.ui Piece7 160 0\n", "line 1: drag needs"},
        {"drag Jigsaw.ui Piece7 160 0 0\n", "line 1: drag needs"},
        {"drag Jigsaw.ui Piece7 1.5 0 10\n", "line 1: drag needs"},
        {"drag Jigsaw.ui Piece7 160 0 10 more\n", "line 1: drag needs"},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so that no message of an earlier row can pass for this one's.
        std::vector<InputStep> steps;
        std::string error;
        EXPECT_FALSE(host::parseInputScript(c.text, steps, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so the result is 0 when
        // the message begins with the expected words and npos otherwise.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

// A text field of the engine's input method that keeps what it is given.
class Field : public eng::InputMethodClient {
public:
    std::string text;

protected:
    // Takes exactly length bytes and does not rely on a zero at the end. It appends, so text typed
    // twice would show as such.
    void insertText(const char* typed, size_t length) override { text.append(typed, length); }
};

TEST(InputScript, TypingWaitsForAFieldWithTheInput)
{
    // The input method is shared by the whole process. A field left attached by an earlier test
    // would take the text at once, and the wait below would not be seen.
    eng::InputMethod::instance().reset();
    std::vector<InputStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("type Hello\nshot typed.png\nstop\n", steps, error)) << error;
    host::InputScript script(std::move(steps));
    Field field;
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(script.afterFrame().stop) << "no field has the input: the text waits";
    ASSERT_NE(nullptr, script.waiting());
    EXPECT_EQ(InputStep::Type, script.waiting()->kind);
    ASSERT_TRUE(field.attachWithIME());
    // The frame just drawn came before the text: the shot is of the next one.
    EXPECT_TRUE(script.afterFrame().shot.empty());
    // The whole text arrives in the one call that finds the field.
    EXPECT_EQ("Hello", field.text);
    // Asking for the shot ends that call's turn, so the stop comes only with the call after it.
    EXPECT_EQ("typed.png", script.afterFrame().shot);
    EXPECT_TRUE(script.afterFrame().stop);
    // The field is a local, so it gives up the input while it still exists: the shared input
    // method outlives it.
    field.detachWithIME();
}

}  // namespace
