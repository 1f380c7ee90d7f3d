/*
 * Draws the talent window: two trees of nine slots, the points spent and left, and the details of
 * the selected point. The server's record drives it: onGS2U_talance stores a record id per slot
 * and the active tree, recounts the points and redraws. A first click on a cell selects it, a
 * second asks the server to raise the point. Nothing is raised locally; requests put up the
 * waiting window and replies take it down. Recounting must come before redrawing, as the colours
 * and checks read m_spentPoint.
 */
#include "gameui/talent/CTalentSkillUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/GlobalSetup.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/talent/CTalentCfg.h"
#include "gameui/talent/CTalentUI.h"
#include "protocol/pk_player_cultivation.h"

namespace {

void assertBox(int line)
{
    char message[256];
    std::snprintf(message, sizeof message, "%s function:%s line:%d", "gameui/TalentSkillUI", "init", line);
    eng::MessageBox::show(message, "Assert error");
}

std::string numbered(const char* format, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// "<C=...>level/max</C>": green when raisable, red below the top, yellow at it.
std::string levelText(bool can, int shown, int level, int maxlevel)
{
    const char* format = can                ? "<C=0,255,0>%d/%d</C>"
                         : level < maxlevel ? "<C=255,0,0>%d/%d</C>"
                                            : "<C=255,255,0>%d/%d</C>";
    return checkedFormat(format, shown, maxlevel);
}

void swapPicture(std::string& stored, const std::string& name)
{
    if (name == stored)
        return;
    if (!stored.empty())
        ImageCenter::instance().UnLoadResource(stored.c_str());
    ImageCenter::instance().LoadResource(name.c_str());
    stored = name;
}

}  // namespace

CTalentSkillUI* CTalentSkillUI::instance() { return &Singleton<CTalentSkillUI>::instance(); }

int CTalentSkillUI::pointsForLevel(int level)
{
    if (level <= 19)
        return 0;
    if (level >= 71)
        return 26;
    // Level 20 gives 1 point and every second level one more: 21 still gives 1, 22 gives 2, and 70
    // gives 26, the value the cap keeps from 71 on.
    return (level - 20) / 2 + 1;
}

void CTalentSkillUI::init()
{
    if (m_pRoot)
        return;
    m_pRoot = loadPanelWindow("TalentSkill.ui", {.monopolize = false});
    if (!m_pRoot)
        return;
    m_pList = m_pRoot->loadChild("TalentSkillList.ui");
    struct Button {
        const char* name;
        UI** slot;
        UIEventFun fun;
        int line;
    };
    const Button buttons[] = {{"Activating", &m_pLearn, s_onBtn_Activating_Click, 87},
                              {"CloseButton1", &m_pClose, s_onBtn_CloseButton1_Click, 95},
                              {"ReActivating", &m_pReset, s_onBtn_ReActivating_Click, 103}};
    for (const Button& b : buttons) {
        *b.slot = m_pRoot->findUI(b.name);
        if (!*b.slot)
            assertBox(b.line);
        else
            (*b.slot)->setEvent(TE_CLICK, b.fun, this);
    }
}

void CTalentSkillUI::uninit()
{
    m_pRoot = m_pList = m_pLearn = m_pClose = m_pReset = m_pFrame = nullptr;
    for (int& p : m_slotPoints)
        p = 0;
    m_totalPoint = m_spentPoint = m_selectedPoint = 0;
    m_treeActive = m_selectedNotLearned = false;
    m_pSelectedCell = nullptr;
}

void CTalentSkillUI::open()
{
    if (!m_treeActive) {
        CTalentUI::instance()->open();
        return;
    }
    // On the first opening the names are still empty, and updateUI loads the pictures through
    // swapPicture. Later openings load again what close released, since swapPicture returns early
    // on an unchanged name.
    if (!m_leftPicture.empty())
        ImageCenter::instance().LoadResource(m_leftPicture.c_str());
    if (!m_rightPicture.empty())
        ImageCenter::instance().LoadResource(m_rightPicture.c_str());
    init();
    if (!m_pRoot || m_pRoot->isVisible())
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pRoot);
    updateUI();
}

void CTalentSkillUI::close()
{
    init();
    // A hidden window returns here, so its pictures are not released a second time.
    if (!m_pRoot || !m_pRoot->isVisible())
        return;
    if (!m_leftPicture.empty())
        ImageCenter::instance().UnLoadResource(m_leftPicture.c_str());
    if (!m_rightPicture.empty())
        ImageCenter::instance().UnLoadResource(m_rightPicture.c_str());
    CMainUIOpenCloseHandle::instance()->CloseUI(m_pRoot);
}

