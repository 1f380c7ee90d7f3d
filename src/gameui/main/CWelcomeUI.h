// The welcome dialog that greets a new character: a picture, a welcome text
// and a "continue" button with a pulsing focus frame, which sends the hero
// to deliver the first quest of its faction.
#pragma once

#include "common/util/Singleton.h"

class UI;

class CWelcomeUI {
public:
    static constexpr const char* kLayout = "welcome.ui";
    static constexpr const char* kPicture = "Origin/Loli.png";

    // The one CWelcomeUI, created on first use.
    static CWelcomeUI* instance();
    virtual ~CWelcomeUI() = default;

    // Shows the dialog, building it on first use.
    void load();
    // Shows or hides the loaded dialog; hiding releases its picture.
    void show(bool on);
    // The welcome quest of the hero's faction: 100, 1, or 0.
    int getWhichTask() const;

private:
    CWelcomeUI() = default;
    friend class Singleton<CWelcomeUI>;
};

void OnBtnWelcomeUIContinue(UI* ui, void* data);
