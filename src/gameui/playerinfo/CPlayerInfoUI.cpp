// The information window: opening on a tab, the tab captions and pages, the ability
// page with its attribute list, bars and fighting power, the fight-capacity sub-window,
// the rename question, the hero's head picture, closing and release.
#include "gameui/playerinfo/CPlayerInfoUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/PlayerLevelEXPCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Misc.h"
#include "common/util/Singleton.h"
#include "engine/Texture2D.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/CPlayerEquipment.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/equip/EquipTreeUI.h"
#include "gameui/guild/TerritoryUI.h"
#include "gameui/marriage/CGiveGiftUI.h"
#include "gameui/marriage/CPlayerLoveSkillTipsUI.h"
#include "gameui/marriage/CUpgradeRingUI.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/peak/CPeakLevel.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/playerinfo/CCheckPlayerUI.h"
#include "gameui/playerinfo/CPlayerExplain.h"
#include "gameui/playerinfo/HeadPicture.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "gameui/practice/CPlayerExperienceUI.h"
#include "gameui/servicefight/ServiceFightRegisterUI.h"
#include "gameui/talent/CTalentSkillUI.h"
#include "gameui/welfare/MFShareFaceBookShare.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_social.h"

namespace {

// Serves both as the file to load and as the name under which getWindow() finds the window again.
constexpr const char* kWindow = "Player_InfoBase.ui";
// The index is the panel type used throughout: load() stores it as the tab's tag, and
// updateBasePanel() and setPage() switch on it.
constexpr const char* kTabs[5] = {"PlayerAbility", "PlayerSkill", "PlayerEquip", "PlayerLover", "PlayerExperience"};

using playerinfo::onClick;
using playerinfo::onPress;
using playerinfo::part;
using playerinfo::shown;

CPlayerInfoUI* info() { return CPlayerInfoUI::instance(); }

// The experience tab starts at level 29; without a hero it stays hidden.
bool experienceTabShown()
{
    CHero* h = game::hero();
    return h && h->getLevel() > 28;
}

// The explanation panel and the minimum level tips are closed here because show(false) does not
// touch them.
void OnBtnPlayerInfoUIQuit(UI*, void*)
{
    info()->show(false);
    CPlayerExplain::instance()->Close();
    OnBtnClosePlayerEquipMinLevelTips(nullptr, nullptr);
}

// Runs the same three steps as load(): store the type, switch the captions, switch the page. The
// type comes from the tag load() put on the tab.
void selectPlayerPanelType(UI* tab, void*)
{
    if (!tab)
        return;
    const int type = tab->getTag();
    CPlayerExplain* explain = CPlayerExplain::instance();
    // The explanation goes with the ability tab. On another tab it is only hidden and its open
    // flag stays set, so coming back to tab 0 shows it again.
    if (explain->GetUiOpenState())
        shown(explain->GetMainUI(), type == 0);
    info()->setCurPanelType(type);
    info()->setPanelLabel(type);
    info()->updateBasePanel(type);
}

void onPlayerExplanationOpen(UI*, void*) { CPlayerExplain::instance()->Open(); }

// Opens from level 76 on; below that, or without a hero, the player gets a text tip instead.
void onPlayerPeakLevelOpen(UI*, void*)
{
    CHero* h = game::hero();
    if (h && h->getLevel() > 75)
        CPeakLevel::instance()->Open();
    else
        game::showTextTip(1918);
}

void onPersonalInfoBtnUp(UI*, void*) { PlayerPersonalInfoBase::getInstance()->show(true); }

void onPlayerInfoFightUP(UI*, void*) { info()->showFightUI(); }

void onPlayerInfoFightClose(UI*, void*) { info()->closeFightUI(); }

// The rename request leaves only on a Yes; every other answer drops the question without effect.
void changeNameAsk(enMSG answer, void*, void*)
{
    if (answer != MSG_YES)
        return;
    pk::U2GS_UseRenameItem rename{};
    rename.Send();
}

// Needs both the hero and the scene, since the waiting time is measured against the server's
// clock. One earlier rename is enough to refuse.
bool renameAllowed()
{
    CHero* h = game::hero();
    GameScene* scene = GameScene::GetScene();
    return h && scene && h->getRenameCount() < 1 && h->getNextRenameTime() <= scene->getServerTimeStamp();
}

}  // namespace

