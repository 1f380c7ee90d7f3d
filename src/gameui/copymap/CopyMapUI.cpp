/*
 * Runs the dungeon window: its details, drops, entry counts and buttons, plus the panel of the
 * automatic run. Opening takes two steps: show() remembers the map and queries the entry counts,
 * and the reply decides whether the dungeon window, the guard window or the automatic panel gets
 * them. The buttons then act on the remembered map and on the currently selected target. Windows
 * are looked up by name when needed, so their absence has to be handled at each use.
 */
#include "gameui/copymap/CopyMapUI.h"

#include <cstdint>
#include <cstdio>

#include "BaseModule/Navigation/CAutoCopyMapModule.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/RootScene.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/item/ItemCfg.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/copymap/CCopyProgressUI.h"
#include "gameui/copymap/CWipeoutUI.h"
#include "gameui/copymap/shouHuUI.h"
#include "gameui/main/Target.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_social.h"

namespace {

constexpr const char* kWindow = "Instance.ui";
constexpr const char* kAutoPanel = "InstanceCycle.ui";
constexpr int kMarriageNpc = 119;
int g_shownDropItem = 0;  // the item whose tooltip the drop frames show

const MapSettingData* setting(int id) { return MapSettingCfg::instance()->getMapSettingCfgData(id); }

UI* part(const char* name)
{
    UI* window = UIManager::Instance()->findUI(kWindow);
    return uiparts::part(window, name);
}

// Null when there is no actor manager or the selected id matches no actor, so callers must check
// before using it.
Actor* selectedTarget()
{
    ActorManager* actors = RootScene::GetActorManager();
    return actors ? actors->FindActor(Target::instance()->getTargetID()) : nullptr;
}

// These two maps send their entry count to the shouHuUI window instead of opening the dungeon
// window.
bool isGuardMap(int id) { return id == 109 || id == 121; }

}  // namespace

CopyMapUI* CopyMapUI::instance() { return &Singleton<CopyMapUI>::instance(); }

UI* CopyMapUI::getWindow() const { return UIManager::Instance()->findUI(kWindow); }

bool CopyMapUI::isShown() const
{
    UI* window = getWindow();
    return window && window->isVisible();
}

// Does its work once per loaded window: if the window already exists it returns, otherwise each
// call would add another icon to every drop frame.
void CopyMapUI::load()
{
    if (getWindow())
        return;
    UI* window = loadPanelWindow(kWindow, {.exclusive = true});
    if (!window)
        return;
    auto attach = [&](const char* name, UIEventFun fun) {
        UI* e = window->findUI(name);
        if (e)
            e->setEvent(TEventType(1), fun, nullptr);
        return e;
    };
    // Both elements switch the automatic run. "ChooseUI1" is also the tick that shows and hides,
    // and a second element lets the touch arrive while it is hidden.
    attach("ChooseUI1", OnBtnChangeAutoCopyState);
    attach("ChooseUI11", OnBtnChangeAutoCopyState);
    if (UI* close = attach("CloseButton1", OnBtnCopyMapUIClose))
        close->setUIEffectType(UI_EFFECT_CLOSE);
    attach("Button11", OnBtnCopyMapUI_WipeOut);
    attach("Button21", OnBtnCopyMapUI_Reset);
    attach("Button13", OnBtnCopyMapUI_Enter);
    attach("Add11", OnAddActiveBtnUP);
    for (int i = 1; i <= 8; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "FrameBase%d", i);
        UI* frame = window->findUI(name);
        if (!frame)
            continue;
        frame->setEvent(TEventType(1), OnCopyMapItemUP, nullptr);
        frame->setPlayEffect(true);
        frame->setUIEffectType(UI_EFFECT_SELECT);
        // Each drop frame gets a child named "ItemUI", which setMapDropItem() later finds by that
        // name. It ignores touches so that they reach the frame, whose user data holds the item
        // id.
        UI* icon = UI::node();
        icon->setName("ItemUI");
        icon->setSize(64, 64);
        icon->setImage("Null.png", false);
        icon->setPosition(4, 4);
        icon->setIgnoreTouch(true);
        frame->addChild(icon);
    }
}

// Prepares the window and asks for the entry counts; showMap() opens it when the reply arrives. If
// the window cannot be loaded, no query is sent and the remembered map stays unchanged.
void CopyMapUI::show(bool open, int mapDataID)
{
    if (!open) {
        close();
        return;
    }
    load();
    if (!getWindow())
        return;
    // Stored before the query, because the reply handler uses this id to pick its record and
    // settings.
    m_mapDataID = mapDataID;
    pk::U2GS_QueryMyCopyMapCD query{};
    query.Send();
    const MapSettingData* m = setting(mapDataID);
    // The sweep button is offered only for maps whose daliy setting is not 0.
    if (UI* sweep = part("Button11"))
        sweep->setVisible(m && m->daliy != 0);
}

