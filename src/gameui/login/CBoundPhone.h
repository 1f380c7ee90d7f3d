// The phone binding window: asks the game server for a verification code
// for a mobile number, then sends the typed code back with the number, and
// shows the rewards that binding brings.
#pragma once

#include <string>

#include "common/util/Singleton.h"

class UI;

class CBoundPhone {
public:
    static constexpr const char* kLayout = "RegM.ui";
    static constexpr int kRewards = 4;
    static constexpr int kWaitSeconds = 60;
    static constexpr size_t kPhoneDigits = 11;
    static constexpr size_t kCodeLength = 8;

    // The one CBoundPhone, created on first use.
    static CBoundPhone* instance();

    // Loads and prepares the window; 0 when it cannot be loaded, else 1.
    int init();
    // Forgets the window and the button, empties the number, clears the rewards.
    void unInit();
    // Opens the window through the panel registry.
    void show();
    // The code-request countdown, once a frame of the hero's update.
    void updateGetCodeTime(float dt);

    UI* getmRegUI() const { return regUI; }
    int getGetCodeTime() const { return getCodeTime; }
    void setGetCodeTime(int seconds) { getCodeTime = seconds; }
    const std::string& getThePhoneNumber() const { return thePhoneNumber; }
    void setThePhoneNumber(const std::string& number) { thePhoneNumber = number; }

    // The code request and the binding of the window's two buttons.
    void requestCode();
    void bind();
    void onRequestCodeResult(int result);
    void onBoundCodeResult(int result);

private:
    CBoundPhone() = default;
    friend class Singleton<CBoundPhone>;
    void showCountdown();

    UI* regUI = nullptr;
    UI* getCodeButton = nullptr;
    int getCodeTime = 0;
    std::string thePhoneNumber;
    struct Reward {
        int itemId = 0;
        int count = 0;
    };
    Reward rewards[kRewards];
};

// True when every character is a digit from "0" to "9".
bool check_str(const char* text);

void OnBtnPlayerGetCodeButton(UI* ui, void* data);
void OnBtnPlayerConfirmButton(UI* ui, void* data);
void OnBtnRegMClose(UI* ui, void* data);
void onPlayerClickItemIcon(UI* ui, void* data);