// Only asks. The item id from the global setup is put into the question, and the request itself is
// sent by changeNameAsk().
void OnPlayerChangeNameBtnUP(UI*, void*)
{
    char question[512];
    checkedFormatTo(question, sizeof question, text(1253).c_str(),
                    GlobalSetup::instance()->geGlobalSetupData()->renameItemID);
    MessageBoxUI::UIMessageBox(text(36), question, 3, changeNameAsk, nullptr, nullptr);
}

// The data pointer is the ItemData registered with the cell and is read at the moment of the
// press, so the item has to outlive the cell's event.
void onPlayerInfoItemTips(UI* cell, void* data)
{
    const auto* item = static_cast<const ItemData*>(data);
    if (cell && item)
        ItemTipsUI::instance()->setSelectedCell(item->id, playerinfo::screenRect(cell));
}

// m_marriage exists from construction on, which is why load() and setPage() read spouseId without
// a null test.
CPlayerInfoUI::CPlayerInfoUI() : m_marriage(std::make_unique<pk::GS2U_MarriageInfo>()) {}

CPlayerInfoUI::~CPlayerInfoUI() = default;

CPlayerInfoUI* CPlayerInfoUI::instance() { return &Singleton<CPlayerInfoUI>::instance(); }

// Looked up by name on each call instead of being cached, so callers have to test for null while
// the window is not loaded.
UI* CPlayerInfoUI::getWindow() const { return UIManager::Instance()->findUI(kWindow); }

// ---- opening, tabs and pages ------------------------------------------------------------------

void CPlayerInfoUI::load(int panelType)
{
    // Reaches only an experience page built on an earlier visit; a first one is created later, in
    // updateBasePanel().
    if (m_experiencePage)
        m_experiencePage->onOpen();
    playerinfo::loadPictures();
    UIManager* manager = UIManager::Instance();
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    UI* window = manager->findUI(kWindow);
    // A window that is still loaded is just reopened. Only a fresh load brings in the equipment
    // tree and the equipment page, so they are not loaded a second time.
    if (window) {
        panels->OpenUI(window);
    } else {
        window = loadPanelWindow(
            kWindow, {.exclusive = true,
                      .open = true,
                      .close = {.name = "btnQuit", .fun = OnBtnPlayerInfoUIQuit, .sound = UI_EFFECT_CLOSE}});
        if (!window)
            return;
        EquipTreeUI::instance()->loadUI();
        PlayerInfoEquipUI::instance()->Load();
    }
    for (int type = 0; type < 5; ++type) {
        UI* tab = window->findUI(kTabs[type]);
        if (!tab)
            continue;
        // The lover tab needs a spouse. Visibility is decided again on each load(), so a marriage
        // or a level gained in between shows at the next opening.
        if (type == 3)
            tab->setVisible(m_marriage->spouseId > 0);
        if (type == 4)
            tab->setVisible(experienceTabShown());
        tab->setEvent(TE_TOUCH_DOWN, selectPlayerPanelType, nullptr);
        // selectPlayerPanelType() reads this tag back to learn which tab was pressed.
        tab->setTag(type);
        tab->setSelected(type == panelType);
    }
    setCurPanelType(panelType);
    setPanelLabel(panelType);
    updateBasePanel(panelType);
    TerritoryUI::ShareInstance()->UpdateBandsEquip();
}

// Opening and closing mirror each other for the ring picture and the experience page: what the
// open branch loads or starts, the closing part unloads or stops. Without a loaded window neither
// happens; load() is the way to create one.
void CPlayerInfoUI::show(bool open)
{
    UI* window = getWindow();
    if (!window)
        return;
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    ImageCenter& images = ImageCenter::instance();
    char ring[32];
    // The name is formatted even for ring 0, but each use below is guarded by m_ringPicture > 0.
    std::snprintf(ring, sizeof ring, "Origin/R%d.png", m_ringPicture);
    if (open) {
        if (m_ringPicture > 0)
            images.LoadResource(ring);
        if (m_experiencePage)
            m_experiencePage->onOpen();
        panels->OpenUI(window);
        return;
    }
    if (CHero* h = game::hero()) {
        char portrait[32];
        // Two portraits per camp, one for each sex, counted from 1: camp 1 with sex 0 gives 1 * 2
        // + 0 + 1, so p3.png.
        std::snprintf(portrait, sizeof portrait, "Origin/p%d.png", h->getCamp() * 2 + h->getSex() + 1);
        images.UnLoadResource(portrait);
    }
    PlayerEquipUI::instance()->getPlayerEquipBackUI(true);
    EquipTreeUI::instance()->showOrHiddenUI(false);
    panels->CloseUI(window);
    // The equipment page is closed separately from the window, and only if it has been created.
    if (UI* page = PlayerEquipUI::instance()->getPlayerEquip())
        panels->CloseUI(page);
    images.UnLoadResource("Origin/PlayerE1.png");
    closeFightUI();
    if (m_ringPicture > 0)
        images.UnLoadResource(ring);
    if (m_experiencePage)
        m_experiencePage->onClose();
}

