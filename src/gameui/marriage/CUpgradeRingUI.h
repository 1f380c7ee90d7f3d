// The wedding ring upgrade window ("PlayerLoverRingUp.ui"): the next ring's
// picture, name and description, the ring experience bar and the upgrade button.
#pragma once

class UI;

class CUpgradeRingUI {
public:
    static constexpr const char* kLayout = "PlayerLoverRingUp.ui";

    static CUpgradeRingUI* instance();

    void init();
    void open();
    void updateUI();
    void close();
    void uninit();
    UI* getRoot() const { return root; }
    int getRingPicture() const { return ringPicture; }
    int getExpBarWidth() const { return expBarWidth; }

private:
    void unloadPicture() const;

    UI* root = nullptr;
    int expBarWidth = 0;
    int ringPicture = 0;  // n of the loaded "Origin/R%d.png", 0 none
};

void onBtn_CloseUpRing_Click(UI* ui, void* data);
void onBtn_UpgradeRing_Click(UI* ui, void* data);
