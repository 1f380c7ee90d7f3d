// The application delegate and what runs before the root scene exists: the
// renderer's initialisation (first start, and again after every loss of the
// GL context), launch, and the moves between foreground and background with
// the heartbeat thread that keeps the game connection alive meanwhile.
#pragma once

#include <atomic>
#include <string>

#include "engine/Application.h"

class AppDelegate : public eng::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool initInstance() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    void setAndroid_sdcardpath(std::string path);

    // Delegates made so far in this process (one: later initialisations reload).
    static int createdCount();
};

// True while the app is in the background; read by the heartbeat thread.
extern std::atomic<bool> isBackground;

// Body of the background heartbeat thread: while in the background, the
// heartbeat sender and then a 20 s pause. A thread ends at the first test
// after the app returned to the foreground, or after a later background
// entry started a thread of its own.
void* updateMsg(void* arg);
// The pause between two heartbeats of the thread (tests replace it).
void setHeartbeatThreadPause(void (*pause)(int seconds));

// The distribution-channel id the Java part reports; 0 when it cannot be asked.
int getPlatformID();
// The device MAC address; empty when the Java method is missing.
std::string getMacAddress();

// The renderer's surface was created, width x height pixels, with the SD-card
// root path: the first call starts the application, later ones reload what
// the lost GL context held.
void rendererInit(int width, int height, const std::string& sdcard);
// The reload after a lost GL context, in order: primitive drawing, GL state,
// remote images, shaders, the font texture, cached textures, the
// "event_come_to_foreground" notification, the GL defaults, the skill
// shortcut bar and the special-skill bar.
void reloadAfterContextLoss();
