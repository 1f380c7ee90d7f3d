/*
 * Edits the remark of one friend in a small window. The caller sets the id, name and current
 * remark before Open(), which copies them into the edit box. The YES button runs Remark(), which
 * checks the text and either sends it and closes or shows a tip.
 */
#include "gameui/friend/CFriendRemarkUI.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIEditNew.h"
#include "app/CoreSteps.h"
#include "common/tables/base.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "protocol/pk_friend.h"

namespace {

void onRemarkSure(UI*, void*) { CFriendRemarkUI::instance()->Remark(); }
void onRemarkCancle(UI*, void*) { CFriendRemarkUI::instance()->Close(); }

void sendRemark(long long friendId, const std::string& remark)
{
    pk::U2GS_AddFriendRemarks msg{};
    msg.playerId = friendId;
    msg.remark = remark;
    msg.Send();
}

}  // namespace

CFriendRemarkUI* CFriendRemarkUI::instance() { return initOnce(Singleton<CFriendRemarkUI>::instance()); }

void CFriendRemarkUI::init()
{
    m_root = loadPanelWindow("Friend_Remark.ui");
    if (!m_root)
        return;
    m_yes = m_root->findUI("YES");
    m_no = m_root->findUI("NO");
    if (m_yes)
        m_yes->setEvent(TE_CLICK, onRemarkSure, nullptr);
    if (m_no)
        m_no->setEvent(TE_CLICK, onRemarkCancle, nullptr);
    m_input = m_root->find<UIEditNew>("InputBox1");
    if (m_input)
        m_input->userDefinedInit(400, 50, 36, "", 1, false);
    if (UI* note = m_root->findUI("null1")) {
        // The text is copied first because the next call wipes it.
        const std::string text = note->getText();
        note->setText("");
        note->setText(text, 20, 18);
    }
    m_bInit = true;
}

// The chosen friend's id, name and remark are kept; only the window pointers go.
void CFriendRemarkUI::unInit()
{
    m_bInit = false;
    m_root = m_yes = m_no = nullptr;
    m_input = nullptr;
}

void CFriendRemarkUI::Open()
{
    if (m_input)
        m_input->setText(m_remark.empty() ? m_friendName : m_remark);
    if (m_root)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
}

void CFriendRemarkUI::Close()
{
    if (m_root)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
}

void CFriendRemarkUI::Remark()
{
    // -1 is the starting value, meaning no friend was handed over.
    if (m_friendId == -1) {
        Close();
        return;
    }
    const std::string text = m_root && m_input ? m_input->getText() : std::string();
    // Clearing the box sends the friend's own name as the remark, without the name check. A
    // missing edit box reads as empty and ends here too.
    if (text.empty()) {
        sendRemark(m_friendId, m_friendName);
        Close();
        return;
    }
    switch (playerinfo::remarkOutcome(CheckName(text.c_str()))) {
    // A rejected text returns without Close(), so the player can correct it in the open window.
    case playerinfo::RemarkOutcome::BadCharacter: game::showTextTip(126); return;
    case playerinfo::RemarkOutcome::TooLong: game::showTextTip(600); return;
    case playerinfo::RemarkOutcome::Send: break;
    }
    sendRemark(m_friendId, text);
    Close();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CFriendRemarkUI::unInit", [] { CFriendRemarkUI::instance()->unInit(); }),
};

}  // namespace