// Forgets the chosen map even if no window is loaded, so later handlers no longer work with the
// old id.
void CopyMapUI::close()
{
    m_mapDataID = 0;
    if (UI* window = getWindow())
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

void CopyMapUI::onEvent(int kind, OnEventParam*)
{
    if (kind == 1)
        close();
}

// Replaces the stored records with the reply, works out the counts of the chosen map and passes
// them to one display. Without settings for that map the old records stay in place.
void CopyMapUI::OnGS2U_MyCopyMapCDInfo(const pk::GS2U_MyCopyMapCDInfo& message)
{
    const MapSettingData* m = setting(m_mapDataID);
    if (!m)
        return;
    m_records.clear();
    // The configured limits serve as the counts when the reply has no record for this map. With a
    // limit of 3 and no record, 3 entries remain; a record with 1 left overrides that.
    int remainEnter = m->PlayerEnter_Times, remainActive = m->PlayerActiveEnter_Times;
    for (const pk::MyCopyMapCDInfo& r : message.copyMaps) {
        HeroCopyMapCDInfo info{static_cast<uint16_t>(r.copyMapId), static_cast<uint8_t>(r.entriesLeft),
                               static_cast<uint8_t>(r.mopUpsLeft)};
        m_records.push_back(info);
        if (info.mapDataID == m_mapDataID) {
            remainEnter = info.remainEnter;
            remainActive = info.remainActive;
        }
    }
    m_remainCount = remainEnter;
    m_remainActive = remainActive;
    CAutoCopyMapModule* automatic = RootScene::getAutoCopyMapModule();
    // Guard maps are tested first, so they keep their own window even during an automatic run. The
    // dungeon window is the fallback for the rest.
    if (isGuardMap(m_mapDataID)) {
        shouHuUI::Instance()->showGuardWindowInfo(remainEnter);
    } else if (automatic && automatic->isAutoCopyMap()) {
        openAutoCopyMapUI(m_mapDataID, remainEnter, remainActive);
    } else {
        showMap(m_mapDataID, remainEnter, remainActive);
    }
    CWipeoutUI::instance()->setRemainWipeOutActiveCount(remainActive);
}

// Searches the records of the last reply. The pointer refers into m_records and becomes invalid
// when the next reply clears that list, so it must not be kept.
const HeroCopyMapCDInfo* CopyMapUI::getHeroMapCDInfo(int mapDataID) const
{
    for (const HeroCopyMapCDInfo& r : m_records)
        if (r.mapDataID == mapDataID)
            return &r;
    return nullptr;
}

// Fills the window and opens it last, so it appears with its new contents. Missing elements are
// skipped one by one, but without settings or a window nothing is opened.
void CopyMapUI::showMap(int mapDataID, int remainEnter, int remainActive)
{
    const MapSettingData* m = setting(mapDataID);
    UI* window = getWindow();
    if (!m || !window)
        return;
    if (UI* e = window->findUI("InstanceName"))
        e->setText(checkedFormat("<O=13>%s</O>", m->name));
    if (UI* e = window->findUI("InstanceLevel"))
        e->setText(checkedFormat("Lv%d-Lv%d", m->PlayerEnter_MinLevel, m->PlayerEnter_MaxLevel));
    if (UI* e = window->findUI("NumGridBase1"))
        e->setText(checkedFormat("%d", remainActive));
    if (UI* e = window->findUI("NumGridBase2"))
        e->setText(checkedFormat("%d", remainEnter));
    if (UI* e = window->findUI("InstanceInfo"))
        e->setText(m->descript);
    const int drops[] = {m->DropItem1, m->DropItem2, m->DropItem3, m->DropItem4,
                         m->DropItem5, m->DropItem6, m->DropItem7, m->DropItem8};
    // All eight frames are set, including those with item 0, so that drops of the previous dungeon
    // do not remain.
    for (int i = 0; i < 8; ++i)
        setMapDropItem(i + 1, drops[i]);
    CAutoCopyMapModule* automatic = RootScene::getAutoCopyMapModule();
    // The tick shows the module's present state, and only where the map allows looping. From here
    // on its visibility is the player's choice, which isAutoCopyMap() reads.
    if (UI* tick = window->findUI("ChooseUI1"))
        tick->setVisible(m->canAutoLoopCopyMap != 0 && automatic && automatic->isAutoCopyMap());
    CMainUIOpenCloseHandle::instance()->OpenUI(window);
}

// Frames count from 1, matching the element names. An id of 0 or an unknown item empties both the
// icon and its quality frame.
void CopyMapUI::setMapDropItem(int frameNumber, int itemId)
{
    char name[16];
    std::snprintf(name, sizeof name, "FrameBase%d", frameNumber);
    UI* frame = part(name);
    if (!frame)
        return;
    // Stored even when the icon is missing, because OnCopyMapItemUP reads the id from the frame
    // and not from the picture.
    frame->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(itemId)));
    UI* icon = frame->findUI("ItemUI");
    if (!icon)
        return;
    const ItemData* item = itemId ? ItemCfg::instance()->findItemDataByID(itemId, "") : nullptr;
    if (!item) {
        icon->setImageByFullPath("", false);
        icon->setSubImage(1, "");
        return;
    }
    icon->setImageByFullPath("Icon/ItemIcon/" + item->iconPath, false);
    char quality[48] = "";
    if (item->quality != 0)
        std::snprintf(quality, sizeof quality, "UI/Res/ItemLevel%d.png", item->quality);
    icon->setSubImage(1, quality);
}