// Forgets the elements without removing any of them, and puts the state back to that of a window
// never opened. With the page pointers null, updateBasePanel() builds each page anew on its next
// visit.
void CPlayerInfoUI::unInit()
{
    // Has to come before m_ringPicture is reset below, because the picture's name is made from
    // that number.
    if (m_ringPicture > 0) {
        char ring[32];
        std::snprintf(ring, sizeof ring, "Origin/R%d.png", m_ringPicture);
        ImageCenter::instance().UnLoadResource(ring);
    }
    m_wingPanel = m_wingBar = m_wingExp = m_wingLevel = m_wingSkillDis = m_wingSkillIcon = nullptr;
    m_wingItemFrame = m_wingItemIcon = nullptr;
    for (UI*& star : m_wingStars)
        star = nullptr;
    m_abilityPage = m_attributeList = m_skillPage = m_skillInfo = m_loverPage = nullptr;
    m_experiencePage = nullptr;
    m_fightUI = m_renameButton = m_fightPointLabel = nullptr;
    m_heroProperties.clear();
    // From here on getPropertyValueByType() answers -1 again until a new property list arrives.
    m_havePropertyList = false;
    m_ringPicture = 0;
    m_burstsPlayed = 0;
    m_burstsPlanned = 0;
    m_spouseOnline = false;
    m_sharedBand = 0;
    CUpgradeRingUI::instance()->uninit();
    CGiveGiftUI::instance()->uninit();
    CPlayerLoveSkillTipsUI::instance()->unInit();
    setCurPanelType(0);
    setSelectedSkillID(0);
    setIsLearningAll(false);
}

// Each of the first three tabs has a plain and a selected caption, and one of the two is visible.
// Type 0 shows SelectedLabel1 and hides Label1; types 3 and 4 match no number, so all three
// captions turn plain.
void CPlayerInfoUI::setPanelLabel(int panelType)
{
    UI* window = getWindow();
    if (!window)
        return;
    OnBtnClosePlayerEquipMinLevelTips(nullptr, nullptr);
    for (int i = 1; i <= 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "SelectedLabel%d", i);
        if (UI* chosen = window->findUI(name)) {
            // The captions take no touches, which leaves the press to the tab itself.
            chosen->setIgnoreTouch(true);
            chosen->setVisible(i == panelType + 1);
        }
        std::snprintf(name, sizeof name, "Label%d", i);
        if (UI* plain = window->findUI(name)) {
            plain->setIgnoreTouch(true);
            plain->setVisible(i != panelType + 1);
        }
    }
}

void CPlayerInfoUI::hideTreeInfo() { shown(EquipTreeUI::instance()->getEquipInfoUI(), false); }

void CPlayerInfoUI::hideEquipment()
{
    EquipTreeUI::instance()->showOrHiddenUI(false);
    PlayerInfoEquipUI::instance()->Show(false);
}

