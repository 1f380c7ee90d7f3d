/*
 * Shows a menu of actions on one player and carries out the one clicked. Open remembers the
 * player's id and name and enables buttons by a bit mask; a click brings back the button's index,
 * which OnBtnChick turns into a message, another window or a question box. That index is the
 * shared key: the name table, the masks, the button array and the switch must keep the same order.
 * During a service fight all buttons are disabled, and a click that still arrives gets only a
 * notice.
 */
#include "gameui/playermenu/CPlayerMenu.h"

#include <cstdint>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIMarkup.h"
#include "app/CoreSteps.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/chat/CChat.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/flower/CFlowersUI.h"
#include "gameui/friend/CFriend.h"
#include "gameui/friend/CFriendRemarkUI.h"
#include "gameui/friend/CFriendUI.h"
#include "gameui/mail/CMailWriteUI.h"
#include "gameui/servicefight/HideFunction.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "gameui/trade/CPlayerTrade.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_hud.h"

namespace {

// Element names of the buttons, by index.
const char* const kButtonNames[CPlayerMenu::kButtons] = {
    "Button18", "Button11", "Button12", "Button13", "Button10", "Button20",
    "Button19", "Button14", "Button16", "Button17", "Button21", "Button23",
};

}  // namespace

CPlayerMenu* CPlayerMenu::instance()
{
    CPlayerMenu& menu = Singleton<CPlayerMenu>::instance();
    // The flag is set only at the end of a successful init, so a window that failed to load is
    // tried again on each call.
    if (!menu.m_bInit)
        menu.init();
    return &menu;
}

void CPlayerMenu::init()
{
    UI* root = loadPanelWindow(kLayout, {.close = {.name = "CloseButton1", .fun = OnPlayerMenuCloseBtnUP}});
    if (!root)
        return;  // tried again on the next use
    m_pRoot = root;
    for (int i = 0; i < kButtons; ++i) {
        // Button i answers to bit i of the mask given to Open, so index 3 has the mask 8.
        m_nButtonMask[i] = 1 << i;
        m_pButtons[i] = root->findUI(kButtonNames[i]);
        // A missing button is logged and stays null while the rest of the menu works, which is why
        // the other methods test each pointer.
        if (!m_pButtons[i]) {
            Log::GetInstance()->error_out("CPlayerMenu: %s has no %s", kLayout, kButtonNames[i]);
            continue;
        }
        // The index itself travels in the pointer-sized event argument. It points to nothing and
        // must never be dereferenced.
        m_pButtons[i]->setEvent(TE_CLICK, OnPlayerMenuBtnUP, reinterpret_cast<void*>(intptr_t(i)));
    }
    m_pNameLabel = root->findUI("name");
    m_bInit = true;
}

void CPlayerMenu::unInit()
{
    // With the flag down, the next instance() call loads the window anew. The pointers are cleared
    // because they belong to the old one.
    m_bInit = false;
    m_pRoot = nullptr;
    m_pNameLabel = nullptr;
    for (UI*& button : m_pButtons)
        button = nullptr;
}

bool CPlayerMenu::isEnabled(int index) const
{
    const UI* button = getButton(index);
    // A missing button counts as disabled.
    return button && button->isEnable();
}

void CPlayerMenu::Open(int64_t id, const std::string& name, int mask)
{
    // Stored before the window test, so the target is known even when nothing can be shown.
    m_nPlayerID = id;
    m_strPlayerName = name;
    if (!m_pRoot)
        return;
    const bool arena = HideFunction::isServiceFight();
    for (int i = 0; i < kButtons; ++i) {
        UI* button = m_pButtons[i];
        if (!button)
            continue;
        // With mask 5, binary 101, buttons 0 and 2 are enabled and the others are not. In a
        // service fight the mask has no effect here.
        const bool enabled = (mask & m_nButtonMask[i]) != 0 && !arena;
        button->setEnable(enabled);
        button->setColor(enabled ? eng::Color4B{255, 255, 255, 255} : eng::Color4B{128, 128, 128, 255});
        button->setSelected(!enabled);  // the pressed look
    }
    if (UI* bless = m_pButtons[kBless]) {
        // The number left is shown only if the mask allows blessing: a count of 10 with 4 in the
        // variant puts "(6)" behind the label. The other branch restores the plain label, since
        // the button is reused for the next player.
        if (mask & m_nButtonMask[kBless]) {
            const int left = CFriend::Instance()->getBlessCnt() - Variant::instance().getPlayerVariant(23);
            bless->setText(checkedFormat("%s(%d)", text(990), left));
        } else {
            bless->setText(text(990));
        }
    }
    if (m_pNameLabel)
        m_pNameLabel->setText(MarkupEscape(name));
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pRoot);
}

