/*
 * Builds the sign-in page and keeps it in step with the server. getUI builds the tree on first
 * use, makes a row for each reward record and asks for the state; the answer reaches onSigninInfo,
 * which sets the button, the day count and the hub's highlight. A click on the sign button sends
 * the request, and onSignInResult then asks for the state again. The m_justSigned flag ties the
 * two replies together, so that the state after a sign-in does not open the welfare centre for a
 * hero who has just signed.
 */
#include "gameui/welfare/CDailySignUI.h"

#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "gameui/welfare/CWelfareUI.h"
#include "protocol/pk_player_welfare.h"

namespace {

UIText* countLabel(int count) { return UIText::initUITextWithString(std::to_string(count)); }

}  // namespace

UI* loadWelfareLayout(const char* file)
{
    UIDataGroup group;
    return group.Load(file) ? group.createUIBase() : nullptr;
}

// ---- rows ----------------------------------------------------------------------------------

CSignItem::CSignItem() { initUI(); }

void CSignItem::initUI()
{
    // A second call keeps the tree that is already built.
    if (m_root)
        return;
    m_root = loadWelfareLayout("QianDaoList.ui");
    if (!m_root)
        return;
    m_title = m_root->findUI("Text1");
    if (UI* panel = m_root->findUI("PanelType21")) {
        // The page stacks rows by the root's height, so the root takes the panel's size plus a
        // margin.
        m_root->setWidth(panel->getWidth() + 50);
        m_root->setHeight(panel->getHeight() + 5);
    }
    // The layout counts its cells from 1: m_cells[0] is "FrameBase1".
    for (int k = 0; k < 7; ++k)
        m_cells[k] = m_root->findUI(checkedFormat("FrameBase%d", k + 1));
}

// Keeps the pointer and hands the cells pointers into the record's items, so the record must
// outlive the row and its items must not move.
void CSignItem::setData(const SignData* record)
{
    m_record = record;
    if (!record)
        return;
    // Entries after the seventh are not shown; with fewer, the remaining cells stay as the layout
    // made them.
    for (int k = 0; k < 7 && k < int(record->items.size()); ++k) {
        UI* cell = m_cells[k];
        if (!cell)
            continue;
        const SignData::SItemInfo& entry = record->items[size_t(k)];
        cell->setEvent(TE_CLICK, onBtnItemClick, const_cast<SignData::SItemInfo*>(&entry));
        cell->setSubImage(3, "UI/Res/FrameBase.png");
        // An id missing from the item table leaves the cell without icon, tag and quality frame,
        // but its count still appears.
        if (const ItemData* item = ItemCfg::instance()->findItemDataByID(entry.id, "")) {
            cell->setSubImage(2, "Icon/ItemIcon/" + item->iconPath);
            cell->setTag(entry.id);
            cell->setSubImage(1, checkedFormat("UI/Res/ItemLevel%d.png", item->quality));
        }
        if (UIText* count = countLabel(entry.count)) {
            // Right-aligned: a label 20 wide in a cell 80 wide starts at x 60.
            count->setPosition(float(cell->getWidth() - count->getWidth()), 0.f);
            cell->addChild(count);
        }
    }
}

void CSignItem::onBtnItemClick(UI* cell, void* entry)
{
    if (!cell || !entry)
        return;
    const eng::Point p = cell->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(cell->getTag(),
                                            eng::Rect(p.x, p.y, float(cell->getWidth()), float(cell->getHeight())));
}

// ---- page ----------------------------------------------------------------------------------

CDailySignUI* CDailySignUI::instance() { return &Singleton<CDailySignUI>::instance(); }

CDailySignUI::~CDailySignUI()
{
    // Frees the row objects only; the element trees are released in uninit.
    for (CSignItem* row : m_rows)
        delete row;
}

UI* CDailySignUI::getUI()
{
    // After a failed load m_root is still null, so the next call tries again.
    if (!m_root)
        init();
    return m_root;
}