// Builds a tab's page on the first visit, keeps it for later ones, and hides what other tabs may
// have left showing: skill details, tree details, equipment, wing panel and fight window. An
// unknown type changes nothing.
void CPlayerInfoUI::updateBasePanel(int panelType)
{
    UI* window = getWindow();
    UI* area = part(window, "PlayerInfoPanel");
    if (!area)
        return;
    switch (panelType) {
    case 0: {
        shown(m_skillInfo, false);
        hideTreeInfo();
        if (!m_abilityPage)
            buildAbilityPage(area);
        // This case does not switch the pages itself. It sends the query, and
        // updatePlayerAbilityPanelUI() is the method that calls setPage(0) and fills in the
        // values.
        pk::U2GS_QueryHeroProperty query{};
        query.Send();
        if (m_abilityPage) {
            pk::U2GS_getPlayerAcrossChallengeData arena{};
            arena.Send();
            ServiceFightRegisterUI::instance()->updatePlayerInfoSFScore(m_abilityPage->findUI("IntegrationValue"));
        }
        hideEquipment();
        shown(m_wingPanel, false);
        break;
    }
    case 1:
        hideTreeInfo();
        if (!m_skillPage)
            buildSkillPage(area);
        hideEquipment();
        updatePlayerSkillPanelUI();
        closeFightUI();
        shown(m_wingPanel, false);
        break;
    case 2:
        shown(m_skillInfo, false);
        shown(m_abilityPage, false);
        shown(m_skillPage, false);
        PlayerInfoEquipUI::instance()->Show(true);
        // Equipment type 10 shows the wing view in place of the tree, so exactly one of the two is
        // switched on and the other off.
        if (EquipTreeUI::instance()->getCurShowEquipType() == 10) {
            EquipTreeUI::instance()->showOrHiddenUI(false);
            showWingUI(true);
        } else {
            EquipTreeUI::instance()->showOrHiddenUI(true);
            showWingUI(false);
        }
        // No page pointer belongs to type 2, so this call hides all four pages; the equipment is
        // drawn by PlayerInfoEquipUI and EquipTreeUI.
        setPage(2);
        closeFightUI();
        break;
    case 3:
        shown(m_skillInfo, false);
        hideTreeInfo();
        if (!m_loverPage)
            buildLoverPage(area);
        hideEquipment();
        updatePlayerVirtualSpouseUI();
        updateRingUpProcess();
        closeFightUI();
        shown(m_wingPanel, false);
        break;
    case 4:
        shown(m_skillInfo, false);
        hideTreeInfo();
        // Unlike the ability page this one is created in code, then centred in the area: 800 by
        // 500 puts it at 400, 250. It stays hidden until setPage(4), called through
        // updatePlayerPlayerExperienceUI() below.
        if (!m_experiencePage) {
            m_experiencePage = CPlayerExperienceUI::Create();
            area->addChild(m_experiencePage);
            m_experiencePage->setPosition(float(area->getWidth() / 2), float(area->getHeight() / 2));
            m_experiencePage->setVisible(false);
        }
        hideEquipment();
        updatePlayerPlayerExperienceUI();
        closeFightUI();
        shown(m_wingPanel, false);
        break;
    default: break;
    }
}

// Shows the page of the given type and hides the others; pages not built yet are null and are
// passed on as such. A type outside 0 to 4 leaves everything as it is.
void CPlayerInfoUI::setPage(int panelType)
{
    if (panelType < 0 || panelType > 4)
        return;
    shown(m_abilityPage, panelType == 0);
    shown(m_skillPage, panelType == 1);
    // Without a spouse the lover page stays hidden even when type 3 is asked for.
    shown(m_loverPage, panelType == 3 && m_marriage->spouseId > 0);
    shown(m_experiencePage, panelType == 4);
}

void CPlayerInfoUI::updatePlayerPlayerExperienceUI()
{
    setPage(4);
    // Checked again here because the hero may have passed level 28 since load() set the tab's
    // visibility.
    shown(part(getWindow(), "PlayerExperience"), experienceTabShown());
    if (m_experiencePage)
        m_experiencePage->updateUI();
}

void CPlayerInfoUI::showChangeNameBtn(bool show) { shown(m_renameButton, show); }

// load(2) goes first: on a fresh window it is what loads the equipment tree that is then told
// which item to show.
void CPlayerInfoUI::showEquipTree(int equipmentId)
{
    load(2);
    EquipTreeUI::instance()->showEquipTree(equipmentId);
}

// ---- ability page -------------------------------------------------------------------------------

