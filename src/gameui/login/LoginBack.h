// The login background: the full-screen window "LoginBackUI.ui" with the
// picture "Origin/LoginBackImage.wen", shown by the screens between start-up
// and the world, torn down when the chosen character enters the world.
#pragma once

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;

class LoginBack {
public:
    static constexpr const char* kLayout = "LoginBackUI.ui";
    static constexpr const char* kPicture = "Origin/LoginBackImage.wen";

    // The one LoginBack, created on first use and built whenever it is not.
    static LoginBack* instance();

    // Loads the picture and the window (hidden, ignoring touches); when the
    // window does not load, the next instance() tries again.
    void init();
    // Shows or hides the window.
    void Show(bool show);
    // Removes the window and releases the picture.
    void unInit();
    void Update(float dt);

    bool isInit() const { return m_bInit; }
    UI* getWindow() const { return m_pRoot; }

private:
    LoginBack() = default;
    friend class Singleton<LoginBack>;

    bool m_bInit = false;
    UIHandle m_pRoot = nullptr;
    UI* m_pBack = nullptr;
    UI* m_pMiddle = nullptr;
    UI* m_pFront = nullptr;
};