void CDailySignUI::init()
{
    m_root = loadWelfareLayout("QianDao.ui");
    if (m_root) {
        m_daysText = m_root->findUI("SignDText");
        m_list = m_root->find<UIScrollView>("signBagList");
        if (m_list)
            m_list->SetScrollType(4);
        int i = 0;
        for (const SignData& record : CSignCfg::instance()->getSigns()) {
            auto* row = new CSignItem();
            row->setData(&record);
            if (!row->m_root) {
                // The row stays empty: the layout could not be built.
                eng::MessageBox::show("gameui/DailySign function:setData line:59", "Assert error");
            } else if (m_list) {
                // Rows run downwards from the top of the list: with a list 400 high and rows 100
                // high, y is 294, 194, 94.
                row->m_root->setPosition(float(row->m_root->getWidth() / 2 + 6),
                                         float(m_list->getHeight() - (i + 1) * row->m_root->getHeight() - 6));
                m_list->addChild(row->m_root);
            }
            // A row without a tree is kept too, so that uninit frees it with the others.
            m_rows.push_back(row);
            if (row->m_title)
                row->m_title->setText(checkedFormat(text(720).c_str(), i + 1));
            ++i;
        }
        m_rechargeButton = m_root->findUI("signButton1");
        if (m_rechargeButton)
            m_rechargeButton->setEvent(TE_CLICK, onBtnRechargeClick, nullptr);
        m_signButton = m_root->findUI("signButton2");
        if (m_signButton)
            m_signButton->setEvent(TE_CLICK, BtnOnEnterDaySign, nullptr);
        m_rechargeHint = m_root->findUI("Text7");
        if (Variant::instance().getWorldVariantFlag(1, 5))
            if (UI* note = m_root->findUI("Text6"))
                note->setText(text(1177));
        // Kept while the welfare centre holds it; released by uninit.
        m_root->retain();
    }
    // The elements exist by now, so the answer finds the button and texts it has to set.
    getSignInfo();
}

void CDailySignUI::uninit()
{
    for (CSignItem* row : m_rows)
        delete row;
    m_rows.clear();
    if (m_root) {
        m_root->removeFromParentAndCleanup(true);
        // Balances the retain in init, after the page has left its parent.
        m_root->release();
    }
    m_root = m_signButton = m_rechargeButton = m_daysText = m_rechargeHint = nullptr;
    m_list = nullptr;
}

void CDailySignUI::getSignInfo() { pk::U2GS_GetSigninInfo{}.Send(); }

// Despite the name, true enables the button and false disables it. The hub's entry (0, 0) is set
// first, so its highlight follows the state even while the page is not built.
void CDailySignUI::DisableSignButton(bool enable)
{
    CGiftShortUI::instance()->SetShortShowAnimation(0, 0, enable);
    if (!m_signButton)
        return;
    m_signButton->setText(text(enable ? 747 : 746));
    m_signButton->setEnable(enable);
}

void CDailySignUI::showDaysInfo(int days)
{
    if (m_daysText)
        m_daysText->setText(checkedFormat("<C=255,0,0>%d</C>", days));
}

void CDailySignUI::showInfoToUser(int days)
{
    DisableSignButton(false);
    showDaysInfo(days);
}

void CDailySignUI::showTitle()
{
    CHero* h = game::hero();
    if (!h || !m_rechargeHint || !m_rechargeButton)
        return;
    // The hint and the recharge button show only while the hero has recharged nothing.
    const bool none = h->getRechargeAmmount() <= 0;
    m_rechargeHint->setVisible(none);
    m_rechargeButton->setVisible(none);
}

void CDailySignUI::onBtnRechargeClick(UI*, void*)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->recharge();
}

void CDailySignUI::onSigninInfo(int signedToday, int days)
{
    CHero* h = game::hero();
    if (!h)
        return;
    const std::string name = h->GetName();
    if (signedToday == 1) {
        // Opens page 0 once per signed period: the stored notice 1 blocks later messages until an
        // unsigned state writes 0 again. A sign-in made just now does not open it either.
        if (h->getLevel() >= 12 && g_ClientSetup.getNoticeInfo() == 0 && !m_justSigned) {
            CWelfareUI::instance()->open(0);
            g_ClientSetup.setNoticeInfo(1, name.c_str(), ClientSetup::TYPE_SET);
        }
        DisableSignButton(false);
    } else {
        // From level 12 an unsigned hero is taken straight to this page, which is page 2 of the
        // centre.
        if (h->getLevel() >= 12)
            CWelfareUI::instance()->open(2);
        g_ClientSetup.setNoticeInfo(0, name.c_str(), ClientSetup::TYPE_SET);
        CGameMainUI::instance()->updateRechargeSign();
        DisableSignButton(true);
    }
    // The flag covers a single state message; the next one is handled as usual.
    m_justSigned = false;
    showTitle();
    showDaysInfo(days);
}

void CDailySignUI::onSignInResult(int result, int days)
{
    if (result == 0) {
        game::showTextTip(721);
        showInfoToUser(days);
    }
    // Set before the request goes out, so that its answer already sees the flag; this happens for
    // a failed result as well.
    m_justSigned = true;
    getSignInfo();
}

void BtnOnEnterDaySign(UI*, void*) { pk::U2GS_Signin{}.Send(); }