// The tick's visibility is the setting itself, with no separate member behind it. It counts only
// if the chosen map allows looping.
bool CopyMapUI::isAutoCopyMap() const
{
    const MapSettingData* m = setting(m_mapDataID);
    UI* tick = part("ChooseUI1");
    return getWindow() && m && m->canAutoLoopCopyMap != 0 && tick && tick->isVisible();
}

void CopyMapUI::changeAutoCopyState()
{
    UI* tick = part("ChooseUI1");
    if (!tick)
        return;
    const MapSettingData* m = setting(m_mapDataID);
    // A map that does not allow looping forces the tick off; otherwise each touch flips it.
    tick->setVisible(m && m->canAutoLoopCopyMap != 0 ? !tick->isVisible() : false);
}

// Looks up the new map in the records of the last reply, so without such a record the purchase
// display is left alone. For a map of type 2 with purchasable entries, the display is on with 1 or
// more left and off with 0.
void CopyMapUI::onChangedMap()
{
    Map* map = RootScene::GetMap();
    const MapSettingData* m = map ? setting(map->getMapID()) : nullptr;
    const HeroCopyMapCDInfo* record = map ? getHeroMapCDInfo(map->getMapID()) : nullptr;
    if (m && record && m->type == 2 && m->PlayerActiveEnter_Times != 0) {
        if (record->remainActive < 1) {
            CCopyProgressUI::instance()->ShowActive(false);
        } else {
            game::showTextTip(684);
            CCopyProgressUI::instance()->ShowActive(true);
        }
    }
    // Done after the lookup. The chosen dungeon no longer applies once the map has changed, and
    // close() resets its id.
    if (getWindow())
        close();
}

// ---- the automatic run's panel -------------------------------------------------------

void CopyMapUI::openAutoCopyMapUI(int, int, int remainActive)
{
    // Loaded on first use and kept afterwards. closeAutoCopyMapUI() merely hides it, so the
    // handler is wired a single time per loaded panel.
    UI* panel = UIManager::Instance()->findUI(kAutoPanel);
    if (!panel) {
        panel = UIManager::Instance()->loadUI(kAutoPanel, true, 0);
        if (!panel)
            return;
        if (UI* no = panel->findUI("NO"))
            no->setEvent(TEventType(1), CancelAutoCopyMapBtn, nullptr);
        panel->setMonopolizeTouch(true);
    }
    // With no active entries left the run cannot go on, so the automatic mode is switched off
    // instead of showing the panel.
    if (remainActive >= 1) {
        panel->setVisible(true);
    } else if (CAutoCopyMapModule* automatic = RootScene::getAutoCopyMapModule()) {
        automatic->setAutoCopyMap(false);
    }
}

void CopyMapUI::closeAutoCopyMapUI()
{
    if (UI* panel = UIManager::Instance()->findUI(kAutoPanel))
        panel->setVisible(false);
}

bool CopyMapUI::isAutoCopyMapShow() const
{
    UI* panel = UIManager::Instance()->findUI(kAutoPanel);
    return panel && panel->isVisible();
}

// The text is kept in m_autoText even while the panel is not loaded; the element changes only if
// it exists.
void CopyMapUI::updateAutoText(const std::string& text)
{
    m_autoText = text;
    if (UI* panel = UIManager::Instance()->findUI(kAutoPanel))
        if (UI* about = panel->findUI("aboutText"))
            about->setText(text);
}

