// The sweep window "Instance_Saodang.ui": finishes the chosen dungeon without
// playing it, once or (with VIP) until its extra entries are used up.
#pragma once

#include "UI/UIHandle.h"

struct MapSettingData;
class UI;

class CWipeoutUI {
public:
    static CWipeoutUI* instance();

    // Resets the state before every opening.
    void init();
    // Builds the window or re-arms it; chooses sweep once.
    void wipeOutUIInit();
    // Refreshes every text for the dungeon.
    void update(const MapSettingData* map);
    // Kind 1 once, 2 all.
    void selectWipeOutType(int kind);
    // Opens or closes the window; nothing when it was never built.
    void showWipeOutUI(bool show);
    void setRemainWipeOutCount();
    void unInit();

    bool isSendMessageByWipeOutAll() const { return m_moneyEnough; }
    int getWipeOutType() const { return m_kind; }
    int getRemainWipeOutCount() const { return m_remainSweeps; }
    int getRemainWipeOutActiveCount() const { return m_remainActive; }
    void setRemainWipeOutActiveCount(int count) { m_remainActive = count; }
    void wipeOutActiveDecOne() { --m_remainActive; }
    UI* getWindow() const { return m_window; }

    // Whether the hero's VIP status has run out by the server clock (true without a hero).
    static bool vipExpired();

    static void OnCloseQuit(UI*, void*);
    static void OnBeginWipeOut(UI*, void*);
    static void OnChoseWipeOut(UI*, void* kind);
    // The confirmation's answer: 1 yes, 2 no.
    static void OnMsgBoxWipeOut(int answer);

private:
    bool m_moneyEnough = true;
    int m_kind = 0;
    int m_remainSweeps = 0;
    int m_remainActive = 0;
    UIHandle m_window = nullptr;
    UI* m_onceTick = nullptr;
    UI* m_allTick = nullptr;
};
