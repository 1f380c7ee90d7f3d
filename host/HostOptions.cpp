/*
 * Command-line arguments are turned into host settings in one pass from left to right, stopping at
 * the first error or help request. Each argument is split into a name and an optional inline
 * value, then handled as a plain switch or given a value, which is checked and stored. Two strict
 * number readers serve the numeric options and reject text with anything left over. Settings are
 * written as they are met, so after an error the output still holds those from earlier arguments.
 * A repeated option overwrites its earlier value, except for state shots, which add up.
 */
#include "host/HostOptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace host {

namespace {

// Reads a whole decimal number and leaves out untouched on failure. Leading blanks and a sign
// pass, as strtol allows them, so callers check the range themselves.
bool parseLong(const std::string& s, long& out)
{
    if (s.empty())
        return false;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The end pointer must have reached the terminator: "12x" stops at the x, and "abc" stops
    // where it began, so both are refused.
    if (errno != 0 || *end != '\0')
        return false;
    out = v;
    return true;
}

bool parseDouble(const std::string& s, double& out)
{
    if (s.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod also accepts "inf" and "nan", which would get past its error check; the finite test
    // turns them away.
    if (errno != 0 || *end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

}  // namespace

// Nothing ties this text to the parser, so an option or range changed in parseOptions has to be
// changed here by hand.
const char* usageText()
{
    return "usage: quorvel [options]\n"
           "  --sdcard DIR        SD-card root handed to the game (default: run/sdcard in the build)\n"
           "  --resources DIR     resource root (default: run/resources in the build)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds\n"
           "  --platform-id N     platform id the Java side reports (default 0)\n"
           "  --mac-address TEXT  MAC address the Java side reports\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --state-shot N[@F]=FILE  write a PNG of the F-th frame drawn in run state N (without @F:\n"
           "                      the last one before a message box opened); repeatable\n"
           "  --update            enter the update state (1) after the first frame, whatever the\n"
           "                      start-up states before it ask\n"
           "  --confirm-boxes     press YES on every message box half a second after it opens\n"
           "  --login-server H:P  the login server (host and port) the login screen connects to\n"
           "  --account NAME      the account the channel SDK logs in with; the password is read\n"
           "                      from the environment variable of --password-env (default QV_PASSWORD)\n"
           "  --password-env VAR  the environment variable holding the account's password\n"
           "  --pelmo-kit FILE    the Pelmo platform kit's answers (platform 1651): its lines\n"
           "                      'self RECORD', 'installed RECORDS' and 'not-installed RECORDS'\n"
           "                      give the own account reported at login and the friend lists\n"
           "  --input FILE        play the steps of FILE (wait state N, wait frames N, wait shown W E,\n"
           "                      wait hidden W E, wait settled W E, wait text W E TEXT, wait tips gone,\n"
           "                      wait actor X Y [new], wait actor NAME [new],\n"
           "                      wait hero riding|afoot|walking|standing, wait cool-down X Y, wait net idle,\n"
           "                      wait followers resting, wait file F, wait line F TEXT,\n"
           "                      tap W E, tap X Y, tap actor NAME [new], tap place X Y, hold W E N,\n"
           "                      drag W E DX DY N, type TEXT, key back, shot FILE, write FILE TEXT, stop)\n"
           "  --mini-game-seed N  the mini-games (jigsaw, tile game, cards) draw from a generator\n"
           "                      of their own seeded with N (0 or more), so their boards repeat\n"
           "  --stats             at the end, print per run state the median, 90th percentile and most\n"
           "                      of each frame's draw calls, quads, bytes uploaded to GL,\n"
           "                      main-thread CPU milliseconds and main-thread heap allocations\n"
           "                      (the client's, and the GL driver's apart); and with each\n"
           "                      script shot, the same of the frame it shows\n"
           "  --window            play in a desktop window instead of drawing off-screen:\n"
           "                      the left mouse button is a touch (Ctrl+drag: a two-finger\n"
           "                      pinch), Escape the back key, F1 the menu key, the arrow\n"
           "                      keys the direction keys; typing goes to the text input\n"
           "  --help              show this text\n"
           "Without --frames or --seconds the host runs until the game exits, the back key\n"
           "(Ctrl-C, or Escape in the window) goes unanswered, the window is closed, or it\n"
           "is terminated. When the game asks the Java part to restart, the host stops with\n"
           "exit code 3.\n";
}

ParseResult parseOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only, so "--state-shot=3@2=a.png" gives the name
        // "--state-shot" and the value "3@2=a.png". The value is copied out before the name is cut
        // short. A single-dash argument is never split.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--help" || name == "-h" || name == "--window") {
            if (inlineValue) {
                error = name + " takes no value";
                return ParseResult::Error;
            }
            // Help ends the parse at once: later arguments are not looked at, while an error in an
            // earlier one has already been returned.
            if (name != "--window")
                return ParseResult::Help;
            out.window = true;
            continue;
        }
        // The assignment below picks its target by name, with confirmBoxes as the fallback. A
        // switch added to this condition needs its own branch there, or it would turn on box
        // confirmation.
        if (name == "--update" || name == "--confirm-boxes" || name == "--stats") {
            if (inlineValue) {
                error = name + " takes no value";
                return ParseResult::Error;
            }
            (name == "--update" ? out.enterUpdate : name == "--stats" ? out.stats : out.confirmBoxes) = true;
            continue;
        }
        // Checked before a value is taken, so a mistyped last option is reported as unknown and
        // not as lacking a value. A new option must be listed here and also handled below; if only
        // listed, its value would be read and silently dropped.
        const bool known = name == "--state-shot" || name == "--sdcard" || name == "--resources" ||
                           name == "--frames" || name == "--seconds" || name == "--platform-id" ||
                           name == "--mac-address" || name == "--screenshot" || name == "--login-server" ||
                           name == "--account" || name == "--password-env" || name == "--input" ||
                           name == "--password" || name == "--mini-game-seed" || name == "--pelmo-kit";
        if (!known) {
            error = "unknown option '" + args[i] + "'";
            return ParseResult::Error;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like and moves the loop past it: in
            // "--account --stats" the account becomes "--stats". This also lets "--frames -5"
            // reach the range check.
            value = args[++i];
        } else {
            error = name + " needs a value";
            return ParseResult::Error;
        }
        // Catches "--account=", where an inline value is present but empty, as well as an empty
        // separate argument.
        if (value.empty()) {
            error = name + " needs a non-empty value";
            return ParseResult::Error;
        }

        // The name is in the known list so that it gets this message and not the unknown-option
        // one. Unlike the other value errors, the text does not repeat what was given.
        if (name == "--password") {
            error = "--password is not taken on the command line: put it in the environment variable of --password-env";
            return ParseResult::Error;
        }
        if (name == "--login-server") {
            // The last colon divides host from port, so a host may contain colons: "::1:7000"
            // gives "::1" and 7000. A colon at position 0 means an empty host, and "name:" fails
            // because parseLong refuses empty text.
            const size_t colon = value.rfind(':');
            long port = 0;
            if (colon == std::string::npos || colon == 0 || !parseLong(value.substr(colon + 1), port) || port < 1 ||
                port > 65535) {
                error = "--login-server needs HOST:PORT with a port from 1 to 65535, not '" + value + "'";
                return ParseResult::Error;
            }
            out.loginHost = value.substr(0, colon);
            out.loginPort = static_cast<int>(port);
            continue;
        }
        // These four are stored as given, with no check beyond being non-empty. The final else
        // belongs to --input, so a name added to the condition needs its own branch.
        if (name == "--account" || name == "--password-env" || name == "--input" || name == "--pelmo-kit") {
            if (name == "--account")
                out.account = value;
            else if (name == "--password-env")
                out.passwordEnv = value;
            else if (name == "--pelmo-kit")
                out.pelmoKit = value;
            else
                out.inputScript = value;
            continue;
        }
        if (name == "--sdcard") {
            out.sdcard = value;
        } else if (name == "--resources") {
            out.resources = value;
        } else if (name == "--frames") {
            long n = 0;
            if (!parseLong(value, n) || n <= 0) {
                error = "--frames needs a whole number above 0, not '" + value + "'";
                return ParseResult::Error;
            }
            out.frames = n;
        } else if (name == "--seconds") {
            double s = 0;
            if (!parseDouble(value, s) || s <= 0) {
                error = "--seconds needs a number above 0, not '" + value + "'";
                return ParseResult::Error;
            }
            out.seconds = s;
        } else if (name == "--platform-id") {
            long n = 0;
            // A long can be wider than an int, so the upper bound has to be tested before the cast
            // below.
            if (!parseLong(value, n) || n < 0 || n > INT_MAX) {
                error = "--platform-id needs a whole number from 0, not '" + value + "'";
                return ParseResult::Error;
            }
            out.platformId = static_cast<int>(n);
        } else if (name == "--mini-game-seed") {
            long n = 0;
            if (!parseLong(value, n) || n < 0) {
                error = "--mini-game-seed needs a whole number from 0, not '" + value + "'";
                return ParseResult::Error;
            }
            out.miniGameSeed = n;
        } else if (name == "--mac-address") {
            out.macAddress = value;
        } else if (name == "--screenshot") {
            out.screenshot = value;
        } else if (name == "--state-shot") {
            const size_t eq = value.find('=');
            // The first equals sign ends the state part, so the file name may itself contain "="
            // or "@". For "4@2=a.png" this is "4@2", giving state 4, frame 2 and file "a.png".
            const std::string which = eq == std::string::npos ? std::string() : value.substr(0, eq);
            const size_t at = which.find('@');
            // Frame stays 0 when no "@" is given. A typed frame must be at least 1, so 0 always
            // means that none was named.
            long state = 0, frame = 0;
            // The order matters: the test for a missing equals sign comes first, since adding 1 to
            // npos would wrap to 0. Without "@", the first substr takes the whole text. "4@=a.png"
            // and "@2=a.png" fail, as one of their numbers is empty.
            const bool ok = eq != std::string::npos && eq + 1 < value.size() && parseLong(which.substr(0, at), state) &&
                            state >= 1 && state <= 10 &&
                            (at == std::string::npos || (parseLong(which.substr(at + 1), frame) && frame >= 1));
            if (!ok) {
                error = "--state-shot needs STATE[@FRAME]=FILE with a run state from 1 to 10, not '" + value + "'";
                return ParseResult::Error;
            }
            out.stateShots.push_back({static_cast<int>(state), frame, value.substr(eq + 1)});
        }
    }
    // Reached with no arguments too, in which case out keeps whatever the caller put there.
    return ParseResult::Run;
}

}  // namespace host