// ---- buttons -------------------------------------------------------------------------

void CopyMapUI::OnBtnCopyMapUIClose(UI*, void*)
{
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    instance()->close();
}

// Sends the entry request for the chosen map, then hands map and NPC to the automatic module. An
// entry count of 0 stops it before the waiting window opens.
void CopyMapUI::OnBtnCopyMapUI_Enter(UI*, void*)
{
    CopyMapUI* self = instance();
    if (self->m_remainCount == 0) {
        game::showTextTip(443);
        return;
    }
    CWipeoutUI::instance()->showWipeOutUI(false);
    CWaitingUI::instance()->Open();
    Actor* target = selectedTarget();
    // The id is read apart from the actor, so the request still carries the target id when the
    // actor itself cannot be found.
    const long long targetId = Target::instance()->getTargetID();
    // The marriage NPC has its own request type with the same two values. Both the actor type and
    // the data id must match, so another kind of actor with data id 119 takes the normal path.
    if (target && target->getActorType() == ACTORTYPE_NPC && target->getDataID() == kMarriageNpc) {
        pk::U2GS_MarriageEnterMap request{};
        request.npcActorId = targetId;
        request.copyMapId = self->m_mapDataID;
        request.Send();
    } else {
        pk::U2GS_EnterCopyMapRequest request{};
        request.npcActorId = targetId;
        request.copyMapId = self->m_mapDataID;
        request.Send();
    }
    CAutoCopyMapModule* automatic = RootScene::getAutoCopyMapModule();
    // Map and NPC are set before the mode starts, so the state change finds them in place. They
    // are stored even if the tick is off. A run already in progress is not restarted, which would
    // put it back to waiting for entry.
    if (automatic && target) {
        automatic->setCopyMapID(self->m_mapDataID);
        automatic->setNPCID(target->getActorID(), target->getDataID());
        if (!automatic->isAutoCopyMap() && self->isAutoCopyMap()) {
            automatic->setAutoCopyMap(true);
            automatic->ChangeState(eAutoCopyMapState_WaitEnter);
        }
    }
}

void CopyMapUI::OnBtnCopyMapUI_Reset(UI*, void*)
{
    pk::U2GS_RestCopyMapRequest request{};
    request.npcActorId = Target::instance()->getTargetID();
    request.copyMapId = instance()->m_mapDataID;
    request.Send();
}

void CopyMapUI::OnBtnCopyMapUI_WipeOut(UI*, void*)
{
    const MapSettingData* m = setting(instance()->m_mapDataID);
    if (!m)
        return;
    CWipeoutUI* sweep = CWipeoutUI::instance();
    // The sweep window is initialised and filled with this map's settings before it is shown.
    sweep->init();
    sweep->wipeOutUIInit();
    sweep->update(m);
    sweep->showWipeOutUI(true);
}

void CopyMapUI::OnAddActiveBtnUP(UI*, void*)
{
    const MapSettingData* m = setting(instance()->m_mapDataID);
    if (!m)
        return;
    // A map without purchasable entries is refused here with text 632, the same text shown for the
    // server's result -4, and no request is sent.
    if (m->PlayerActiveEnter_Times <= 0) {
        game::showTextTip(632);
        return;
    }
    pk::U2GS_CopyMapAddActiveCount request{};
    request.copyMapId = static_cast<int16_t>(m->id);
    request.Send();
}

void CopyMapUI::OnBtnChangeAutoCopyState(UI*, void*) { instance()->changeAutoCopyState(); }

void CopyMapUI::OnCopyMapItemUP(UI* frame, void*)
{
    if (!frame)
        return;
    const int itemId = static_cast<int>(reinterpret_cast<intptr_t>(frame->getUserData()));
    if (itemId == 0)
        return;
    // Touching the same item again hides its tooltip. The comparison uses the item id and not the
    // frame, so two frames with the same item act as one.
    if (itemId == g_shownDropItem) {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        g_shownDropItem = 0;
        return;
    }
    const eng::Point at = frame->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(
        itemId, eng::Rect(at.x, at.y, static_cast<float>(frame->getWidth()), static_cast<float>(frame->getHeight())));
    g_shownDropItem = itemId;
}

// Hides the panel first, then switches the automatic mode off if the module exists. The dungeon
// entry itself is not cancelled here.
void CopyMapUI::CancelAutoCopyMapBtn(UI*, void*)
{
    instance()->closeAutoCopyMapUI();
    if (CAutoCopyMapModule* automatic = RootScene::getAutoCopyMapModule())
        automatic->setAutoCopyMap(false);
}
