// The view of another player: the window with its four tabs, the ability page with the
// viewer's own values coloured against the viewed player's, the dressed model, the tips
// window, closing and release.
#include "gameui/playerinfo/CCheckPlayerUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/WingCfg.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/fashion/FashionCfg.h"
#include "gameui/playerinfo/EquipSlots.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "gameui/playerinfo/PlayerPersonalInfoCheck.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_world.h"

namespace {

// The layout name is also the key by which the window is found, loaded and removed.
constexpr const char* kWindow = "PlayerCheckBase.ui";
constexpr const char* kTips = "PlayerCheckArtifactTips.ui";
// The order is shared with kTabCallbacks and with the cases of updateCheckPlayer: index 2 is the
// artifact tab in all three. A new order has to be made in all of them together.
constexpr const char* kTabs[4] = {"PlayerAbility", "PlayerPet", "PlayerArtifact", "PlayerPoint"};

using playerinfo::part;
using playerinfo::shown;

CCheckPlayerUI* view() { return CCheckPlayerUI::instance(); }

void OnClose(UI*, void*) { view()->close(); }
void OnbtnPlayerAbility(UI*, void*) { view()->updateCheckPlayer(0); }
void OnbtnPlayerPet(UI*, void*) { view()->updateCheckPlayer(1); }
void OnbtnPlayerArtifact(UI*, void*) { view()->updateCheckPlayer(2); }
void OnbtnPlayerAcupoint(UI*, void*) { view()->updateCheckPlayer(3); }
void OnBtnShowOwn(UI*, void*) { view()->ShowOwnInfo(true); }
void onPersonInfoBtnUp(UI*, void*) { PlayerPersonalInfoCheck::getInstance()->show(true); }

void onClick_close(UI*, void*)
{
    if (UI* tips = UIManager::Instance()->findUI(kTips))
        CMainUIOpenCloseHandle::instance()->CloseUI(tips);
}

const UIEventFun kTabCallbacks[4] = {OnbtnPlayerAbility, OnbtnPlayerPet, OnbtnPlayerArtifact, OnbtnPlayerAcupoint};

// The last record of a slot, or null.
const pk::PlayerEquipNetData* lastOfSlot(const std::vector<pk::PlayerEquipNetData>& equips, int slot)
{
    // The loop does not stop at the first match, so of two records for slot 6 the later one wins.
    // The result points into the given vector and holds only as long as that is unchanged.
    const pk::PlayerEquipNetData* found = nullptr;
    for (const pk::PlayerEquipNetData& e : equips)
        if (e.enhanceType == slot)
            found = &e;
    return found;
}

}  // namespace

CCheckPlayerUI* CCheckPlayerUI::instance() { return &Singleton<CCheckPlayerUI>::instance(); }

// The values have to be set before openCheckPlayerMainUI runs, because the ability page is filled
// from them while it is built.
void CCheckPlayerUI::setPropertyValue(std::vector<pk::CharPropertyData> list) { m_vecProperty = std::move(list); }

int CCheckPlayerUI::getPropertyValueByType(int type) const { return playerinfo::propertyValue(m_vecProperty, type); }

int CCheckPlayerUI::getOwnPropertyValueByType(int type) const
{
    return playerinfo::propertyValue(m_vecOwnProperty, type);
}

// Drops the pointers and destroys nothing, as the elements belong to the window. It has to run
// whenever the pages are removed or rebuilt, or later calls would reach elements that are gone.
void CCheckPlayerUI::forgetElements()
{
    m_pAbilityPage = m_pPetPanel = m_pAcupointPage = m_pArtifactPage = m_pPetListPage = nullptr;
    m_pPetList = nullptr;
    m_pOwnInfoList = nullptr;
    m_pPlayerAnimation = nullptr;
    for (UI*& e : m_pPetRows)
        e = nullptr;
    for (UI*& e : m_pPetHeadIcons)
        e = nullptr;
    for (UI*& e : m_pPetSkillSlots)
        e = nullptr;
    for (UI*& e : m_pEquipSlots)
        e = nullptr;
    for (UI*& e : m_pPointIcons)
        e = nullptr;
    for (UI*& e : m_pJewelImages)
        e = nullptr;
}

void CCheckPlayerUI::unInit()
{
    forgetElements();
    m_nSelectedPet = 0;
    m_nTotalJewelLevel = 0;
    m_nTrumpLevel = 0;
}

