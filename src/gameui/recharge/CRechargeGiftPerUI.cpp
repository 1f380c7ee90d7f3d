/*
 * Builds a scrolling list of gifts from the CRechargeGift model. getUI builds the panel on demand
 * through init, which makes a row object for each accepted gift, fills it with setData and hangs
 * its root in the list. The panel and its rows each retain their own root and release it again, in
 * uninit and in the row's destructor. getUI keeps returning an existing root, so a changed gift
 * list shows only after uninit and a new build.
 */
#include "gameui/recharge/CRechargeGiftPerUI.h"

#include <cstdio>

#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/GameScene.h"
#include "common/util/Singleton.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/recharge/CFirstRechargeGiftUI.h"
#include "gameui/welfare/WelfarePicture.h"

using uiparts::part;

// ---- rows ----------------------------------------------------------------------------------

CRechargeGiftPerItem::CRechargeGiftPerItem() { initUI(); }

CRechargeGiftPerItem::~CRechargeGiftPerItem()
{
    // Detaching comes before the release that pairs with the retain in initUI; a row whose layout
    // failed to load has nothing to give back.
    if (m_root) {
        m_root->removeFromParentAndCleanup(true);
        m_root->release();
    }
}

UI* CRechargeGiftPerItem::getUI(const char* file)
{
    UIDataGroup group;
    return group.Load(file) ? group.createUIBase() : nullptr;
}

void CRechargeGiftPerItem::initUI()
{
    m_root = getUI("GiftBag_PerList.ui");
    if (!m_root)
        return;
    m_root->retain();
    if (UI* panel = part(m_root, "PanelType11"))
        m_root->setSize(panel->getWidth(), panel->getHeight() + 6);
    m_amount = part(m_root, "NumGridBase1");
    for (int i = 0; i < 6; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "PetHead%d", i + 1);
        m_cells[i] = part(m_root, name);
    }
}

void CRechargeGiftPerItem::setData(CGiftInfo* gift)
{
    if (!m_root) {
        shopui::assertBox("gameui/RechargeGiftPerUI", "setData", __LINE__);
        return;
    }
    m_gift = gift;
    if (!gift)
        return;
    // Item id 0 marks an empty slot, and its cell stays as the layout has it.
    for (int i = 0; i < 6; ++i)
        if (m_cells[i] && gift->items[i].itemId != 0)
            fillRewardCell(m_cells[i], gift->items[i], true);
    if (m_amount)
        m_amount->setText(std::to_string(gift->ammount), 20);
}

void CRechargeGiftPerItem::onBtnItemClick(UI* ui, void* slot) { onBtn_ItemClick(ui, slot); }

// ---- the panel -------------------------------------------------------------------------------

CRechargeGiftPerUI* CRechargeGiftPerUI::instance() { return &Singleton<CRechargeGiftPerUI>::instance(); }

UI* CRechargeGiftPerUI::getUI()
{
    if (!m_root)
        init();
    return m_root;
}

void CRechargeGiftPerUI::init()
{
    // The welfare screens show the same picture: held, not loaded, so that
    // letting go of it here never unloads it under another open screen.
    if (!m_holdsPicture) {
        welfare::holdPicture(welfare::kLoliPicture);
        // The flag keeps the hold single: after a failed load getUI runs init again, while uninit
        // gives back just one hold.
        m_holdsPicture = true;
    }
    m_root = CRechargeGiftPerItem::getUI("GiftBag_Per.ui");
    if (m_root) {
        m_root->retain();
        m_list = part(m_root, "GiftBagList");
        if (auto* list = dynamic_cast<UIScrollView*>(m_list))
            list->SetScrollType(4);
        int n = 0;
        for (CGiftInfo* gift : CRechargeGift::instance()->getFeedBackGifts()) {
            // Only types 0 to 999 get a row, and a skipped gift does not advance n, so it leaves
            // no gap.
            if (!gift || gift->type < 0 || gift->type > 999)
                continue;
            auto row = std::make_unique<CRechargeGiftPerItem>();
            row->setData(gift);
            if (UI* root = row->root(); root && m_list) {
                // With a list 400 high and rows 100 high, n = 0 gives y = 294 and n = 1 gives 194:
                // rows stack downwards.
                root->setPosition(float(root->getWidth() / 2 + 6),
                                  float(m_list->getHeight() - root->getHeight() * (n + 1) - 6));
                m_list->addChild(root);
            }
            m_rows.push_back(std::move(row));
            ++n;
        }
        uiparts::bind(part(m_root, "PageButton1"), TE_CLICK, onBtnRechargeClick);
    }
    updateUI();
}

void CRechargeGiftPerUI::updateUI()
{
    for (const auto& row : m_rows)
        row->updateUI();
}

void CRechargeGiftPerUI::uninit()
{
    // Rows go first, so that each destructor takes its root out of the list while the panel tree
    // still exists.
    m_rows.clear();
    if (m_root) {
        m_root->removeFromParentAndCleanup(true);
        m_root->release();
    }
    m_root = m_list = nullptr;
    if (m_holdsPicture) {
        welfare::releasePicture(welfare::kLoliPicture);
        m_holdsPicture = false;
    }
}

void CRechargeGiftPerUI::onBtnRechargeClick(UI*, void*)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->recharge();
}