void CPlayerInfoUI::buildAbilityPage(UI* area)
{
    // If the page cannot be loaded, m_abilityPage stays null and the next visit to the tab tries
    // again.
    m_abilityPage = playerinfo::loadPage(area, "PlayerInfo.ui");
    if (!m_abilityPage)
        return;
    onPress(m_abilityPage->findUI("Explanation"), onPlayerExplanationOpen);
    onPress(m_abilityPage->findUI("Soaring"), onPlayerPeakLevelOpen);
    // The fight window is a child of the ability page. It starts hidden, is toggled by
    // showFightUI(), and a press on its own frame closes it.
    m_fightUI = m_abilityPage->loadChild("AllBattlePoint.ui");
    if (m_fightUI) {
        m_fightUI->setVisible(false);
        if (UI* frame = m_fightUI->findUI("Frame"))
            onPress(frame, onPlayerInfoFightClose);
        else
            playerinfo::assertBox("buildAbilityPage", __LINE__);
    }
    m_fightPointLabel = m_abilityPage->findUI("FightPointLabel");
    // A missing element is reported and the rest of the page is still built, so m_fightPointLabel
    // may be null later on.
    if (m_fightPointLabel)
        m_fightPointLabel->setIgnoreTouch(true);
    else
        playerinfo::assertBox("buildAbilityPage", __LINE__);
    // The attribute lines live in a child of the scroll list; if either is missing,
    // m_attributeList stays null and updatePlayerAbilityPanelUI() skips the lines.
    if (auto* list = m_abilityPage->find<UIScrollView>("List")) {
        list->SetScrollType(4);
        m_attributeList = list->loadChild("PlayerInfoList.ui");
        if (m_attributeList)
            m_attributeList->setPosition(0.f, -40.f);
    }
    m_renameButton = m_abilityPage->findUI("ChangeName1");
    onClick(m_renameButton, OnPlayerChangeNameBtnUP);
    onClick(m_abilityPage->findUI("Panel"), onPersonalInfoBtnUp);
    // Evaluated once, while the page is built; a later change has to come through
    // showChangeNameBtn().
    showChangeNameBtn(renameAllowed());
}

// Keeps its own copy of the list, so the message need not outlive the call. Nothing is redrawn
// here; the lines change when updatePlayerAbilityPanelUI() runs next.
void CPlayerInfoUI::setPropertyValue(const pk::GS2U_HeroPropertyResult* msg)
{
    if (!msg)
        return;
    m_heroProperties = msg->properties;
    m_havePropertyList = true;
}

// -1 stands for no list received yet, which keeps that case apart from a list that has arrived.
int CPlayerInfoUI::getPropertyValueByType(int type) const
{
    return m_havePropertyList ? playerinfo::propertyValue(m_heroProperties, type) : -1;
}

// Chooses between the hero's own picture and the stock one. The own picture needs a name that
// isDigestPicName() accepts; an empty or different name leads to the stock picture.
void CPlayerInfoUI::showHeadPicture()
{
    UI* head = part(m_abilityPage, "Headicon");
    CHero* h = game::hero();
    if (!head || !h)
        return;
    // The same numbering as the portrait in show(): camp 2 with sex 1 gives 6.
    const int stock = h->getCamp() * 2 + h->getSex() + 1;
    if (!m_customHeadName.empty() && playerinfo::isDigestPicName(m_customHeadName)) {
        const std::string path = PlayerPersonalInfoBase::getInstance()->initPicDir(1) + m_customHeadName;
        // The callback takes the stock number by value and nothing of this object. It falls back
        // to the stock picture when the file gives no texture, so the head does not stay blank.
        headpic::whenDecoded(head, path, false, [stock](UI* shownOn, eng::Texture2D* texture) {
            if (shownOn && texture)
                shownOn->setIconTex(texture, false);
            else
                headpic::showStock(shownOn, stock, true);
        });
    } else {
        headpic::showStock(head, stock, true);
    }
    head->setIgnoreTouch(true);
}

