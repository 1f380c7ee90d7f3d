/*
 * Runs one session of the game on the desktop, from the options to the exit code. Folders, input
 * files and the password are checked first, so a mistake in them ends the run before the game
 * starts. The Java side's handlers are installed before the engine starts, because the game's
 * initialisation runs inside that start. The loop then takes input, runs a frame, serves the
 * script and the pictures, looks for a reason to stop and waits for the next frame's time. After
 * the loop come the statistics, the pictures still to be written and the choice of exit code.
 */
#include "host/Host.h"

#include "common/util/Log.h"
#include "engine/RegularFile.h"
#include "engine/window/WindowGLView.h"
#include "host/EngineDriver.h"
#include "host/FrameStats.h"
#include "host/HostJava.h"
#include "host/HostWindow.h"
#include "host/InputScript.h"
#include "platform/bridge/HostKeyStore.h"
#include "platform/services/HostDriver.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace host {

namespace fs = std::filesystem;

namespace {

// Surface size the renderer reports.
constexpr int kSurfaceWidth = 1280;
constexpr int kSurfaceHeight = 720;
// The input script's and the Pelmo kit's files at most.
constexpr std::size_t kMaxInputFileBytes = std::size_t(4) << 20;

// The signal handlers touch only these two, of the type the language lets a handler write; the
// loop looks at them once a frame. Interrupts are counted rather than flagged, so that a later one
// can be told from the first.
volatile std::sig_atomic_t g_backKeys = 0;
volatile std::sig_atomic_t g_terminate = 0;

void onInterrupt(int) { g_backKeys = g_backKeys + 1; }
void onTerminate(int) { g_terminate = 1; }

// The build folder: the host lives in <build>/bin.
fs::path buildDir(const char* argv0)
{
    std::error_code ec;
    // The link names the running binary even when argv0 is a bare name found through the search
    // path; argv0 is the fallback.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = fs::absolute(argv0, ec);
    // Drops the file name and then the bin folder: /work/build/bin/host gives /work/build.
    return exe.parent_path().parent_path();
}

// Fills in the default folders in the options themselves, so the rest of the run can take both
// paths as set. On false the reason has been printed.
bool prepareFolders(HostOptions& o, const char* argv0)
{
    const fs::path build = buildDir(argv0);
    if (o.sdcard.empty())
        o.sdcard = (build / "run" / "sdcard").string();
    std::error_code ec;
    fs::create_directories(o.sdcard, ec);
    // A path that is not a folder is refused even if the call set no error; the message then ends
    // without a system reason.
    if (ec || !fs::is_directory(o.sdcard)) {
        std::fprintf(stderr, "quorvel: cannot use %s as the SD-card folder%s%s\n", o.sdcard.c_str(), ec ? ": " : "",
                     ec ? ec.message().c_str() : "");
        return false;
    }
    // What the Java part keeps ready on a device: the channel's folder (the
    // log goes there) and the app's own writable folder.
    for (const fs::path& dir : {fs::path(o.sdcard) / (std::string("quorvel") + logChannelSuffix(o.platformId)),
                                fs::path(EngineDriver::writableFolder(o.sdcard))}) {
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "quorvel: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
            return false;
        }
    }
    // Only a folder named in the options has to exist here; the default path is filled in without
    // a check.
    if (o.resources.empty()) {
        o.resources = (build / "run" / "resources").string();
    } else if (!fs::is_directory(o.resources)) {
        std::fprintf(stderr, "quorvel: the resource folder %s does not exist\n", o.resources.c_str());
        return false;
    }
    return true;
}

// Why the screenshot cannot be written ("" when it can), found before any
// frame runs. A file that was not there is not left behind.
std::string screenshotProblem(const std::string& path)
{
    // Looked up before the open, which creates a missing file and would hide the answer.
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    // Opened without truncation, so an earlier picture keeps its contents if the run ends before a
    // new one is written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    if (!existed)
        ::unlink(path.c_str());
    return "";
}

}  // namespace

