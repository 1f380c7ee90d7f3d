// The faction change box: asks for confirmation and sends the request; the
// game server decides every rule and its answer is a floating tip.
#pragma once

#include <string>

#include "common/util/Singleton.h"

class UI;

// A cool-down in days, hours and minutes.
struct TIME_CD {
    int days = 0;
    int hours = 0;
    int minutes = 0;
};

class CFaction {
public:
    static constexpr const char* kLayout = "FactionChangeBox.ui";

    // The one CFaction, created on first use.
    static CFaction* instance();

    // Shows the box.
    void showFactionBoxUI();
    // Looks the box up or loads it, then shows it taking every touch.
    void init();
    // Forgets the window and the buttons.
    void unInit();
    // Sends the request; the client checks nothing first.
    bool isPlayerCanCFaction();
    // The floating tip of a server answer.
    void getChangeFactionState(int result, int value);
    // The tip text of an answer; empty when none is shown.
    static std::string answerText(int result, int value);

    UI* getBox() const { return boxUI; }

private:
    CFaction() = default;
    friend class Singleton<CFaction>;

    UI* boxUI = nullptr;
    UI* yesButton = nullptr;
    UI* noButton = nullptr;
};

void OnCancalChangeFaction(UI* ui, void* data);
void OnChangeFaction(UI* ui, void* data);
