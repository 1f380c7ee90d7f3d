/*
 * Shows the six rewards of gift 0 and a button that closes the window and starts the scene's
 * recharge. The first open() builds the window through init(), which binds the buttons and fills
 * the cells. The large picture is loaded on opening and unloaded on closing, with m_open keeping
 * the two calls paired. The cells are given addresses inside the gift's data, which therefore has
 * to outlive them.
 */
#include "gameui/recharge/CFirstRechargeGiftUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "UI/UIText.h"
#include "app/GameScene.h"
#include "common/util/Singleton.h"
#include "game/item/ItemCfg.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/main/HudAnimation.h"
#include "gameui/mall/ShopUI.h"

using uiparts::part;

namespace {
constexpr const char* kPicture = "Origin/Loli.png";

void recharge()
{
    if (GameScene* scene = GameScene::GetScene())
        scene->recharge();
}
}  // namespace

void fillRewardCell(UI* cell, const CGiftInfo::SItemInfo& slot, bool withSound)
{
    if (!cell)
        return;
    // The click gets the slot's address, not a copy, so the slot must live as long as the cell can
    // be clicked. The const_cast only fits the callback's void pointer; onBtn_ItemClick reads it
    // as const again.
    cell->setEvent(TE_CLICK, onBtn_ItemClick, const_cast<CGiftInfo::SItemInfo*>(&slot));
    if (withSound) {
        cell->setPlayEffect(true);
        cell->setUIEffectType(UI_EFFECT_BUTTON);
    }
    cell->setSubImage(3, "UI/Res/FrameBase.png");
    const ItemData* data = ItemCfg::instance()->findItemDataByID(slot.itemId, "");
    // An item without a table row leaves the cell with its plain frame and click event, but no
    // icon, tag, count or marks.
    if (!data)
        return;
    cell->setSubImage(2, shopui::iconPath(*data));
    cell->setTag(slot.itemId);
    cell->setSubImage(1, shopui::qualityFrame(data->quality));
    UIText* count = UIText::initUITextWithString(std::to_string(slot.count));
    // Aligns the count to the right edge: in a cell 64 wide, a text 20 wide starts at x 44.
    count->setPosition(float(cell->getWidth() - count->getWidth()), 0);
    cell->addChild(count);
    if (slot.bind) {
        UI* lock = shopui::picture("ItemBindLockIcon", 24, 24, "UI/Res/PlayerTrade_Lock.png");
        lock->setAlign(4);
        lock->setPosition(4, 4);
        cell->addChild(lock);
    }
    if (slot.flash) {
        QVUIAnimation* focus = createEffectAnimation("FocusRectAnimation", 8);
        focus->fitToHost(cell, 8);
        cell->addChild(focus);
    }
}

CFirstRechargeGiftUI* CFirstRechargeGiftUI::instance() { return &Singleton<CFirstRechargeGiftUI>::instance(); }

void CFirstRechargeGiftUI::init()
{
    m_root = loadPanelWindow("ShouChong.ui", {.close = {.name = "wait", .fun = onBtn_Close}});
    if (m_root)
        uiparts::bind(part(m_root, "chongzhi"), TE_CLICK, onBtn_RechargeClick);
    init_gift();
}

void CFirstRechargeGiftUI::init_gift()
{
    // init() calls this even when the layout failed to load; that case ends here with an assertion
    // box.
    if (!m_root) {
        shopui::assertBox("gameui/FirstRechargeGiftUI", "init_gift", __LINE__);
        return;
    }
    const CGiftInfo* gift = CRechargeGift::instance()->getGift(0);
    if (!gift)
        return;
    for (int i = 0; i < 6; ++i) {
        char name[16];
        // Cells are numbered from 1 and items from 0, so "FrameBase1" shows items[0]. A cell
        // absent from the layout arrives as null and is skipped by fillRewardCell.
        std::snprintf(name, sizeof name, "FrameBase%d", i + 1);
        fillRewardCell(part(m_root, name), gift->items[i], false);
    }
}

void CFirstRechargeGiftUI::open()
{
    if (!m_root)
        init();
    // A second open() must stop here, or the picture would be loaded twice and unloaded once.
    if (m_open)
        return;
    ImageCenter::instance().LoadResource(kPicture);
    uiparts::openPanel(m_root);
    m_open = true;
}

void CFirstRechargeGiftUI::close()
{
    // Comes before the m_open check, so an item tip is hidden even if this window is already
    // closed.
    ItemTipsUI::instance()->show(false);
    if (!m_open)
        return;
    ImageCenter::instance().UnLoadResource(kPicture);
    uiparts::closePanel(m_root);
    m_open = false;
}

void CFirstRechargeGiftUI::uninit()
{
    m_root = nullptr;
    m_open = false;
}

void onBtn_RechargeClick(UI*, void*)
{
    CFirstRechargeGiftUI::instance()->close();
    recharge();
}

void onBtn_Close(UI*, void*) { CFirstRechargeGiftUI::instance()->close(); }

void onBtn_ItemClick(UI* ui, void* slot)
{
    const auto* item = static_cast<const CGiftInfo::SItemInfo*>(slot);
    if (ui && item)
        shopui::tipsBeside(item->itemId, ui);
}