int runHost(HostOptions o, const char* argv0)
{
    if (!prepareFolders(o, argv0))
        return 1;
    if (o.screenshot) {
        const std::string problem = screenshotProblem(*o.screenshot);
        if (!problem.empty()) {
            std::fprintf(stderr, "quorvel: cannot write the screenshot %s: %s\n", o.screenshot->c_str(),
                         problem.c_str());
            return 1;
        }
    }
    // Holds the window only until the engine starts; ownership then passes to the driver.
    std::unique_ptr<eng::WindowGLView> windowView;
    if (o.window) {
        windowView = std::make_unique<eng::WindowGLView>();
        std::string error;
        if (!windowView->init(kSurfaceWidth, kSurfaceHeight, "quorvel", error)) {
            std::fprintf(stderr, "quorvel: --window: %s\nRun without --window to draw off-screen.\n", error.c_str());
            // A window that cannot be opened has its own exit code, apart from the 1 of the other
            // failures.
            return 2;
        }
        // The back buffer is gone after each swap: keep the frames for the
        // screenshots (the last frame's, the states' and the input script's).
        windowView->setKeepPresentedFrame(o.screenshot.has_value() || !o.stateShots.empty() ||
                                          o.inputScript.has_value());
        std::fprintf(stderr, "host: window %gx%g (%s, %s)\n", windowView->getFrameSize().width,
                     windowView->getFrameSize().height, windowView->videoDriver().c_str(),
                     windowView->renderer().c_str());
    }
    std::optional<InputScript> script;
    if (o.inputScript) {
        std::string text;
        if (const std::string why = eng::readRegularFile(*o.inputScript, kMaxInputFileBytes, text); !why.empty()) {
            std::fprintf(stderr, "quorvel: cannot read the input script %s: %s\n", o.inputScript->c_str(), why.c_str());
            return 1;
        }
        std::vector<InputStep> steps;
        std::string error;
        if (!parseInputScript(text, steps, error)) {
            std::fprintf(stderr, "quorvel: %s: %s\n", o.inputScript->c_str(), error.c_str());
            return 1;
        }
        script.emplace(std::move(steps));
    }
    std::string password;
    if (!o.account.empty()) {
        const char* value = std::getenv(o.passwordEnv.c_str());
        // Only an unset variable is refused; one set to an empty text passes.
        if (!value) {
            std::fprintf(stderr, "quorvel: --account needs the password in the environment variable %s\n",
                         o.passwordEnv.c_str());
            return 1;
        }
        password = value;
    }
    std::optional<PelmoKitAnswers> pelmoKit;
    if (o.pelmoKit) {
        std::string text;
        std::string error = eng::readRegularFile(*o.pelmoKit, kMaxInputFileBytes, text);
        if (!error.empty())
            error = "cannot read: " + error;
        PelmoKitAnswers answers;
        // A failed read already has its text in error, and the test then stops before the parser,
        // so one message serves both failures.
        if (!error.empty() || !parsePelmoKit(text, answers, error)) {
            std::fprintf(stderr, "quorvel: %s: %s\n", o.pelmoKit->c_str(), error.c_str());
            return 1;
        }
        pelmoKit = std::move(answers);
    }
    // Declared before the engine, so it is destroyed after it: the handlers are still registered
    // while the engine's destructor ends the director.
    HostJava java(HostJavaSettings{o.platformId, o.macAddress, (fs::path(o.sdcard) / "dump").string(),
                                   "desktop_" + std::to_string(o.platformId), o.sdcard, o.resources, o.account,
                                   password});
    // Has to come before install, which registers the kit's handlers only when its answers are
    // present.
    if (pelmoKit)
        java.setPelmoKit(std::move(*pelmoKit));
    java.install();
    // The platform's secure key store: a key file only the user may read.
    bridge::registerHostKeyStore(EngineDriver::writableFolder(o.sdcard));

    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onTerminate);

    EngineDriver engine;
    // Taken before the move below leaves windowView empty. The driver owns the view from then on,
    // so this pointer is good only as long as the engine lives.
    eng::WindowGLView* view = windowView.get();
    const bool started = windowView ? engine.start(std::move(windowView), o.sdcard, o.resources)
                                    : engine.start(kSurfaceWidth, kSurfaceHeight, o.sdcard, o.resources);
    if (!started) {
        std::fprintf(stderr, "quorvel: the game did not start\n");
        return 1;
    }
    std::optional<HostWindow> window;
    if (view)
        window.emplace(view);
    if (o.miniGameSeed)
        hostdriver::seedMiniGames(*o.miniGameSeed);
    std::fprintf(stderr, "host: running\n");

    using Clock = std::chrono::steady_clock;
    // A steady clock, so a change of the system's time neither stalls the frames nor ends a timed
    // run early.
    const Clock::time_point begin = Clock::now();
    Clock::time_point next = begin;
    long frames = 0;
    int backKeysSeen = 0;
    // The last frame drawn in each watched run state.
    std::vector<std::vector<uint8_t>> shots(o.stateShots.size());
    // Counted for each requested picture, not for each state, so two requests for one state keep
    // separate counts.
    std::vector<long> framesInState(o.stateShots.size(), 0);
    int lastState = -1;
    bool gameTookBack = false;
    FrameStats stats;
    // Both the loop's condition and the text printed at the end; null means keep running.
    const char* reason = nullptr;
    bool scriptFailed = false;
    while (!reason) {
        // Input first, as the Java part queues it to the GL thread before a frame.
        if (window && (reason = window->pump()))
            break;
        if (o.stats)
            stats.begin();
        engine.frame();
        // The state is read after the frame, so a frame that changes the state is counted under
        // the new one.
        if (o.stats)
            stats.end(hostdriver::currentRunState());
        ++frames;
        // The first reports from here come at frame 60; install has already sent one of each.
        if (frames % 60 == 0) {
            java.reportMemory();
            java.reportBattery();
        }
        if (frames == 1 && o.enterUpdate)
            hostdriver::enterRunState(1);
        const int state = hostdriver::currentRunState();
        if (state != lastState) {
            std::fprintf(stderr, "host: run state %d\n", state);
            lastState = state;
            // The login screen connects in its first update, after this frame.
            if (state == 4 && o.loginHost)
                hostdriver::setLoginServer(*o.loginHost, o.loginPort);
        }
        if (script) {
            // The script moves on after the frame, so a picture it asks for shows the frame just
            // run.
            const InputRequest request = script->afterFrame();
            if (!request.shot.empty()) {
                // When frames are not drawn, capture returns no pixels and savePixels refuses
                // them, so this ends in the error message.
                if (engine.savePixels(request.shot, engine.capture())) {
                    std::fprintf(stderr, "host: screenshot written to %s\n", request.shot.c_str());
                    if (o.stats)
                        stats.printLast(stderr, request.shot);
                } else
                    std::fprintf(stderr, "quorvel: cannot write the screenshot %s\n", request.shot.c_str());
            }
            if (!request.error.empty()) {
                std::fprintf(stderr, "quorvel: %s\n", request.error.c_str());
                reason = "the input script failed";
                scriptFailed = true;
            } else if (request.stop) {
                reason = "the input script stopped";
            }
        }
        if (!o.stateShots.empty()) {
            // The screen as it stands before a question covers it.
            const bool asking = hostdriver::openMessageBoxes() > 0;
            for (size_t i = 0; i < o.stateShots.size(); ++i) {
                const HostOptions::StateShot& shot = o.stateShots[i];
                if (shot.state != state)
                    continue;
                const long n = ++framesInState[i];
                // With a frame number of 3, frames 1 to 3 are each kept over the one before, so
                // the third stays, or the second if the state lasts only two. Without a number the
                // latest frame is kept; one covered by a question is taken only while there is no
                // picture yet.
                const bool wanted = shot.frame > 0 ? n <= shot.frame : !asking || shots[i].empty();
                if (wanted)
                    shots[i] = engine.capture();
            }
        }
        // Comes after the pictures, so they are taken before this call can answer a box.
        if (o.confirmBoxes)
            hostdriver::confirmMessageBoxes(30);
        const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();

        // A reason the script gave stands. Otherwise the first match wins, so a game that exits on
        // the last counted frame is reported as an exit.
        if (reason) {
        } else if (java.exitRequested())
            reason = "the game exited";
        else if (java.restartRequested())
            reason = "the game asked to restart";
        else if (g_terminate)
            reason = "terminated";
        else if (o.frames && frames >= *o.frames)
            reason = "frame count reached";
        else if (o.seconds && elapsed >= *o.seconds)
            reason = "time reached";
        else if (g_backKeys != backKeysSeen) {
            // The first back key goes to the game (its quit box); an unanswered
            // one, or the next one after that, stops the host.
            backKeysSeen = g_backKeys;
            // Interrupts that came during one frame count as one, since the whole count was just
            // taken over. Once the game has taken a back key, the next interrupt stops the host
            // without asking the game.
            if (gameTookBack || !engine.backKey()) {
                reason = "back key";
            } else {
                gameTookBack = true;
                std::fprintf(stderr, "host: the game took the back key (interrupt again to stop)\n");
            }
        }
        if (reason)
            break;

        // Added to the last deadline and not to the present time, so small delays do not pile up.
        // At an interval of 20 ms, a frame that takes 5 ms is followed by a wait of about 15 ms.
        // The interval is read each time because the game can change it.
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine.animationInterval()));
        const Clock::time_point now = Clock::now();
        if (next < now)
            next = now;  // a slow frame does not make the next ones rush
        // The window's wait can itself return a reason to stop, which the loop's condition then
        // sees.
        if (window)
            reason = window->waitUntil(next);
        else
            std::this_thread::sleep_until(next);
    }
    window.reset();  // a touch or key still held is let go while the game runs
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    std::fprintf(stderr, "host: stopped after %lu frames in %.2f s (%s)\n", engine.framesRun(), elapsed, reason);
    if (o.stats)
        stats.print(stderr);
    // A script that failed has already been reported with its error, so it is not called
    // unfinished as well.
    const bool scriptUnfinished = script && !script->finished() && !scriptFailed;
    if (scriptUnfinished)
        std::fprintf(stderr, "quorvel: the input script did not finish: line %d still waits\n",
                     script->waiting()->line);
    for (size_t i = 0; i < o.stateShots.size(); ++i) {
        // The state never came, or its frames gave no pixels. This is only reported; a picture
        // that cannot be written makes the run fail.
        if (shots[i].empty()) {
            std::fprintf(stderr, "host: no frame of state %d to keep in %s\n", o.stateShots[i].state,
                         o.stateShots[i].file.c_str());
        } else if (engine.savePixels(o.stateShots[i].file, shots[i])) {
            std::fprintf(stderr, "host: state %d screenshot written to %s\n", o.stateShots[i].state,
                         o.stateShots[i].file.c_str());
        } else {
            std::fprintf(stderr, "quorvel: cannot write the screenshot %s\n", o.stateShots[i].file.c_str());
            return 1;
        }
    }
    if (o.screenshot) {
        // Cleared so that an old error from an earlier call is not given as the cause. If it is
        // still zero after a failure, the general text is printed.
        errno = 0;
        if (!engine.saveScreenshot(*o.screenshot)) {
            std::fprintf(stderr, "quorvel: cannot write the screenshot %s: %s\n", o.screenshot->c_str(),
                         errno ? std::strerror(errno) : "no picture of the frame could be made");
            return 1;
        }
        std::fprintf(stderr, "host: screenshot written to %s\n", o.screenshot->c_str());
    }
    // The order sets which code wins: a failed script hides a restart request, and a restart
    // request hides an unfinished script.
    if (scriptFailed)
        return 1;
    if (java.restartRequested())
        return kRestartExit;
    return scriptUnfinished ? kScriptUnfinishedExit : 0;
}

}  // namespace host