void CCheckPlayerUI::openCheckPlayerMainUI(pk::RequestLookPlayer_Result* msg)
{
    // The pointers of an earlier view go first, even for a null message, which then leaves no
    // window opened here.
    forgetElements();
    m_nSelectedPet = 0;
    if (!msg)
        return;
    m_viewedId = msg->base.playerId;
    playerinfo::loadPictures();
    UIManager* manager = UIManager::Instance();
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    UI* window = manager->findUI(kWindow);
    // A window that is still there is reused, so its tabs are wired up only when it is first
    // loaded.
    if (!window) {
        window = loadPanelWindow(kWindow, {.monopolize = false, .close = {.name = "btnQuit", .fun = OnClose}});
        if (window) {
            for (int i = 0; i < 4; ++i) {
                if (UI* tab = window->findUI(kTabs[i])) {
                    tab->setEvent(TE_TOUCH_DOWN, kTabCallbacks[i], nullptr);
                    tab->setTag(i);
                    tab->setSelected(i == 0);
                }
            }
        }
    }
    UI* area = part(window, "PlayerInfoPanel");
    if (window && area) {
        // A second answer replaces the pages the last one built.
        area->removeAllChildren();
        if (UI* title = window->findUI("PanelType32"))
            title->setIgnoreTouch(true);
        // A reused window may still have another tab marked from the last player, so the mark goes
        // back to the first one.
        for (int i = 0; i < 4; ++i)
            if (UI* tab = window->findUI(kTabs[i]))
                tab->setSelected(i == 0);
        m_pAbilityPage = playerinfo::loadPage(area, "PlayCheck.ui");
        if (m_pAbilityPage) {
            m_pOwnInfoList = m_pAbilityPage->loadChild("PlayCheckList.ui");
            // Asks for the viewer's own values. They come in later through SetOwnPlayerInfoValue,
            // which fills the list loaded above; until the button toggles it, the list stays
            // hidden.
            pk::U2GS_QueryHeroProperty query{};
            query.Send();
            shown(m_pOwnInfoList, false);
            playerinfo::onClick(m_pAbilityPage->findUI("ButtonR1"), OnBtnShowOwn);
            CloseEquipedSelUI();
            if (UI* profile = m_pAbilityPage->findUI("Personality")) {
                profile->setEvent(TE_CLICK, onPersonInfoBtnUp, nullptr);
                PlayerPersonalInfoCheck::getInstance()->setPlayerId(msg->base.playerId);
            }
            if (UI* frame = m_pAbilityPage->findUI("FrameBase1")) {
                char head[64];
                // Camp and sex select the head picture: camp 1 and sex 0 give 1 * 2 + 0 + 1, which
                // is ph3.png.
                std::snprintf(head, sizeof head, "Icon/PlayerIcon/ph%d.png", msg->base.camp * 2 + msg->base.sex + 1);
                frame->setSubImage(1, head);
            }
            playerinfo::setSub(m_pAbilityPage, "PlayerName", MarkupEscape(msg->base.name));
            if (UI* level = m_pAbilityPage->findUI("PlayerLevel")) {
                char text[16];
                std::snprintf(text, sizeof text, "%d", msg->base.level);
                level->setText(text, 18, eng::Size(float(level->getWidth()), float(level->getHeight())), 17, false);
            }
            for (const playerinfo::AttributeLine& line : playerinfo::attributeLines())
                playerinfo::setSub(m_pAbilityPage, line.element,
                                   playerinfo::attributeText(playerinfo::AttributePage::View, line, m_vecProperty));
            playerinfo::setSubNumber(m_pAbilityPage, "PlayerHP", getPropertyValueByType(7));
            playerinfo::setSubNumber(m_pAbilityPage, "NumGridBase1", msg->number);
            // The guild name and the player name come from the message and are escaped, while the
            // text for no guild comes from the text table and is used as it is.
            playerinfo::setSub(m_pAbilityPage, "GuildHName",
                               msg->guildName.empty() ? text(800) : MarkupEscape(msg->guildName));
            ImageCenter::instance().LoadResource("Origin/PlayerE1.png");
            equipslots::placeholdersIgnoreTouch(m_pAbilityPage);
            setupEquipSlots();
            // The model is placed on the "Player" element of the ability page, so that page has to
            // be loaded before.
            buildModel(*msg);
            // The page is built hidden; updateCheckPlayer(0) or show(true) brings it up.
            m_pAbilityPage->setVisible(false);
        }
        m_pPetPanel = playerinfo::loadPage(area, "PlayerPanelPet.ui");
        m_pPetListPage = playerinfo::loadPage(area, "PetCheck.ui");
        m_pPetList = uiparts::find<UIScrollView>(m_pPetListPage, "list");
        if (m_pPetList)
            m_pPetList->SetScrollType(4);
        // Runs after the pet panel, the list page and the scroll view are set. It shows m_vecPet
        // as it is now, so the pets have to be stored before the window is opened.
        PetList(m_vecPet);
        m_pArtifactPage = playerinfo::loadPage(area, "PlayerCheckArtifact.ui");
        if (UI* back = part(m_pArtifactPage, "slot_bg")) {
            ImageCenter::instance().LoadResource("Origin/artifact_slot_bg.png");
            back->setImageByFullPath("Origin/artifact_slot_bg.png", false);
        }
        initArtifact(msg);
        m_pAcupointPage = playerinfo::loadPage(area, "PointLife_ChiMing.ui");
        initAcupoint(msg);
    }
    // Opened last, when the pages are in place. A window without its "PlayerInfoPanel" element is
    // still opened, only without pages.
    if (window)
        panels->OpenUI(window);
}