// Switches to the ability page first, then fills it from the hero and the last property list.
// Without a hero the page is shown with the texts it had before.
void CPlayerInfoUI::updatePlayerAbilityPanelUI()
{
    setPage(0);
    if (!m_abilityPage)
        return;
    CHero* h = game::hero();
    if (!h)
        return;
    showHeadPicture();
    if (UI* headBase = m_abilityPage->findUI("HeadiconBase")) {
        headBase->setEvent(TE_CLICK, onPlayerInfoFightUP, nullptr);
        headBase->setPlayEffect(true);
        headBase->setUIEffectType(UI_EFFECT_BUTTON);
    }
    using playerinfo::setSub;
    using playerinfo::setSubNumber;
    // A name may hold characters that the text element would read as markup, hence the escaping.
    setSub(m_abilityPage, "Name", MarkupEscape(h->GetName()));
    setSubNumber(m_abilityPage, "LevelValue", h->getLevel());
    switch (h->getFaction()) {
    case 0: setSub(m_abilityPage, "FactionValue", text(229)); break;
    case 1: setSub(m_abilityPage, "FactionValue", text(230)); break;
    case 4: setSub(m_abilityPage, "FactionValue", text(1568)); break;
    case 5: setSub(m_abilityPage, "FactionValue", text(1567)); break;
    // Other factions write nothing, so the text already in FactionValue remains.
    default: break;
    }
    // The camp names lie side by side in the text table: camp 2 reads text 165.
    setSub(m_abilityPage, "CampValue", text(163 + h->getCamp()));
    setSubNumber(m_abilityPage, "honourValue", h->gethonor());
    setSubNumber(m_abilityPage, "reputationValue", h->getcredit());
    // The values come from m_heroProperties, so setPropertyValue() has to run before this for the
    // lines to be current.
    if (m_attributeList) {
        for (const playerinfo::AttributeLine& line : playerinfo::attributeLines()) {
            setSub(m_attributeList, line.element,
                   playerinfo::attributeText(playerinfo::AttributePage::Ability, line, m_heroProperties));
        }
    }
    setSubNumber(m_abilityPage, "CharmPointLabel", h->getLoveValue());
    writeAbilityBars();
}

// Expects m_abilityPage to be set; the caller has tested it. If the hero or one of the four bar
// elements is missing, it returns early and the fighting power and the share check below are
// skipped too.
void CPlayerInfoUI::writeAbilityBars()
{
    CHero* h = game::hero();
    UI* hp = m_abilityPage->findUI("PlayerHp");
    UI* exp = m_abilityPage->findUI("PlayerExp");
    UI* hpLabel = m_abilityPage->findUI("PlayerHpLabel");
    UI* expLabel = m_abilityPage->findUI("PlayerExpLabel");
    if (!h || !hp || !exp || !hpLabel || !expLabel)
        return;
    // Negative experience counts as 0, for the bar as well as the label.
    const int experience = h->getexp() < 1 ? 0 : h->getexp();
    const int needed = PlayerLevelEXPCfg::instance()->getPlayerLevelEXP(h->getLevel());
    // A level for which the table gives no positive need gets an empty bar instead of a division
    // by zero.
    const float fraction = needed > 0 ? float(experience) / float(needed) : 0.f;
    // The bars are cut, not scaled: a bar 200 wide at a life fraction of 0.25 shows its left 50.
    hp->SetClip(eng::Rect(0.f, 0.f, float(hp->getWidth()) * h->getperlife(), float(hp->getHeight())));
    // The bar stops at full width while the label keeps the real numbers: 1500 of 1000 draws a
    // full bar and reads 1500/1000.
    exp->SetClip(
        eng::Rect(0.f, 0.f, float(exp->getWidth()) * (fraction > 1.f ? 1.f : fraction), float(exp->getHeight())));
    // This buffer hides the text() helper for the rest of the method.
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d", h->getLife(), h->getLifeMax());
    hpLabel->setText(text);
    std::snprintf(text, sizeof text, "%d/%d", experience, needed);
    expLabel->setText(text);
    const int power = h->getFightPoint();
    if (m_fightPointLabel)
        m_fightPointLabel->setText(power);
    // The share-for-reward dialog of channel 1881 opens once per band the power reaches.
    const int band = playerinfo::shareBand(power);
    GameScene* scene = GameScene::GetScene();
    // Only the last band is remembered and the test is for a different one, not a higher one:
    // bands 1, 2 and 1 again open the dialog three times. Band 0 neither opens it nor changes the
    // memory, and unInit() clears it.
    if (scene && scene->getPlatformID() == 1881 && band > 0 && band != m_sharedBand) {
        m_sharedBand = band;
        const std::string number = std::to_string(power);
        MFShareFaceBookShare::ShareInstance()->ShareFaceBook(1, number.c_str(), power);
    }
}

// ---- fight capacity -------------------------------------------------------------------------------