void CTalentSkillUI::updateUI()
{
    updatePointInfo();
    updatePointTree();
}

void CTalentSkillUI::calcTotalPoint()
{
    CHero* h = game::hero();
    // Without a hero the level counts as 0, which gives no points. A slot whose id is not found
    // adds 0; slots at levels 3 and 2 make 5 spent. The active tree has to be set first, because
    // getCostPoint counts in it.
    m_totalPoint = pointsForLevel(h ? h->getLevel() : 0);
    m_spentPoint = 0;
    for (int id : m_slotPoints)
        m_spentPoint += CTalentCfg::instance()->getCostPoint(id);
}

bool CTalentSkillUI::isCanUpgrade(const STalencePoint* row, bool notLearned) const
{
    if (!row)
        return false;
    // An unlearnt row is itself the target. For a learnt one the target is the next level, the
    // record of id + 1, whose conditions are then tested.
    if (!notLearned) {
        if (row->level >= row->maxlevel)
            return false;
        row = CTalentCfg::instance()->getTalencePoint(row->id + 1);
        if (!row)
            return false;
    }
    const bool active = row->talanceID == CTalentCfg::instance()->getCurActiveTalence();
    // The partner tree asks for 21 points more: a record with activePoint 5 needs 5 spent points
    // in the active tree but 26 in the partner.
    return m_spentPoint >= (active ? row->activePoint : row->activePoint + 21);
}

void CTalentSkillUI::updatePointInfo()
{
    if (!m_pRoot)
        return;
    if (UI* count = m_pRoot->findUI("Count"))
        count->setText(checkedFormat("%d", m_spentPoint));
    if (UI* rest = m_pRoot->findUI("Count2"))
        rest->setText(checkedFormat("%d", m_totalPoint - m_spentPoint));
    CHero* h = game::hero();
    // The pictures count from 1, so camp 0, and also no hero, gives "Origin/jobL1.png".
    const int job = (h ? h->getCamp() : 0) + 1;
    swapPicture(m_leftPicture, numbered("Origin/jobL%d.png", job));
    swapPicture(m_rightPicture, numbered("Origin/jobR%d.png", job));
    if (UI* bg = m_pRoot->findUI("bg1"))
        bg->setImageByFullPath(m_leftPicture, false);
    if (UI* bg = m_pRoot->findUI("bg2"))
        bg->setImageByFullPath(m_rightPicture, false);
}

void CTalentSkillUI::updatePointTree()
{
    if (!m_pRoot || !m_pList)
        return;
    CTalentCfg* cfg = CTalentCfg::instance();
    for (int i = 1; i <= 9; ++i) {
        for (int column = 1; column <= 2; ++column) {
            // Row 3 of the second column is slot 12: its id is m_slotPoints[11], its widgets are
            // "Talent23" and "level23".
            const int slot = column == 1 ? i : i + 9;
            const int point = m_slotPoints[slot - 1];
            STalencePoint* row = cfg->getTalencePoint(point);
            int shown = 0;
            bool notLearned = false;
            if (row) {
                shown = row->level;
            } else {
                // No record for the stored id means the slot is not learnt; its first record then
                // supplies the icon, text and conditions.
                row = cfg->getNextTalencePoint(slot, point);
                notLearned = true;
            }
            const bool can = isCanUpgrade(row, notLearned);
            UI* cell = m_pList->findUI(numbered(column == 1 ? "Talent%d" : "Talent2%d", i));
            if (cell) {
                cell->setSubImage(1, numbered("Icon/SkillIcon/s%d.png", row ? row->icon : 0));
                // The user data is a flag, not a pointer: null for learnt, non-null for not
                // learnt. It is set at each redraw, as learning a point changes it.
                cell->setEvent(TE_CLICK, onSelectTalentPoint, reinterpret_cast<void*>(intptr_t(notLearned ? 1 : 0)));
                cell->setParam64(row ? row->id : kNoRow);
                // The selected cell is selected again so that its details follow the new state.
                // With no selection, the first raisable cell gets it. The false keeps this from
                // counting as a second click, which would send a request.
                if (cell == m_pSelectedCell || (!m_pSelectedCell && can))
                    onSelectBranch(cell, reinterpret_cast<void*>(intptr_t(notLearned ? 1 : 0)), false);
            }
            UI* label = m_pList->findUI(numbered(column == 1 ? "level%d" : "level2%d", i));
            // The colour follows the level shown (0 while nothing is learnt), not the row's.
            if (label && row)
                label->setText(levelText(can, shown, shown, row->maxlevel));
        }
    }
}

