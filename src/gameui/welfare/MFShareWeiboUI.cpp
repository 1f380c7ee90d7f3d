/*
 * Offers a gift dialog with four item slots once per hero name and flags that name in the settings
 * store. shareInstance() runs init(), which adopts a window the UI manager already holds or loads
 * and wires a new one. A slot click passes the slot's tag to btnAction(), where it picks both the
 * element and the tooltip item. The YES and close buttons both end in show(false), and the step
 * for the leaving phase drops the window pointer.
 */
#include "gameui/welfare/MFShareWeiboUI.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/SettingsStore.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"

namespace {

constexpr const char* kLayout = "WeiBoShareGift.ui";
constexpr int kShownItem = 9106;
constexpr const char* kSlots[4] = {"TeamHead5", "TeamHead4", "TeamHead3", "TeamHead2"};
// Runs parallel to kSlots, indexed by the slot's tag: tag 2 is TeamHead3 and opens the tip of item
// 9108. Reorder both arrays together.
constexpr int kTipItems[4] = {9106, 9107, 9108, 9109};

void markShown(const std::string& key)
{
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setIntegerForKey(key.c_str(), 1);
    store->flush();
}

}  // namespace

void fillShareGiftSlot(UI* slot, void (*onClick)(UI*, void*))
{
    if (!slot)
        return;
    UIData data;
    data.m_type = UI_TYPE_NORMAL;
    // 14 less than the slot, placed at 7, leaves a border of 7 on each side: a slot 64 wide gets
    // parts 50 wide.
    data.m_width = slot->getWidth() - 14;
    data.m_height = slot->getHeight() - 14;
    UI* icon = data.createUI();
    UI* frame = icon ? data.createUI() : nullptr;
    if (!icon || !frame)
        return;
    for (UI* part : {icon, frame}) {
        part->setPosition(7.f, 7.f);
        slot->addChild(part);
        // The parts cover most of the slot, so they must let touches through to it; the click
        // handler sits on the slot alone.
        part->setIgnoreTouch(true);
    }
    // Set before the item lookup, so a slot still answers clicks when the item table has no entry
    // to draw.
    slot->setEvent(TE_CLICK, onClick, nullptr);
    if (const ItemData* item = ItemCfg::instance()->findItemDataByID(kShownItem, "")) {
        icon->setImageByFullPath("Icon/ItemIcon/" + item->iconPath, false);
        frame->setText("1", 20, 68);
        frame->setImageByFullPath(checkedFormat("UI/Res/ItemLevel%d.png", item->quality), false);
    }
}

void showShareGiftTip(UI* slot, int itemId)
{
    if (!slot)
        return;
    const eng::Point p = slot->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(itemId,
                                            eng::Rect(p.x, p.y, float(slot->getWidth()), float(slot->getHeight())));
}

MFShareWeiboUI* MFShareWeiboUI::shareInstance()
{
    MFShareWeiboUI* dialog = &Singleton<MFShareWeiboUI>::instance();
    if (dialog->m_ready != 1)
        dialog->init();
    return dialog;
}

void MFShareWeiboUI::init()
{
    // Since shareInstance() comes here on each call, this early return keeps the window from being
    // loaded and its slots from being filled a second time.
    if (UI* existing = UIManager::Instance()->findUI(kLayout)) {
        m_window = existing;
        return;
    }
    m_window = loadPanelWindow(kLayout,
                               {.monopolize = false, .close = {.name = "CloseButton1", .fun = onBtnClick_WeiBoCancel}});
    if (!m_window)
        return;
    if (UI* yes = m_window->findUI("YES")) {
        yes->setEvent(TE_CLICK, onBtnClick_YesFun, nullptr);
        yes->setText(text(1360));
    }
    if (UI* title = m_window->findUI("null1"))
        title->setText(text(1359));
    if (UI* note = m_window->findUI("Text12"))
        note->setText(text(1361));
    for (int tag = 0; tag < 4; ++tag) {
        if (UI* slot = m_window->findUI(kSlots[tag])) {
            // onBtnClick_Prize() reads this tag back to tell the four slots apart, as they share
            // one handler.
            slot->setTag(tag);
            generateGiftUI(slot);
        }
    }
}

void MFShareWeiboUI::unInit()
{
    m_window = nullptr;
    m_ready = 0;
}

void MFShareWeiboUI::generateGiftUI(UI* slot) { fillShareGiftSlot(slot, onBtnClick_Prize); }

void MFShareWeiboUI::btnAction(int tag)
{
    // The tag indexes two arrays of four, so values outside 0 to 3 stop here.
    if (!m_window || tag < 0 || tag > 3)
        return;
    showShareGiftTip(m_window->findUI(kSlots[tag]), kTipItems[tag]);
}

void MFShareWeiboUI::show(bool open)
{
    CPlayer* h = game::heroPlayer();
    if (!h || !m_window)
        return;
    const std::string key = h->GetName();
    if (open) {
        // A nonzero flag bars opening only; the closing branch never looks at it.
        if (eng::SettingsStore::getInstance()->getIntegerForKey(key.c_str(), 0) != 0)
            return;
        CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
        markShown(key);
    } else {
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
        markShown(key);
    }
}

void onBtnClick_WeiBoCancel(UI*, void*) { MFShareWeiboUI::shareInstance()->show(false); }

void onBtnClick_YesFun(UI*, void*) { MFShareWeiboUI::shareInstance()->show(false); }

void onBtnClick_Prize(UI* ui, void*)
{
    if (ui)
        MFShareWeiboUI::shareInstance()->btnAction(ui->getTag());
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "MFShareWeiboUI::unInit", [] { MFShareWeiboUI::shareInstance()->unInit(); }),
};

}  // namespace
