/*
 * Shows the daily rewards and lets the player claim them. The window builds its rows once from the
 * reward table, and each row with an ID from 1 to 7 points into the shared m_states array, so a
 * server report written there shows up at the next updateUI. A claim click sends a request and
 * opens the waiting window; the response closes it and asks for the states again. The day count
 * decides whether the window may open at all, and uninit returns everything to the unreported
 * state.
 */
#include "gameui/welfare/CSevenDaysUI.h"

#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/welfare/WelfarePicture.h"
#include "protocol/pk_player_welfare.h"

namespace {
void assertBox(const char* function, int line)
{
    char body[256];
    std::snprintf(body, sizeof body, "%s function:%s line:%d", "gameui/SevenDaysUI", function, line);
    eng::MessageBox::show(body, "Assert error");
}

}  // namespace

// ---- rows ----------------------------------------------------------------------------------

CSignRewardItemUI::CSignRewardItemUI(UI* list, SSevenDaysReward* reward)
{
    // The layout has to be loaded first, because setData returns early without a root and would
    // leave the cells unfilled.
    initUI(list);
    setData(reward);
}

void CSignRewardItemUI::initUI(UI* list)
{
    if (!list)
        return;
    m_root = list->loadChild("SevenDaysList.ui");
    if (!m_root)
        return;
    // The root takes the panel's size because CSevenDaysUI::init stacks the rows by the root's
    // height.
    if (UI* panel = m_root->findUI("ListPanel1")) {
        m_root->setWidth(panel->getWidth());
        m_root->setHeight(panel->getHeight());
    }
    // The selection frame stays hidden until onSelect picks this row, and it ignores touches so
    // that it does not take them from the row.
    if (UI* frame = m_root->findUI("TargetLock1")) {
        frame->setIgnoreTouch(true);
        frame->setVisible(false);
    }
}

void CSignRewardItemUI::setData(SSevenDaysReward* reward)
{
    m_reward = reward;
    if (!m_root || !reward)
        return;
    if (UI* days = m_root->findUI("Days")) {
        days->setText(text(1761 + reward->ID), 18);
        days->setIgnoreTouch(true);
    }
    for (int k = 0; k < SSevenDaysReward::kItemCount; ++k) {
        const ItemData* item = ItemCfg::instance()->findItemDataByID(reward->item[k], "");
        UI* cell = m_root->findUI(checkedFormat("Gift%d", k + 1));
        // An item ID missing from the item table, or a missing cell, skips just that slot.
        if (!item || !cell)
            continue;
        // The tag carries the item ID to onBtnSevenDaysGift, which receives no other data.
        cell->setTag(reward->item[k]);
        cell->setEvent(TE_CLICK, onBtnSevenDaysGift, nullptr);
        cell->setSubImage(3, "UI/Res/FrameBase.png");
        cell->setSubImage(2, "Icon/ItemIcon/" + item->iconPath);
        cell->setSubImage(1, checkedFormat("UI/Res/ItemLevel%d.png", item->quality));
        if (UIText* count = UIText::initUITextWithString(std::to_string(reward->number[k]))) {
            // Aligns the count with the cell's right edge: a cell 80 wide and a text 20 wide give
            // x = 60.
            count->setPosition(float(cell->getWidth() - count->getWidth()), 0.f);
            cell->addChild(count);
        }
        UIData lock;
        lock.m_strName = "ItemBindLockIcon";
        lock.m_type = UI_TYPE_NORMAL;
        lock.m_width = 24;
        lock.m_height = 24;
        lock.m_align = 4;
        if (UI* icon = lock.createUI()) {
            icon->setPosition(4.f, 4.f);
            icon->setIgnoreTouch(true);
            icon->setImageByFullPath("UI/Res/PlayerTrade_Lock.png", false);
            cell->addChild(icon);
        }
    }
    // The row's root travels as the click data, and onSelect compares it with each row's own root
    // to find the selected one.
    if (UI* panel = m_root->findUI("ListPanel1"))
        panel->setEvent(TE_CLICK, onBtnSevenDaysSelect, m_root);
    updateUI();
}

void CSignRewardItemUI::setState(SRewardState* state)
{
    m_state = state;
    updateUI();
}

