#pragma once
// Command line of the desktop host.

#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    std::string sdcard;                            // SD-card root handed to the renderer initialisation
    std::string resources;                         // resource root
    std::optional<long> frames;                    // stop after this many frames
    std::optional<double> seconds;                 // stop after this much time
    int platformId = 0;                            // what getPlatformID answers
    std::string macAddress = "02:00:00:00:00:01";  // what getMacAddress answers
    std::optional<std::string> screenshot;         // PNG of the last frame
    bool enterUpdate = false;                      // switch to the update state after the first frame
    bool confirmBoxes = false;                     // press YES on message boxes, as a player would
    // PNGs of a frame drawn in a run state: the frame-th one in the state
    // (0: the last one before a message box opened), and the file.
    struct StateShot {
        int state = 0;
        long frame = 0;
        std::string file;
    };
    std::vector<StateShot> stateShots;
    bool window = false;  // draw in a desktop window, with mouse and keyboard input
    // The login server the client settings name from the login screen on.
    std::optional<std::string> loginHost;
    int loginPort = 0;
    // The account the channel SDK logs in with; its password comes from the
    // environment variable passwordEnv, never from the command line.
    std::string account;
    std::string passwordEnv = "QV_PASSWORD";
    std::optional<std::string> pelmoKit;     // the Pelmo kit's answers (HostJava.h)
    std::optional<std::string> inputScript;  // a file of player steps (InputScript.h)
    bool stats = false;                      // print the frame counter by run state at the end
    std::optional<long> miniGameSeed;        // the mini-games' boards drawn from this seed
};

enum class ParseResult { Run, Help, Error };

// Parses argv[1..]; "--name value" and "--name=value" both work. On Error,
// `error` says what was wrong. Empty folder options are left for the caller's defaults.
ParseResult parseOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

const char* usageText();

}  // namespace host
