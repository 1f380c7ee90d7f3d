// The spouse gift window ("PlayerLoverRingGift.ui"): the spouse's name and the
// two gifts of the gift table with their prices and give buttons.
#pragma once

class UI;

class CGiveGiftUI {
public:
    static constexpr const char* kLayout = "PlayerLoverRingGift.ui";

    static CGiveGiftUI* instance();

    void init();
    void open();
    void updateUI();
    void close();
    void uninit() { root = nullptr; }
    UI* getRoot() const { return root; }

private:
    UI* root = nullptr;
};

void onBtn_CloseGiveGift_Click(UI* ui, void* data);
void onBtn_Give_Click(UI* ui, void* data);
void onBtn_item_Click(UI* ui, void* data);
