/*
 * Runs the frame of the artifact window, switches its four pages and stores the artifact state
 * that the pages read back. Opening builds the frame on first use; setPage then hides the old
 * page, creates or shows the new one and refreshes it. Server messages are stored first and the
 * current page is redrawn afterwards, as the pages take their values from here. Closing keeps the
 * frame and the pages for the next opening, while unInit, run in the leaving phase, drops them
 * together with the state.
 */
#include "MagicSystem/CMagicSystemUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "MagicSystem/CMagicBaseInfoUI.h"
#include "MagicSystem/CMagicCardEquipUI.h"
#include "MagicSystem/CMagicCardRecastUI.h"
#include "MagicSystem/CMagicFashionUI.h"
#include "MagicSystem/CMagicTipsUI.h"
#include "MagicSystem/CMagicWeaponConfig.h"
#include "MagicSystem/MagicUIParts.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "app/CoreSteps.h"
#include "common/tables/GlobalSetup.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/bag/ItemTipsUI.h"
#include "protocol/pk_player_artifacts.h"

namespace {

constexpr const char* kBackPicture = "Origin/ArtifactBak.png";
// One handler serves all the buttons and tells them apart by tag. Tabs use 101 to 104 for pages 0
// to 3, so a fifth page would collide with the close button's 105.
constexpr int kCloseTag = 105;
constexpr int kFirstPageTag = 101;

// The hero level from which a page's tab is visible. The page indexes the array unchecked, so it
// must be 0 to 3.
int gateLevel(int page)
{
    const GlobalSetup* g = GlobalSetup::instance()->geGlobalSetupData();
    const int gates[CMagicSystemUI::kPages] = {g->fabao1, g->fabao2, g->fabao3, g->fabao4};
    return gates[page];
}

// Button names count from 1, pages from 0: page 0 belongs to PageButton1.
std::string pageButton(int page)
{
    char name[16];
    std::snprintf(name, sizeof name, "PageButton%d", page + 1);
    return name;
}

}  // namespace

CMagicSystemUI* CMagicSystemUI::instance() { return &Singleton<CMagicSystemUI>::instance(); }

void CMagicSystemUI::init()
{
    m_isOpen = false;
    magicui::loadPictures();
    m_root = loadPanelWindow("Artifact.ui");
    if (!m_root)
        return;
    const int level = magicui::heroLevel();
    if (UI* close = m_root->findUI("CloseButton1")) {
        close->setEvent(TE_CLICK, onClick, nullptr);
        close->setUIEffectType(UIMusicEffect_Type(1));
        close->setTag(kCloseTag);
    }
    for (int page = 0; page < kPages; ++page) {
        UI* button = m_root->findUI(pageButton(page));
        if (!button)
            continue;
        button->setEvent(TE_TOUCH_DOWN, onClick, nullptr);
        button->setTag(kFirstPageTag + page);
        button->setSelected(page == 0);
        button->setVisible(level >= gateLevel(page));
    }
    // Attaches the current page right away, so the frame has content even when open is called with
    // -1.
    setPage(m_currentPage);
}

// Repeated at every opening because the hero may have gained levels since the frame was built. The
// gate level itself is enough: with a gate of 30, the tab is hidden at 29 and visible at 30.
void CMagicSystemUI::gatePageButtons()
{
    const int level = magicui::heroLevel();
    for (int page = 0; page < kPages; ++page)
        magicui::shown(magicui::part(m_root, pageButton(page)), level >= gateLevel(page));
}

void CMagicSystemUI::open(int page)
{
    if (!m_root)
        init();
    // A call while the window is open does nothing at all, not even switch to the requested page;
    // use setPage for that.
    if (!m_root || m_isOpen)
        return;
    ImageCenter::instance().LoadResource(kBackPicture);
    gatePageButtons();
    m_isOpen = true;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
    CMagicCardEquipUI::instance()->onShow(true);
    CMagicCardRecastUI::instance()->updateUI();
    CMagicBaseInfoUI::instance()->updateUI(0.f);
    CMagicFashionUI::instance()->onShow(true);
    if (page != -1)
        setPage(page);
}

