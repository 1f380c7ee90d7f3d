/*
 * Builds the share text for an occasion, puts it in the dialog and opens the dialog unless a
 * stored flag marks that share as done. The occasion kept by ShareFaceBook also picks the item
 * whose tooltip btnAction shows, so the gift slot follows the last accepted call. The window is
 * found by its layout name at each use and loaded when absent.
 */
#include "gameui/welfare/MFShareFaceBookShare.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/SettingsStore.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/welfare/MFShareWeiboUI.h"

namespace {

constexpr const char* kLayout = "Share_Facebook.ui";
constexpr int kTipItems[3] = {9106, 9107, 9108};

UI* window() { return UIManager::Instance()->findUI(kLayout); }

}  // namespace

MFShareFaceBookShare* MFShareFaceBookShare::ShareInstance() { return &Singleton<MFShareFaceBookShare>::instance(); }

void MFShareFaceBookShare::ShareFaceBook(int occasion, const char*, int value)
{
    std::string share;
    switch (occasion) {
    case 0:
        share = checkedFormat(text(1821).c_str(), value);
        Log::GetInstance()->debug_out("%s", text(1821).c_str());
        break;
    case 1: share = checkedFormat(text(1822).c_str(), value); break;
    case 2: share = text(1823); break;
    default: return;
    }
    // An unknown occasion has returned above, so it leaves the previous share untouched.
    m_occasion = occasion;
    m_text = share;
    m_value = value;

    UI* w = window();
    if (!w) {
        w = loadPanelWindow(kLayout, {.monopolize = false});
        if (!w)
            return;
    }
    if (UI* account = w->findUI("Account"))
        account->setText(m_text);
    // Filled only while it has no children, so a repeated call on the same window does not stack a
    // second gift.
    if (UI* lift = w->findUI("Lift"))
        if (!lift->getChildrenCount())
            generateGiftUI(lift);
    for (const char* name : {"CloseMenuButton", "Button1"})
        if (UI* close = w->findUI(name))
            close->setEvent(TE_TOUCH_DOWN, onBtnClick_CloseFun, nullptr);
    if (UI* share3 = w->findUI("Button3"))
        share3->setEvent(TE_TOUCH_DOWN, FaceBookEnterAskBox, nullptr);

    CPlayer* h = game::heroPlayer();
    if (!h)
        return;
    // Occasions 1 and 2 have a flag per hero: for actor 42, value 5000 reads "42isSend5000" in
    // occasion 1, and occasion 2 reads "42isSend". Occasion 0 has no flag, so done stays false.
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    const long long id = h->getActorID();
    bool done = false;
    if (occasion == 2)
        done = store->getBoolForKey(checkedFormat("%lldisSend", id).c_str(), false);
    else if (occasion == 1)
        done = store->getBoolForKey(checkedFormat("%lldisSend%d", id, m_value).c_str(), false);
    if (!done)
        CMainUIOpenCloseHandle::instance()->OpenUI(w);
}

void MFShareFaceBookShare::generateGiftUI(UI* slot) { fillShareGiftSlot(slot, onBtnClick_Prize_FB); }

void MFShareFaceBookShare::btnAction(int)
{
    UI* w = window();
    // The range test guards the index into kTipItems; occasion 1 gives item 9107.
    if (!w || m_occasion < 0 || m_occasion > 2)
        return;
    showShareGiftTip(w->findUI("Lift"), kTipItems[m_occasion]);
}

void onBtnClick_CloseFun(UI*, void*)
{
    if (UI* w = window())
        CMainUIOpenCloseHandle::instance()->CloseUI(w);
}

void onBtnClick_Prize_FB(UI*, void*) { MFShareFaceBookShare::ShareInstance()->btnAction(0); }

// The share itself is the platform's: the button does nothing here.
void FaceBookEnterAskBox(UI*, void*) {}