const STalencePoint* CTalentSkillUI::rowOf(const UI* cell)
{
    if (!cell || cell->getParam64() == kNoRow)
        return nullptr;
    // The cell keeps an id and the record is looked up afresh, since a pointer would dangle once
    // clearPointAndBase deletes the records.
    return CTalentCfg::instance()->getTalencePoint(int(cell->getParam64()));
}

void CTalentSkillUI::onSelectBranch(UI* cell, void* notLearned, bool fromClick)
{
    if (m_pList && cell) {
        // One frame is built and then moved from cell to cell. It is 8 points larger and set back
        // by 4, so a cell 60 wide gets a frame of 68 with 4 on each side. It ignores touches so
        // that clicks reach the cell beneath.
        if (!m_pFrame) {
            m_pFrame = UI::node();
            m_pFrame->setWidth(cell->getWidth() + 8);
            m_pFrame->setHeight(cell->getHeight() + 8);
            m_pFrame->setImage("TargetLock.png", false);
            m_pFrame->setIgnoreTouch(true);
            m_pList->addChild(m_pFrame);
        }
        m_pFrame->setPosition(cell->getPosition() - eng::Point(4.f, 4.f));
        m_pFrame->setVisible(true);
    }
    if (cell && cell == m_pSelectedCell && fromClick) {
        onBtn_Activating_Click();
        return;
    }
    m_pSelectedCell = cell;
    const STalencePoint* row = rowOf(cell);
    if (!m_pRoot || !row)
        return;
    const bool unlearned = notLearned != nullptr;
    m_selectedPoint = row->id;
    m_selectedNotLearned = unlearned;
    const bool can = isCanUpgrade(row, unlearned);
    if (UI* icon = m_pRoot->findUI("Talent"))
        icon->setSubImage(1, numbered("Icon/SkillIcon/s%d.png", row->icon));
    if (UI* level = m_pRoot->findUI("TalentLevel"))
        level->setText(levelText(can, unlearned ? 0 : row->level, row->level, row->maxlevel));
    if (UI* dis = m_pRoot->findUI("TalentDis"))
        dis->setText(checkedFormat("%s:%s", row->name, row->describle));
    if (UI* unlock = m_pRoot->findUI("Unlock")) {
        CTalentCfg* cfg = CTalentCfg::instance();
        const int active = cfg->getCurActiveTalence();
        // The partner tree stays locked until 21 points are spent, matching the 21 that
        // isCanUpgrade adds.
        const bool locked = row->talanceID != active && m_spentPoint <= 20;
        CHero* h = game::hero();
        const int camp = h ? h->getCamp() : 0;
        // From 21 points on, the condition names the row's own branch; before that it names the
        // active one. With 15 points spent, a partner row therefore asks for 21 points in the
        // active branch.
        const STalenceBase* base = !locked && m_spentPoint > 20 ? cfg->getTalenceBase(camp, row->talanceID)
                                                                : cfg->getTalenceBase(camp, active);
        const std::string need =
            checkedFormat(text(1565).c_str(), base ? base->name : std::string(), locked ? 21 : row->activePoint);
        if (can)
            unlock->setText(checkedFormat("<C=0,255,0>%s</C>", need));
        else if (row->level < row->maxlevel || locked)
            unlock->setText(checkedFormat("<C=255,0,0>%s</C>", need));
        else
            unlock->setText(checkedFormat("<C=255,255,0>%s</C>", text(1581)));
    }
}

void CTalentSkillUI::onHeroLevelChanged()
{
    calcTotalPoint();
    updateUI();
}

void CTalentSkillUI::onBtn_Activating_Click()
{
    if (m_selectedPoint == 0) {
        game::showTextTip(1582);
        return;
    }
    int learn = m_selectedPoint;
    // Each level has its own id: learnt record 101 at level 1 of 3 asks for 102, while an unlearnt
    // record asks for its own id.
    if (!m_selectedNotLearned) {
        if (const STalencePoint* row = CTalentCfg::instance()->getTalencePoint(m_selectedPoint)) {
            if (row->level >= row->maxlevel) {
                game::showTextTip(1581);
                return;
            }
            learn = m_selectedPoint + 1;
        }
    }
    pk::U2GS_ActiveTalancePoint request{};
    request.pointId = learn;
    request.Send();
    CWaitingUI::instance()->Open();
}