void CCheckPlayerUI::buildModel(const pk::RequestLookPlayer_Result& msg)
{
    UI* stage = part(m_pAbilityPage, "Player");
    UIData record;
    record.m_strName = "PlayerEquipmentShow";
    record.m_type = UI_TYPE_ANIMATION;
    // The cast gives null if the created element is of another type, and the check below then
    // leaves the page without a model.
    m_pPlayerAnimation = dynamic_cast<QVUIAnimation*>(record.createUI());
    Animation* animation = m_pPlayerAnimation ? m_pPlayerAnimation->getAnimation() : nullptr;
    if (!animation || !stage)
        return;
    const pk::PlayerBaseInfo& base = msg.base;
    playerinfo::Dress d;
    d.camp = base.camp;
    d.sex = base.sex;
    // A fashion with a table row decides the look alone. The worn equipment is consulted only when
    // there is none.
    if (const FashionData* fashion = FashionCfg::instance()->getFashionData(msg.fashionId)) {
        d.fashionBody = fashion->mo_id;
    } else {
        CEquipmentCfg* table = CEquipmentCfg::GetInstance();
        // Slot 6 holds the clothes and slot 1 the weapon.
        const pk::PlayerEquipNetData* clothes = lastOfSlot(msg.equips, 6);
        const pk::PlayerEquipNetData* weapon = lastOfSlot(msg.equips, 1);
        const SEquipmentItem* body = clothes ? table->GetById(clothes->equipDataId) : nullptr;
        const SEquipmentItem* arm = weapon ? table->GetById(weapon->equipDataId) : nullptr;
        // Sprite 1 stands in for both an empty slot and an item without a table row, so the model
        // is dressed in either case.
        d.body = body ? body->UseSpriteID : 1;
        d.weapon = arm ? arm->UseSpriteID : 1;
    }
    playerinfo::dressBody(animation, d, false);
    int wing = 0;
    // Wings appear from level 40 on: at level 39 the model id stays 0 whatever the wing level is,
    // and so it does when the wing table has no row.
    if (base.level > 39)
        if (const WingData* w = WingCfg::instance()->getWingCfgData(base.wingLevel))
            wing = w->model_id;
    playerinfo::dressWing(animation, wing, base.sex);
    animation->SetCampAndSex(base.camp, base.sex);
    equipslots::placeModel(m_pPlayerAnimation, stage, 20.f);
}

// Hides the pages of the other tabs before showing its own. Pages that failed to load are null and
// skipped by shown, and a number outside 0 to 3 leaves the pages as they are.
void CCheckPlayerUI::updateCheckPlayer(int tab)
{
    UI* window = UIManager::Instance()->findUI(kWindow);
    if (!window)
        return;
    window->setMonopolizeTouch(true);
    if (!window->findUI("PlayerInfoPanel"))
        return;
    switch (tab) {
    case 0:
        shown(m_pPetPanel, false);
        shown(m_pPetListPage, false);
        shown(m_pAcupointPage, false);
        shown(m_pArtifactPage, false);
        if (m_pAbilityPage) {
            m_pAbilityPage->setMonopolizeTouch(true);
            m_pAbilityPage->setVisible(true);
        }
        break;
    case 1:
        shown(m_pAbilityPage, false);
        shown(m_pAcupointPage, false);
        shown(m_pArtifactPage, false);
        // The first pet is selected before its panel is shown, so that the panel does not appear
        // with old content. Without pets the panel stays hidden and only the list page is shown.
        if (!m_vecPet.empty()) {
            btnPetHead(0);
            shown(m_pPetPanel, true);
        } else {
            shown(m_pPetPanel, false);
        }
        if (m_pPetListPage) {
            m_pPetListPage->setVisible(true);
            m_pPetListPage->Top();
        }
        break;
    case 2:
        shown(m_pAbilityPage, false);
        shown(m_pPetPanel, false);
        shown(m_pPetListPage, false);
        shown(m_pAcupointPage, false);
        shown(m_pArtifactPage, true);
        break;
    case 3:
        shown(m_pAbilityPage, false);
        shown(m_pPetPanel, false);
        shown(m_pPetListPage, false);
        shown(m_pArtifactPage, false);
        shown(m_pAcupointPage, true);
        break;
    default: break;
    }
}

