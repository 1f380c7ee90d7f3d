// The loading screen: the window "LoadingUI.ui" with a random hint of the
// table "Loading" (in its element "Loading") over one of the four loading
// pictures "Origin/LoadImage<1-4>.wen", kept loaded while the screen is up.
// UpdateLoading draws the window at once, outside the frame loop, so that
// long blocking work can keep the screen up to date. The engine's loading
// query answers IsInLoading.
#pragma once

#include <map>
#include <string>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;

class LoadingModule : public Singleton<LoadingModule, Tag_Singleton_Auto> {
public:
    static constexpr const char* kLayout = "LoadingUI.ui";
    static constexpr const char* kTable = "Loading";
    // The seconds of one window update in UpdateLoading.
    static constexpr float kUpdateStep = 0.03f;

    LoadingModule() = default;
    virtual ~LoadingModule();

    // Shows the loading screen (keeping the picture of an entered screen).
    void EnterLoading();
    // Draws the loading window at once and presents the frame.
    void UpdateLoading();
    // Removes the screen and gives its picture back.
    void ExitLoading();
    bool IsInLoading() const { return m_bInLoading; }
    // Loads the window (shown) and the hint texts.
    void Initialize();
    // Hides the window and removes it from the UI manager.
    void UnInitialize();
    // Puts a random hint into the window.
    void setLoadingText();
    void BeginDraw();
    void EndDraw();

    UI* getWindow() const { return m_pWindow; }
    const char* getPicturePath() const { return m_szPicture; }
    const std::map<int, std::string>& getTexts() const { return m_texts; }

private:
    UIHandle m_pWindow = nullptr;
    char m_szPicture[64] = {};
    bool m_bInLoading = false;
    std::map<int, std::string> m_texts;
};