// The early return keeps the unloading of the pictures paired with the loading in open, even when
// close is called twice.
void CMagicSystemUI::close()
{
    if (!m_isOpen)
        return;
    ImageCenter::instance().UnLoadResource(kBackPicture);
    CMagicBaseInfoUI::instance()->onClose();
    CMagicCardEquipUI::instance()->onShow(false);
    CMagicFashionUI::instance()->onShow(false);
    CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
    // The item tips and the artifact tips are not part of the frame, so they are dismissed
    // separately.
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    CMagicTipsUI::instance()->close();
    m_isOpen = false;
}

void CMagicSystemUI::updateTabStatus(int page)
{
    if (page < 0 || page >= kPages)
        magicui::assertBox("MagicSystem/MagicSystemUI", "updateTabStatus", 173);
}

void CMagicSystemUI::setPage(int page)
{
    // The page is used as an array index below, so a bad value is reported and the current page
    // stays.
    if (page < 0 || page >= kPages) {
        magicui::assertBox("MagicSystem/MagicSystemUI", "setPage", 141);
        return;
    }
    updateTabStatus(page);
    // Has to run before m_currentPage changes, since it finds the old page through it. On the
    // first visit to page 2 from page 0, root 0 is hidden, root 2 is still null, and initPage
    // creates and attaches it.
    magicui::shown(m_pageRoots[m_currentPage], false);
    m_currentPage = page;
    if (m_root && m_pageRoots[page])
        m_pageRoots[page]->setVisible(true);
    else
        initPage(page);
    CMagicTipsUI::instance()->close();
    refreshPage(page);
}

// Each page object builds its own root. If that yields null, the slot stays null and the next
// setPage tries again.
void CMagicSystemUI::initPage(int page)
{
    UI* pageRoot = nullptr;
    switch (page) {
    case 0: pageRoot = CMagicBaseInfoUI::instance()->getUI(); break;
    case 1: pageRoot = CMagicCardEquipUI::instance()->getUI(); break;
    case 2: pageRoot = CMagicCardRecastUI::instance()->getUI(); break;
    case 3: pageRoot = CMagicFashionUI::instance()->getUI(); break;
    default: return;
    }
    m_pageRoots[page] = pageRoot;
    // A root that already has a parent is not added a second time.
    if (pageRoot && m_root && !pageRoot->getParent())
        m_root->addChild(pageRoot);
}

void CMagicSystemUI::refreshPage(int page)
{
    switch (page) {
    case 0: CMagicBaseInfoUI::instance()->updateUI(0.f); break;
    case 1: CMagicCardEquipUI::instance()->updateUI(); break;
    case 2: CMagicCardRecastUI::instance()->updateUI(); break;
    case 3: CMagicFashionUI::instance()->updateUI(); break;
    default: break;
    }
}

void CMagicSystemUI::unInit()
{
    m_root = nullptr;
    m_isOpen = false;
    m_currentPage = 0;
    m_magicInfo.reset();
    m_weaponData = nullptr;
    m_cardInfo.clear();
    // Just the borrowed pointers are dropped here; the page objects clean up their roots in the
    // uninit calls that follow.
    for (UI*& pageRoot : m_pageRoots)
        pageRoot = nullptr;
    CMagicBaseInfoUI::instance()->uninit();
    CMagicCardEquipUI::instance()->uninit();
    CMagicCardRecastUI::instance()->uninit();
    CMagicFashionUI::instance()->uninit();
    CMagicTipsUI::instance()->unInit();
}