void CPlayerInfoUI::showFightUI()
{
    // A second press on the head closes the window again. The four numbers are worked out only on
    // opening, so they do not follow changes while it is visible.
    if (!m_fightUI)
        return;
    if (m_fightUI->isVisible()) {
        m_fightUI->setVisible(false);
        return;
    }
    CHero* h = game::hero();
    // Stays 0 when no pet is out or its data is not found; a missing mount or hero counts as 0 in
    // the same way.
    int pet = 0;
    if (CHeroPet* pets = CHeroPet::instance())
        if (const PlayerPetData* fighting = pets->FindPlayerPetData(pets->getOutFightPetId()))
            pet = fighting->fightingPower;
    const PlayerMountData* mount = CHeroMount::instance()->getEquipMountData();
    playerinfo::setSubNumber(m_fightUI, "Fp1", h ? h->calculatePlayerFight() : 0);
    playerinfo::setSubNumber(m_fightUI, "Fp2", CPlayerEquipment::instance()->calculateHeroEquipFight());
    playerinfo::setSubNumber(m_fightUI, "Fp3", pet);
    playerinfo::setSubNumber(m_fightUI, "Fp4", mount ? mount->fightPoint : 0);
    m_fightUI->setVisible(true);
}

void CPlayerInfoUI::closeFightUI() { shown(m_fightUI, false); }

// ---- the hero's head picture -----------------------------------------------------------------------

void CPlayerInfoUI::onRequestBaseInfo(pk::GS2U_SendSpecialData* msg)
{
    CHero* h = game::hero();
    // Answers about other players are dropped here.
    if (!msg || !h || msg->playerId != h->getActorID())
        return;
    // Stored before any element is touched, so showHeadPicture() can use the name later even if
    // the ability page does not exist yet.
    m_customHeadName = msg->head;
    if (m_customHeadName.empty())
        return;
    UI* head = part(m_abilityPage, "Headicon");
    // A stock name is shown straight from the stock folder. A digest name goes on to the picture
    // folder below, and a name of neither kind is ignored, which also keeps it out of the path.
    if (playerinfo::isStockPicName(m_customHeadName)) {
        headpic::showPath(head, std::string(headpic::kStockFolder) + m_customHeadName, true);
        return;
    }
    if (!playerinfo::isDigestPicName(m_customHeadName))
        return;
    const std::string path = PlayerPersonalInfoBase::getInstance()->initPicDir(1) + m_customHeadName;
    if (!Misc::isFile(path.c_str()))
        return;
    const long long heroId = h->getActorID();
    // The hero's id is copied into the callback, which then needs neither the hero nor the
    // message. A file that yields no texture makes it ask the server with that id and leave the
    // head as it is.
    headpic::whenDecoded(head, path, false, [heroId](UI* shownOn, eng::Texture2D* texture) {
        if (!texture) {
            pk::U2GS_lookSpecialData ask{};
            ask.playerId = heroId;
            ask.what = 2;
            ask.Send();
            return;
        }
        if (shownOn)
            shownOn->setIconTex(texture, false);
    });
}

void CPlayerInfoUI::onPicDataReturn(pk::GS2U_SendSpecialDataPic* msg)
{
    CHero* h = game::hero();
    // With no custom name stored the picture is ignored, so onRequestBaseInfo() has to have
    // delivered one first.
    if (!msg || !h || msg->playerId != h->getActorID() || m_customHeadName.empty())
        return;
    m_customHeadName = msg->picture;
    if (!playerinfo::isDigestPicName(m_customHeadName))
        return;
    const std::string path = PlayerPersonalInfoBase::getInstance()->initPicDir(1) + m_customHeadName;
    // A picture that cannot be decoded leaves the present head in place; no new request is sent
    // from here, so a bad file cannot cause a loop of requests.
    headpic::whenDecoded(part(m_abilityPage, "Headicon"), path, true, [](UI* head, eng::Texture2D* texture) {
        if (head && texture)
            head->setIconTex(texture, false);
    });
}

namespace {

// update() runs with each frame's time step, and unInit() in the Leaving phase, where the element
// pointers are dropped.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CPlayerInfoUI::update", [](float dt) { CPlayerInfoUI::instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CPlayerInfoUI::unInit", [] { CPlayerInfoUI::instance()->unInit(); }),
};

}  // namespace