// Does nothing until a state is attached, so the call at the end of setData has no effect on a new
// row; setState then draws it. Later calls read the same SRewardState again, without a new
// setState.
void CSignRewardItemUI::updateUI()
{
    if (!m_state || !m_reward || !m_root)
        return;
    const int state = m_state->state;
    if (UI* button = m_root->findUI("Button1")) {
        button->setTag(m_reward->ID);
        button->setEvent(TE_CLICK, onBtnSevenDaysGet, m_reward);
        // States -1, 2 and 3 hide the button. State 0 shows it disabled with a waiting text, and
        // state 1 makes it clickable.
        button->setVisible(state == 0 || state == 1);
        button->setEnable(state == 1);
        if (state == 1) {
            button->setText(text(674));
        } else if (state == 0) {
            // The distance from the reported day count picks the text. With a count of 3, day 4
            // gives d = 1 and text 1759, day 5 gives text 1760, and day 7 gives d = 4, which puts
            // "3" into text 1761.
            const int d = m_state->day - CSevenDaysUI::instance()->getRecvDays();
            if (d == 1)
                button->setText(text(1759));
            else if (d == 2)
                button->setText(text(1760));
            else
                button->setText(checkedFormat(text(1761).c_str(), std::to_string(d - 1)));
        }
    }
    if (UI* black = m_root->findUI("Black")) {
        black->setIgnoreTouch(true);
        black->setVisible(state == 0);
    }
    if (UI* claimed = m_root->findUI("statu2"))
        claimed->setVisible(state == 2);
    if (UI* closed = m_root->findUI("statu1"))
        closed->setVisible(state == 3);
}

void CSignRewardItemUI::onSelect(UI* root)
{
    if (!m_root)
        return;
    if (UI* frame = m_root->findUI("TargetLock1"))
        frame->setVisible(m_root == root);
}

// ---- window --------------------------------------------------------------------------------

CSevenDaysUI::CSevenDaysUI()
{
    // Index 0 holds day 1 and index 6 holds day 7; getState relies on the same offset.
    for (int i = 0; i < kDays; ++i)
        m_states[i].day = static_cast<signed char>(i + 1);
}

CSevenDaysUI* CSevenDaysUI::instance() { return &Singleton<CSevenDaysUI>::instance(); }

// Returns at once when the window exists, so rows are not added twice.
void CSevenDaysUI::init()
{
    if (m_window)
        return;
    m_window = loadPanelWindow("SevenDays.ui");
    if (!m_window)
        return;
    m_closeButton = m_window->findUI("CloseButton1");
    if (m_closeButton)
        m_closeButton->setEvent(TE_CLICK, s_onBtn_CloseButton1_Click, this);
    else
        assertBox("init", 50);
    m_list = m_window->find<UIScrollView>("list");
    if (m_list) {
        m_list->SetScrollType(4);
        int i = 0;
        for (const auto& reward : CSevenDaysCfg::instance()->getRewards()) {
            auto* row = new CSignRewardItemUI(m_list, reward.get());
            // getState gives null for an ID outside 1 to 7; such a row is still listed, but its
            // button and status marks stay as the layout has them.
            row->setState(getState(reward->ID));
            // Stacks the rows from the top down: with a list 400 high and rows 100 high, the first
            // three sit at y = 300, 200 and 100.
            if (row->m_root)
                row->m_root->setPosition(0.f, float(m_list->getHeight() - (i + 1) * row->m_root->getHeight()));
            m_rows.push_back(row);
            ++i;
        }
    } else {
        assertBox("init", 58);
    }
    for (const char* name : {"null1", "null2"}) {
        if (UI* label = m_window->findUI(name)) {
            const std::string t = label->getText();
            label->setText("");
            label->setText(t, 20, 18);
        }
    }
}

void CSevenDaysUI::open()
{
    // The count starts at 8, so until the server reports a day of 7 or less this hides the main
    // screen's button and opens nothing.
    if (m_dayCount > kDays) {
        CGameMainUI::instance()->showMainShortBtn(eMainShortBtn_SevenGift, false);
        return;
    }
    // The flag pairs one hold with one release: a second open does not hold the picture again, and
    // close followed by uninit releases it once.
    if (!m_holdsPicture) {
        welfare::holdPicture(welfare::kLoliPicture);
        m_holdsPicture = true;
    }
    if (!m_window)
        init();
    if (m_window && !m_window->isVisible())
        CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    // Draws the last known states right away; the answer to the request redraws the rows when it
    // arrives.
    requestState();
    updateUI();
}

void CSevenDaysUI::close()
{
    if (m_holdsPicture) {
        welfare::releasePicture(welfare::kLoliPicture);
        m_holdsPicture = false;
    }
    if (m_window && m_window->isVisible())
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
}