// Takes over the complete artifact state. Cards absent from the message are no longer held,
// because both card stores are emptied first.
void CMagicSystemUI::onRecv_MagicInfo(pk::GS2U_TrumpDetail* msg)
{
    if (!msg)
        return;
    if (!m_magicInfo)
        m_magicInfo = std::make_unique<pk::GS2U_TrumpDetail>();
    // Must compare before the new level is stored. Going from 5 to 6 announces a level up; the
    // first message, going from 0 to 5, does not.
    if (m_magicInfo->level > 0 && m_magicInfo->level < msg->level)
        CMagicCardEquipUI::instance()->cardLevelIsUP(msg->level);
    m_magicInfo->level = msg->level;
    m_magicInfo->exp = msg->exp;
    m_magicInfo->value1 = msg->value1;
    m_magicInfo->cards.clear();
    m_cardInfo.clear();
    for (const pk::cardDetail& card : msg->cards) {
        if (card.cardId <= 0)
            continue;
        pk::cardDetail kept = card;
        // Progress is kept one below the value sent: 3 becomes 2 and 1 becomes 0, while 0 stays 0
        // and never turns negative. A held card can therefore have progress 0, and the active flag
        // is what sets it apart from a card not held.
        if (kept.progress > 0)
            --kept.progress;
        m_magicInfo->cards.push_back(kept);
        // If a card id came twice, the later entry would win here, while the list above keeps
        // both.
        m_cardInfo[kept.cardId] = SCardInfo{true, kept.progress};
    }
    m_weaponData = CMagicWeaponConfig::instance()->getDataByLevel(m_magicInfo->level);
    // Page 3 is left out of this redraw; the other pages are refreshed even while the window is
    // closed.
    if (m_currentPage != 3)
        refreshPage(m_currentPage);
    if (CPlayer* h = game::heroPlayer())
        h->update_magic_weapon(m_magicInfo->level);
}

void CMagicSystemUI::onRecv_TrumpNewExp(pk::GS2U_TrumpNewExp* msg)
{
    if (!msg)
        return;
    // Experience may arrive before the full state. The record made here then holds the experience
    // alone, and a non-null getMagicInfo does not prove that a level has been received.
    if (!m_magicInfo)
        m_magicInfo = std::make_unique<pk::GS2U_TrumpDetail>();
    m_magicInfo->exp = msg->exp;
    if (m_currentPage == 0)
        CMagicBaseInfoUI::instance()->updateUI(0.f);
}

void CMagicSystemUI::playerVariant_Trump_Exp_MaxChanged()
{
    if (m_currentPage == 0)
        CMagicBaseInfoUI::instance()->updateUI(0.f);
}

int CMagicSystemUI::getMagicWeaponLevel() const { return m_magicInfo ? m_magicInfo->level : 0; }

bool CMagicSystemUI::isActive(int cardId) const
{
    auto it = m_cardInfo.find(cardId);
    return it != m_cardInfo.end() && it->second.active;
}

int CMagicSystemUI::getProgress(int cardId) const
{
    auto it = m_cardInfo.find(cardId);
    return it == m_cardInfo.end() ? 0 : it->second.progress;
}

void CMagicSystemUI::onClick(UI* ui, void* data)
{
    if (!ui)
        return;
    if (ui->getTag() == kCloseTag)
        onBtnCloseClick(ui, data);
    else
        onBtnTabClick(ui, data);
}

void CMagicSystemUI::onBtnCloseClick(UI*, void*) { instance()->close(); }

void CMagicSystemUI::onBtnTabClick(UI* ui, void*)
{
    if (!ui)
        return;
    const int page = ui->getTag() - kFirstPageTag;
    // Tag 103 gives page 2. Touching the tab of the current page is ignored, which spares a
    // needless hide and refresh.
    if (page != instance()->m_currentPage)
        instance()->setPage(page);
}

namespace {

// The singleton is fetched when the step runs, not when it is registered, so registering does not
// create the window object.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CMagicSystemUI::unInit", [] { CMagicSystemUI::instance()->unInit(); }),
};

}  // namespace