void CPlayerMenu::Close()
{
    if (m_pRoot)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_pRoot);
}

void CPlayerMenu::OnBtnChick(int index)
{
    // Returns before Close, so the menu stays open behind the notice.
    if (HideFunction::isServiceFight()) {
        HideFunction::noticeServiceFight();
        return;
    }
    // Local copies keep the target the same for the whole call, even if something called below
    // changes the members.
    const int64_t id = m_nPlayerID;
    const std::string name = m_strPlayerName;
    switch (index) {
    case kView: {
        pk::RequestLookPlayer look{};
        look.playerId = id;
        look.Send();
        break;
    }
    case kPrivateChat:
        CChat::instance()->setChatToPlayer(name);
        CChat::instance()->forcePrivateChannel();
        break;
    case kTrade: CPlayerTrade::InviteTrade(id, name); break;
    case kTeam: {
        const CPlayer* h = game::heroPlayer();
        // The hero can't be invited to a team with himself; a tip says so.
        if (h && h->getActorID() == id) {
            game::showTextTip(848);
            return;  // the menu stays open
        }
        // An id of 0 sends no invitation, but the menu still closes.
        if (id != 0)
            CTeam_logicCfg::Instance()->inviteCreateJoinTeam(id);
        break;
    }
    case kBless: {
        pk::U2GS_StartFriendBless bless{};
        bless.playerId = id;
        bless.Send();
        break;
    }
    case kFlowers: CFlowersUI::instance()->Open(id, name); break;
    case kConsale: CConSalesBank::instance()->onCheckPlayerItems(id, name); break;
    case kMail:
        CMailWriteUI::Load();
        CMailWriteUI::Instance()->initWithIDAndName(id, name);
        break;
    case kDeleteFriend: {
        // The formatted text is bounded by this buffer's size, and the name is escaped because a
        // player wrote it.
        char message[256];
        checkedFormatTo(message, sizeof message, text(405).c_str(), MarkupEscape(name));
        // Nothing is removed yet: onDeleteFriend is handed to the box, and no target goes with it.
        // Close leaves the id and name in the members.
        MessageBoxUI::UIMessageBox(text(36), message, 3, onDeleteFriend, nullptr, nullptr);
        break;
    }
    case kBlackList: {
        char message[256];
        checkedFormatTo(message, sizeof message, text(412).c_str(), MarkupEscape(name));
        // The target is allocated on the heap because the answer comes after this function has
        // returned, when a local object would be gone. The menu keeps no pointer to it.
        MessageBoxUI::UIMessageBox(text(36), message, 3, onFriendtoBlack, nullptr, new FriendTarget{id, name});
        break;
    }
    case kAddFriend:
        // A blacklisted player is taken off that list before being added as a friend, so he isn't
        // asked for while still on it.
        if (CFriend::Instance()->GetFriendInfo(id, EFriend_Black))
            CFriend::Instance()->DelFriend(id, EFriend_Black);
        CFriend::Instance()->AddFriend(id, name, EFriend_Friend);
        break;
    case kRemark: CFriendRemarkUI::instance()->Open(); break;
    default: break;
    }
    // Reached by every case that ends in break, an unknown index included.
    Close();
}

void OnPlayerMenuBtnUP(UI*, void* index)
{
    // Undoes the packing done in init. The step through intptr_t is needed because a pointer can
    // be wider than an int.
    CPlayerMenu::instance()->OnBtnChick(static_cast<int>(reinterpret_cast<intptr_t>(index)));
}

void OnPlayerMenuCloseBtnUP(UI*, void*) { CPlayerMenu::instance()->Close(); }

namespace {

// Registers unInit for the Leaving phase, so that no button pointer outlasts the window.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CPlayerMenu::unInit", [] { CPlayerMenu::instance()->unInit(); }),
};

}  // namespace
