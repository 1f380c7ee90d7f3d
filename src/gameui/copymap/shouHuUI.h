// The guard instance window.
#pragma once

class shouHuUI {
public:
    // The one shouHuUI while it exists, else null.
    static shouHuUI* Instance();

    // Drops the window.
    void unInit();
    // Shows or hides the guard window.
    void showGuardWindow(bool);
    // Fills the guard tips panel.
    void updateGuardTipText(int, int, int, int);
    // The guard window's entries left, while it is shown.
    void showGuardWindowInfo(int remainEnter);
    // Hides the guard tips window.
    void hideGuardTipUI();
    // The guard type, 0 or 1.
    void setShouHuType(int type) { m_shouHuType = type; }
    int getShouHuType() const { return m_shouHuType; }
    // Shows the texts of the guard type.
    void setDisplayText();

private:
    int m_shouHuType = 0;
};