void CSevenDaysUI::requestState() { pk::U2GS_GetSevenStateReward{}.Send(); }

void CSevenDaysUI::updateUI()
{
    for (CSignRewardItemUI* row : m_rows)
        row->updateUI();
}

void CSevenDaysUI::onSelect(UI* root)
{
    for (CSignRewardItemUI* row : m_rows)
        row->onSelect(root);
}

SRewardState* CSevenDaysUI::getState(int day) { return day >= 1 && day <= kDays ? &m_states[day - 1] : nullptr; }

void CSevenDaysUI::update(float dt)
{
    if (m_dayCount > kDays)
        return;
    m_timer += dt;
    if (m_timer >= 1.f)
        m_timer = 0.f;
}

// Puts the model back to its unreported state: a count of 8 keeps open from showing the window
// until the next report. The row objects are owned here and deleted, and a later init builds new
// ones.
void CSevenDaysUI::uninit()
{
    if (m_holdsPicture) {
        welfare::releasePicture(welfare::kLoliPicture);
        m_holdsPicture = false;
    }
    m_window = m_closeButton = nullptr;
    m_list = nullptr;
    m_dayCount = 8;
    for (SRewardState& s : m_states)
        s.state = -1;
    for (CSignRewardItemUI* row : m_rows)
        delete row;
    m_rows.clear();
}

void CSevenDaysUI::onRecv_SevenDaysInfo(pk::GS2U_SevenDaysInfo* info)
{
    if (!info)
        return;
    m_dayCount = info->days;
    bool any = false;
    for (int n = 1; n <= kDays; ++n) {
        SRewardState& s = m_states[n - 1];
        s.state = info->state[n - 1];
        // A day before the current count that is reported as 0 becomes claimable. With a count of
        // 4 and zeros for days 2 to 4, days 2 and 3 turn to 1 and day 4 stays 0.
        if (n < m_dayCount && s.state == 0)
            s.state = 1;
        any = any || s.state == 1;
    }
    updateUI();
    // The main screen's button stays visible through day 7 and is animated while at least one day
    // is claimable.
    CGameMainUI::instance()->showMainShortBtn(eMainShortBtn_SevenGift, m_dayCount <= kDays);
    CGameMainUI::instance()->showMainShortBtnAnimation(eMainShortBtn_SevenGift, any);
}

void CSevenDaysUI::onRecv_GetSevenDaysRewardResp(pk::GS2U_GetSevenDaysRewardResp* resp)
{
    // Closes the waiting window opened by the claim click before looking at the response, so a
    // null or unknown result cannot leave it up.
    CWaitingUI::instance()->Close();
    static const int kTips[] = {941, 1756, 1757, 1758};
    // Results 0 to 3 index the tip table; a result outside it shows no tip, but the states are
    // still requested.
    if (resp && resp->result >= 0 && resp->result <= 3)
        game::showTextTip(kTips[resp->result]);
    requestState();
}

void CSevenDaysUI::s_onBtn_CloseButton1_Click(UI*, void* data)
{
    if (data)
        static_cast<CSevenDaysUI*>(data)->onBtn_CloseButton1_Click();
}

void CSevenDaysUI::onBtn_CloseButton1_Click() { close(); }

void onBtnSevenDaysGet(UI* ui, void*)
{
    if (!ui)
        return;
    pk::U2GS_GetSevenDaysReward request{};
    // The tag is the reward's ID, set on the button by CSignRewardItemUI::updateUI.
    request.rewardId = ui->getTag();
    request.Send();
    CWaitingUI::instance()->Open();
}

void onBtnSevenDaysSelect(UI* ui, void* data)
{
    if (!ui)
        return;
    CSevenDaysUI::instance()->onSelect(static_cast<UI*>(data));
}

void onBtnSevenDaysGift(UI* cell, void*)
{
    if (!cell)
        return;
    const eng::Point p = cell->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(cell->getTag(),
                                            eng::Rect(p.x, p.y, float(cell->getWidth()), float(cell->getHeight())));
}

namespace {

// Hooks the singleton into the frame loop and into the leaving phase, where the window, rows and
// states are dropped.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CSevenDaysUI::update", [](float dt) { CSevenDaysUI::instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CSevenDaysUI::uninit", [] { CSevenDaysUI::instance()->uninit(); }),
};

}  // namespace
