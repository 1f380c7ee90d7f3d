// Run state 2: the language choice.
//
// An edition that ships one language's data uses it; otherwise the client
// setting DefaultLanguage decides (0 asks the player in "ChooseLanguage.ui").
// Once the language is fixed the scene goes on to the intro state.
#pragma once

#include "app/CRunState.h"

class UI;

class CZhongGaoState : public CRunState {
public:
    static constexpr const char* kLayout = "ChooseLanguage.ui";

    CZhongGaoState();
    ~CZhongGaoState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    // Opens the language chooser; without its layout the scene moves on at once.
    void OpenSelectLanguageTypeUI();
};

// The chooser's buttons: the user pointer is 1 (simplified) or 2 (traditional).
void OnSelectLanguageBtnUP(UI* sender, void* choice);