void CCheckPlayerUI::SetOwnPlayerInfoValue(const pk::GS2U_HeroPropertyResult* msg)
{
    if (!msg)
        return;
    // The list is copied, so it does not depend on the message after this call. It is kept even if
    // the window is closed by now, and ShowOwnPlayerInfo then draws nothing.
    m_vecOwnProperty = msg->properties;
    ShowOwnPlayerInfo();
}

// Searches the attribute lines for the type and gives the viewer's value coloured against the
// viewed player's. A type without a line empties the output, so no earlier text remains in it.
void CCheckPlayerUI::GetColorString(std::string& out, int type, int) const
{
    for (const playerinfo::AttributeLine& line : playerinfo::attributeLines()) {
        if (line.type == type) {
            out = playerinfo::ownValueColoured(line, m_vecOwnProperty, m_vecProperty);
            return;
        }
    }
    out.clear();
}

void CCheckPlayerUI::ShowOwnPlayerInfo()
{
    CHero* h = game::hero();
    // The list pointer is null once close has run, which stops an answer that arrives late from
    // writing into removed elements.
    if (!h || !m_pOwnInfoList)
        return;
    for (const playerinfo::AttributeLine& line : playerinfo::attributeLines())
        playerinfo::setSub(m_pOwnInfoList, line.ownElement,
                           playerinfo::ownValueColoured(line, m_vecOwnProperty, m_vecProperty));
    // These values are read from the hero directly and shown without a comparison colour, unlike
    // the attribute lines above.
    playerinfo::setSubNumber(m_pOwnInfoList, "CharmPointLabel2", h->getLoveValue());
    playerinfo::setSubNumber(m_pOwnInfoList, "PlayerHp2", h->getLifeMax());
    playerinfo::setSub(m_pOwnInfoList, "PlayerName2", MarkupEscape(h->GetName()));
}

// Each call flips the list, so the same button both opens and closes it; the value passed in has
// no influence.
void CCheckPlayerUI::ShowOwnInfo(bool)
{
    if (m_pOwnInfoList)
        m_pOwnInfoList->setVisible(!m_pOwnInfoList->isVisible());
}

// Touches the pet panel, the ability page and the pet list page only; the artifact and acupoint
// pages keep their state.
void CCheckPlayerUI::show(bool visible)
{
    shown(m_pPetPanel, visible);
    shown(m_pAbilityPage, visible);
    shown(m_pPetListPage, visible);
}

void CCheckPlayerUI::close()
{
    // The item tips are a window of their own and would stay on screen after this one is removed.
    if (UI* tips = UIManager::Instance()->findUI("EquipTips.ui"))
        tips->setVisible(false);
    clearInfoUI();
    UIManager::Instance()->removeUI(kWindow);
    // The window goes with its pages: nothing of it is used again.
    forgetElements();
}

// Loads the tips window on first use and returns the same one as long as the manager still finds
// it. The close buttons are wired only on loading. Null means that the layout could not be loaded,
// and openTips accepts that.
UI* CCheckPlayerUI::tipsWindow()
{
    UIManager* manager = UIManager::Instance();
    UI* tips = manager->findUI(kTips);
    if (!tips) {
        tips = loadPanelWindow(kTips);
        if (!tips)
            return nullptr;
        playerinfo::onClick(tips->findUI("TipsClose1"), onClick_close);
        playerinfo::onClick(tips->findUI("close"), onClick_close);
    }
    return tips;
}

void CCheckPlayerUI::openTips(UI* tips)
{
    if (tips)
        CMainUIOpenCloseHandle::instance()->OpenUI(tips);
}

namespace {

// Ties unInit to the Leaving phase, so the element pointers, the selected pet and the level totals
// of one session do not carry over into the next.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CCheckPlayerUI::unInit", [] { CCheckPlayerUI::instance()->unInit(); }),
};

}  // namespace
