// The pray window: one prayer a day at a level and a price, answered with
// the description of the pray table's row for the prayer count.
#pragma once

#include "UI/UIHandle.h"

class UI;

namespace pk {
struct GS2U_StartPrayResult;
}

class CPrayUI {
public:
    static constexpr int kEffectTag = 1234;
    static constexpr int kCountVariant = 26;

    static CPrayUI* instance();

    void show(bool open);
    void init();
    void uninit();
    void updateUI();
    // Hides the pray button's effect once it has played.
    void update(float dt);
    void deal_pray_click();
    void onRecv_PrayResult(pk::GS2U_StartPrayResult* msg);
    void prayResult(int result);

    static void onBtn_PrayClick(UI*, void*);
    static void onBtn_CloseClick(UI*, void*);

    UI* getWindow() const { return m_window; }
    int getNeedLevel() const { return m_needLevel; }

private:
    UIHandle m_window = nullptr;
    int m_needLevel = 20;
};
