/*
 * Shows the recharge gifts and carries a claim from click to answer. init makes one row per gift
 * of the CRechargeGift model, and setData binds the gift's pointer to the claim button. A click
 * checks the model and sends a request; it changes nothing on screen itself. onRecvGetGiftResponse
 * later shows the result and redraws the rows from the model, which holds the claim state for both
 * the rows and the click check.
 */
#include "gameui/recharge/CRechargeGiftUI.h"

#include <string>

#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/recharge/CFirstRechargeGiftUI.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
constexpr const char* kSource = "gameui/RechargeGiftUI";
}

// ---- CRechargeGiftItem ---------------------------------------------------------------------

CRechargeGiftItem::CRechargeGiftItem() { initUI(); }

UI* CRechargeGiftItem::getUI(const char* name)
{
    if (!name)
        return nullptr;
    UIDataGroup group;
    if (!group.Load(name))
        return nullptr;
    return group.createUIBase();
}

void CRechargeGiftItem::initUI()
{
    // An existing root is kept, so a repeated call neither reloads the layout nor drops the
    // elements already found.
    if (m_root)
        return;
    m_root = getUI("GiftBag_List.ui");
    if (!m_root)
        return;
    if (UI* panel = part(m_root, "PanelType11"))
        m_root->setSize(panel->getWidth(), panel->getHeight() + 6);
    m_claim = part(m_root, "PageButton2");
    m_amount = part(m_root, "NumGridBase1");
    for (int i = 0; i < 6; ++i)
        m_cells[i] = part(m_root, ("PetHead" + std::to_string(i + 1)).c_str());
}

void CRechargeGiftItem::setData(CGiftInfo* gift)
{
    if (!m_root) {
        shopui::assertBox(kSource, "setData", 211);
        return;
    }
    m_gift = gift;
    if (!gift)
        return;
    // The gift's address travels as the click data and comes back in onBtnGetGiftClick, so the
    // CGiftInfo must outlive the button.
    uiparts::bind(m_claim, TE_CLICK, onBtnGetGiftClick, reinterpret_cast<intptr_t>(gift));
    for (int k = 0; k < 6; ++k) {
        // An empty slot (item 0) shows an empty cell.
        if (m_cells[k] && gift->items[k].itemId != 0)
            fillRewardCell(m_cells[k], gift->items[k], true);
    }
    if (m_amount)
        m_amount->setText(std::to_string(gift->ammount), 20);
}

void CRechargeGiftItem::updateUI()
{
    if (!m_claim || !m_gift)
        return;
    CRechargeGift* model = CRechargeGift::instance();
    const bool getable = model->isGetable(m_gift->id);
    const std::string claim = text(674);
    // Three looks: claimable shows text 674, claimable and already claimed shows 675, and not
    // claimable shows 674 in grey. The claimed state is looked up only when the gift is claimable.
    if (getable)
        m_claim->setText(model->isGeted(m_gift->id) ? text(675) : claim);
    else
        m_claim->setText("<C=195,195,195>" + claim + "</C>");
}

void CRechargeGiftItem::onBtnGetGiftClick(UI*, void* data)
{
    const auto* gift = static_cast<const CGiftInfo*>(data);
    if (!gift)
        return;
    CRechargeGift* model = CRechargeGift::instance();
    // The grey button still takes clicks, so the state is tested again here and a refusal is
    // explained by a tip instead of a request.
    if (!model->isGetable(gift->id)) {
        game::showTextTip(679);
        return;
    }
    if (model->isGeted(gift->id)) {
        game::showTextTip(680);
        return;
    }
    pk::U2GS_RequestRechargeGift request{};
    // The request names the gift by its type, whereas the checks above use its id; the type has to
    // fit a signed byte.
    request.giftId = static_cast<int8_t>(gift->type);
    request.Send();
}

void CRechargeGiftItem::onBtnItemClick(UI* cell, void* slot)
{
    // The cell's tag decides which tip appears; the slot value only has to be non-null.
    if (cell && slot)
        shopui::tipsBeside(cell->getTag(), cell);
}

// ---- CRechargeGiftUI -----------------------------------------------------------------------

CRechargeGiftUI* CRechargeGiftUI::instance() { return &Singleton<CRechargeGiftUI>::instance(); }

UI* CRechargeGiftUI::getUI()
{
    if (!m_root)
        init();
    return m_root;
}

void CRechargeGiftUI::init()
{
    m_root = CRechargeGiftItem::getUI("GiftBag.ui");
    if (m_root) {
        m_root->retain();  // held until uninit, whoever shows it
        m_total = part(m_root, "NumGridBase1");
        m_list = part(m_root, "GiftBagList");
        if (auto* scroll = dynamic_cast<UIScrollView*>(m_list))
            scroll->SetScrollType(4);
        int i = 0;
        for (CGiftInfo* gift : CRechargeGift::instance()->getGifts()) {
            auto* row = new CRechargeGiftItem();
            row->setData(gift);
            m_rows.push_back(row);
            UI* root = row->getRoot();
            // A row without a root stays in m_rows but takes no place in the list, because i is
            // not advanced.
            if (!root || !m_list)
                continue;
            // With a list 400 high and rows 100 high, row 0 lands at y = 298 and row 1 at 198.
            root->setPosition(float(root->getWidth() / 2 + 2),
                              float(m_list->getHeight() - (i + 1) * root->getHeight() - 2));
            m_list->addChild(root);
            ++i;
        }
        uiparts::bind(part(m_root, "PageButton1"), TE_CLICK, onBtnRechargeClick);
    }
    updateUI();
    onTotalRechargeChanged();
}

void CRechargeGiftUI::updateUI()
{
    onTotalRechargeChanged();
    for (CRechargeGiftItem* row : m_rows)
        row->updateUI();
}

void CRechargeGiftUI::onTotalRechargeChanged()
{
    const CHero* h = game::hero();
    // Without a hero the old total stays on screen.
    if (!m_total || !h)
        return;
    m_total->setText(std::to_string(h->getRechargeAmmount()));
}

void CRechargeGiftUI::uninit()
{
    // The vector holds plain owning pointers, so clear alone would free no row.
    for (CRechargeGiftItem* row : m_rows)
        delete row;
    m_rows.clear();
    if (m_root) {
        if (m_root->getParent())
            m_root->removeFromParentAndCleanup(true);
        m_root->release();
    }
    // A null m_root makes the next getUI build the page again from the current gifts.
    m_root = m_total = m_list = nullptr;
}

void CRechargeGiftUI::onRecvGetGiftResponse(pk::U2GS_RequestRechargeGift_Ret* msg)
{
    if (!msg)
        return;
    constexpr int kFirstResultText = 677;
    // Codes map straight onto texts 677 to 682, so result 2 shows 679 and 3 shows 680, the same
    // tips the click check uses. Other codes show no tip, but the refresh below still runs.
    if (msg->result >= 0 && msg->result <= 5)
        game::showTextTip(kFirstResultText + msg->result);
    updateUI();
    CGameMainUI::instance()->updateRechargeGift();
}

void CRechargeGiftUI::onBtnRechargeClick(UI*, void*)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->recharge();
}