void CTalentSkillUI::onBtn_ReActivating_Click()
{
    CHero* h = game::hero();
    // Widening the first amount makes the addition 64-bit, so two large int balances do not
    // overflow.
    const long long money = h ? (long long)h->getmoney() + h->getmoneyBinded() : 0;
    const int cost = GlobalSetup::instance()->geGlobalSetupData()->talancemoney;
    if (money < cost) {
        game::showTip(checkedFormat("%s,%s%d", text(832), text(72), cost));
        return;
    }
    // Nothing is sent yet: confirmResetTalence sends the request when the player agrees.
    MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(1584).c_str(), 4, cost), 3, confirmResetTalence, nullptr,
                               nullptr);
}

void CTalentSkillUI::s_onBtn_Activating_Click(UI*, void* window)
{
    if (window)
        static_cast<CTalentSkillUI*>(window)->onBtn_Activating_Click();
}

void CTalentSkillUI::s_onBtn_CloseButton1_Click(UI*, void* window)
{
    if (window)
        static_cast<CTalentSkillUI*>(window)->onBtn_CloseButton1_Click();
}

void CTalentSkillUI::s_onBtn_ReActivating_Click(UI*, void* window)
{
    if (window)
        static_cast<CTalentSkillUI*>(window)->onBtn_ReActivating_Click();
}

void CTalentSkillUI::onGS2U_talance(pk::GS2U_talance* msg)
{
    if (m_pRoot && m_pFrame)
        m_pFrame->setVisible(false);
    // The old record is dropped first, so a null message or one without an active branch leaves an
    // empty state, and open then leads to CTalentUI.
    for (int& p : m_slotPoints)
        p = 0;
    m_totalPoint = m_spentPoint = m_selectedPoint = 0;
    m_treeActive = false;
    CTalentCfg::instance()->setCurActiveTalence(0);
    if (msg) {
        for (const pk::talanceDB& record : msg->branches) {
            if (record.active == 0)
                continue;
            m_treeActive = true;
            for (int i = 0; i < 9; ++i) {
                // The values are used as record ids, which getTalencePoint looks up. levels1 fills
                // slots 1 to 9, levels2 slots 10 to 18.
                m_slotPoints[i] = record.levels1[i];
                m_slotPoints[i + 9] = record.levels2[i];
            }
            // The tree is set before the count, which depends on it. The break makes the first
            // active branch win.
            CTalentCfg::instance()->setCurActiveTalence(record.branchId);
            calcTotalPoint();
            break;
        }
    }
    // While a tree is active the selected cell is kept, so redrawing a built window selects it
    // again and restores m_selectedPoint, set to 0 above.
    if (!m_treeActive)
        m_pSelectedCell = nullptr;
    updateUI();
    CTalentUI::instance()->onTalanceRecord(m_treeActive);
}

void CTalentSkillUI::onGS2U_ActiveTalancePoint(pk::GS2U_ActiveTalancePoint* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    switch (msg->result) {
    case 0:
        // The slots are not written here; they change when onGS2U_talance brings a new record.
        updateUI();
        game::showTextTip(1573);
        break;
    case -6:
        if (CHero* h = game::hero()) {
            if (const STalenceBase* base =
                    CTalentCfg::instance()->getTalenceBase(h->getCamp(), CTalentCfg::instance()->getCurActiveTalence()))
                game::showTip(checkedFormat(text(1579).c_str(), base->name, base->name));
        }
        break;
    default:
        if (const int textId = textOfCode({{-1, 1574}, {-2, 1575}, {-3, 1576}, {-4, 1577}, {-5, 1578}}, msg->result))
            game::showTextTip(textId);
    }
}

void CTalentSkillUI::onGS2U_ResetTalancePointACK(pk::GS2U_ResetTalancePointACK* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    if (msg->result != 0) {
        game::showTextTip(1585);
        return;
    }
    close();
    // CTalentUI is opened directly because open() goes by m_treeActive, which this reply does not
    // change.
    CTalentUI::instance()->open();
    CHangUpUI::instance()->refreshSkillsWhileTalenceReset();
    CShortPage::instance()->refreshSkillsWhileTalenceReset();
    game::showTextTip(1586);
}

void onSelectTalentPoint(UI* cell, void* notLearned)
{
    CTalentSkillUI::instance()->onSelectBranch(cell, notLearned, true);
}

void confirmResetTalence(enMSG answer, void*, void*)
{
    if (answer != MSG_YES)
        return;
    pk::U2GS_ResetTalancePoint request{};
    // The branch is read when the player answers, not when the box was opened.
    request.branchId = CTalentCfg::instance()->getCurActiveTalence();
    request.Send();
    CWaitingUI::instance()->Open();
}
