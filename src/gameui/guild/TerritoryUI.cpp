/*
 * Runs the client side of the guild manor battles: enrolling, entering, awards, giving up, the
 * score panel, the map markers and the icon of the official equipment. Requests leave through
 * RequestTerritory or the score panel, and the waiting window opened with a RequestTerritory
 * request is closed by the matching reply handler. The server's weekday picks the manor that is
 * open, and the hero's current map decides whether an action applies or the join dialog is shown.
 * Init places the markers and finds the panels; Clear forgets the pointers, and the Leaving step
 * runs it through UnInit.
 */
#include "gameui/guild/TerritoryUI.h"

#include <ctime>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/CPlayerEquipment.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapCfg.h"
#include "game/map/MapData.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/map/CWorldMiniMap.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_world.h"

namespace {

constexpr const char* kScorePanel = "GuildCampaign.ui";
constexpr const char* kScoreRow = "GuildCampaignList.ui";
constexpr const char* kJoinDialog = "Active_Shouling_Join.ui";
constexpr const char* kEquipBase = "EquipBase.ui";
constexpr const char* kInfoBase = "Player_InfoBase.ui";
constexpr const char* kInfoEquip = "PlayerEquip2.ui";
constexpr const char* kOfficialSlot = "Official";
constexpr const char* kNpcDialog = "Npc_Dialog.ui";

// The manor maps, their server weekdays and the join dialog's points.
struct Manor {
    int weekday;
    int map;
    eng::Point point;
};
// Weekdays count from Sunday as 0, as in tm_wday, so these are Monday, Wednesday and Friday. On
// Wednesday, for example, the manor is map 8 and the join dialog leads to (553, 1377).
const Manor kManors[] = {{1, 4, {4225.f, 2289.f}}, {3, 8, {553.f, 1377.f}}, {5, 7, {933.f, 185.f}}};

// The battle markers of a battle map.
struct BattleMarkers {
    int map;
    eng::Point monsters[5];
    eng::Point objects[2];
};
// UpdateWorldMap finds a marker by its exact coordinates, so a point changed here no longer
// matches the position the server sends.
const BattleMarkers kMarkers[] = {
    {131, {{407, 239}, {5899, 3928}, {6511, 3283}, {2639, 1836}, {1520, 4310}}, {{3186, 3023}, {4627, 411}}},
    {132, {{251, 2565}, {276, 202}, {2643, 419}, {2818, 2906}, {2817, 1496}}, {{1867, 2474}, {1575, 1090}}},
    {133, {{227, 2886}, {228, 218}, {2549, 413}, {2726, 2438}, {1242, 1865}}, {{1586, 2563}, {2374, 1356}}},
};
constexpr int kMonsterMarker = 654;
constexpr int kObjectMarker = 648;

// The hero's map id; 0 without a hero or a map.
int heroMapId()
{
    // Map 0 stands for "nowhere" in this file: isCanDoNextAction turns it down, and it matches no
    // battle map.
    if (!game::heroPlayer())
        return 0;
    const Map* map = GameScene::GetMap();
    return map ? map->getMapID() : 0;
}

int serverWeekday() { return GameScene::GetScene()->getServerTime()->tm_wday; }

bool isBattleMap(int map)
{
    for (int m : TerritoryUI::kBattleMaps)
        if (m == map)
            return true;
    return false;
}

// A result's text, or 0 for a code without one.
int resultText(const int (&texts)[7], int code) { return code <= 0 && code >= -6 ? texts[-code] : 0; }

// The result counts down from 0 and its negative is the index: with the enrol texts, -2 shows
// texts[2], which is 1685. The waiting window is closed even for a code without a text, or it
// would stay over the screen.
void answer(const int (&texts)[7], int code)
{
    if (const int id = resultText(texts, code))
        game::showTextTip(id);
    CWaitingUI::instance()->Close();
}

}  // namespace

TerritoryUI* TerritoryUI::ShareInstance() { return &Singleton<TerritoryUI>::instance(); }

void TerritoryUI::Clear()
{
    // Only the pointers are dropped; the elements themselves are not removed here.
    scorePanel = equipBaseOfficialIcon = infoOfficialIcon = countdownLabel = scoreList = nullptr;
    officialEquipKey = 0;
    officialExpiry = 0;
    hoverIconID = kNoIcon;
    inited = false;
    scoreRows.clear();
}

void TerritoryUI::UnInit()
{
    // A panel loaded anew must not meet its forerunner's open state.
    if (scorePanel)
        CMainUIOpenCloseHandle::instance()->forgetPanel(scorePanel);
    // Comes last, because it nulls the scorePanel pointer that forgetPanel needs.
    Clear();
}

// Prepares an equipment slot, which must not be null, and returns the picture element placed in
// it. The slot starts hidden and showOfficial reveals it. The slot takes the touch that opens the
// tips, so the picture lets touches pass.
UI* TerritoryUI::makeOfficialIcon(UI* slot)
{
    slot->setVisible(false);
    slot->setEvent(TE_TOUCH_DOWN, RingUIEventBtn, nullptr);
    UI* icon = UI::node();
    // A margin of 7 on every side: a slot of 64 by 64 gets a picture of 50 by 50 at (7, 7).
    icon->setSize(slot->getWidth() - 14, slot->getHeight() - 14);
    icon->setIgnoreTouch(true);
    icon->setPosition(7.f, 7.f);
    slot->addChild(icon);
    return icon;
}

void TerritoryUI::Init()
{
    // The markers go into the map data whether or not any window is found below.
    AddWorldMap();
    inited = true;
    UIManager* manager = UIManager::Instance();
    if (UI* base = manager->findUI(kEquipBase))
        if (UI* slot = base->findUI(kOfficialSlot))
            equipBaseOfficialIcon = makeOfficialIcon(slot);
    scorePanel = loadPanelWindow(kScorePanel, {.close = {.name = "CloseButton1", .fun = TerritoryClose}});
    if (scorePanel) {
        // The panel's own update drives the countdown label through the free function.
        scorePanel->setUpdateFunc(MFTerritoryUIUpdateFunc);
        if (auto* list = scorePanel->find<UIScrollView>("List")) {
            list->SetScrollType(4);
            scoreList = list;
        }
        countdownLabel = scorePanel->findUI("time");
    }
    if (UI* info = manager->findUI(kInfoBase)) {
        if (UI* equip = info->findUI(kInfoEquip))
            if (UI* slot = equip->findUI(kOfficialSlot))
                infoOfficialIcon = makeOfficialIcon(slot);
    }
}

// Gives minutes and seconds up to the next 19:30 in the device's local time zone. Whole hours are
// left out and the parts are not padded: at 18:10:00 the gap is 4800 seconds, 80 minutes, and the
// text is "20:0".
std::string TerritoryUI::countdownText(int64_t now)
{
    const time_t whole = static_cast<time_t>(now);
    tm local{};
    localtime_r(&whole, &local);
    tm target = local;
    target.tm_hour = 19;
    target.tm_min = 30;
    target.tm_sec = 0;
    int64_t at = static_cast<int64_t>(mktime(&target));
    // From 19:00 on the target is the next day's 19:30, which keeps the difference positive late
    // in the evening.
    if (local.tm_hour > 18)
        at += 86400;
    const int64_t d = at - now;
    return checkedFormat("%d:%d", int((d / 60) % 60), int(d % 60));
}

void TerritoryUI::Update(float)
{
    if (!countdownLabel)
        return;
    // The server clock in whole seconds, as its calendar time would convert back.
    const int64_t now = static_cast<int64_t>(static_cast<time_t>(GameScene::GetScene()->getServerTimeStamp()));
    countdownLabel->setText(countdownText(now));
}

bool MFTerritoryUIUpdateFunc(UI*, float dt)
{
    TerritoryUI::ShareInstance()->Update(dt);
    return true;
}

void TerritoryUI::ShowScoreUI(bool show)
{
    // Closing is handled before the hero test, so the panel can be closed without a hero.
    if (!show) {
        if (scorePanel)
            CMainUIOpenCloseHandle::instance()->CloseUI(scorePanel);
        return;
    }
    if (!game::heroPlayer())
        return;
    if (isBattleMap(heroMapId())) {
        // The scores are asked for at each opening; the panel opens with the rows it has, and
        // OnGS2U__UnionScore redraws them on arrival.
        pk::U2GS_RequestUnionScore request{};
        request.Send();
        if (scorePanel)
            CMainUIOpenCloseHandle::instance()->OpenUI(scorePanel);
    } else {
        // Away from a battle map there is no score to show, so the dialog that leads to the day's
        // manor opens instead.
        TerritoryTranfrom(0);
    }
}

void TerritoryUI::TerritoryTranfrom(int)
{
    UIManager* manager = UIManager::Instance();
    // A dialog loaded earlier is used again, and its handlers and texts are set anew each time.
    UI* dialog = manager->findUI(kJoinDialog);
    if (!dialog)
        dialog = manager->loadUI(kJoinDialog, true, 0);
    if (!dialog)
        return;
    if (UI* b = dialog->findUI("TraceTo"))
        b->setEvent(TE_CLICK, OnBtnTraceTo, nullptr);
    if (UI* b = dialog->findUI("FlyTo"))
        b->setEvent(TE_CLICK, OnBtnFlyTo, nullptr);
    if (UI* b = dialog->findUI("Close"))
        b->setEvent(TE_CLICK, OnBtnBossClose, nullptr);
    if (UI* t = dialog->findUI("textBox"))
        t->setText(text(1708));
    if (UI* t = dialog->findUI("Title"))
        t->setText("");
    dialog->setVisible(true);
}

// Returns the day's manor map and fills the point. On a day without a battle it returns 0 and
// leaves the point untouched, so callers must test the map before using it.
int TerritoryUI::getTargetMap(eng::Point& out)
{
    const int day = serverWeekday();
    for (const Manor& m : kManors) {
        if (m.weekday == day) {
            out = m.point;
            return m.map;
        }
    }
    return 0;
}

namespace {
void hideJoinDialog()
{
    if (UI* dialog = UIManager::Instance()->findUI(kJoinDialog))
        dialog->setVisible(false);
}
}  // namespace

void TerritoryUI::OnBtnTraceTo(UI*, void*)
{
    eng::Point point;
    // On a day without a battle nothing happens and the dialog stays open; it is hidden only once
    // the walk has been requested.
    if (const int map = ShareInstance()->getTargetMap(point)) {
        CRouting::instance().runNavigation(map, point);
        hideJoinDialog();
    }
}

void TerritoryUI::OnBtnFlyTo(UI*, void*)
{
    eng::Point point;
    if (const int map = ShareInstance()->getTargetMap(point)) {
        // The flight takes whole coordinates, so fractions are cut off.
        CRouting::instance().flyTo(map, int(point.x), int(point.y));
        hideJoinDialog();
    }
}

void TerritoryUI::OnBtnBossClose(UI*, void*) { hideJoinDialog(); }

void TerritoryUI::TerritoryClose(UI*, void*) { ShareInstance()->ShowScoreUI(false); }

// True only when the hero stands on the manor map of the server's current weekday: on Monday that
// is map 4, and map 8 fails until Wednesday.
bool TerritoryUI::isCanDoNextAction()
{
    const int map = heroMapId();
    if (!map)
        return false;
    const int day = serverWeekday();
    for (const Manor& m : kManors)
        if (m.map == map && m.weekday == day)
            return true;
    return false;
}

// Enrolling and entering are checked here first, so a wrong day or place gets a tip without a
// request. Award and occupation only need a hero, because the request names the map the hero
// stands on. Giving up asks first and sends from GiveUpTerritory.
void TerritoryUI::RequestTerritory(int kind)
{
    switch (kind) {
    case TerrotoryEnroll:
        if (isCanDoNextAction()) {
            pk::U2GS_EnrollUnionBattle request{};
            request.Send();
            // Opened only along with a request, since it is the reply handler that closes it
            // again.
            CWaitingUI::instance()->Open();
        } else {
            game::showTextTip(1685);
        }
        break;
    case TerrotoryEnter:
        if (isCanDoNextAction()) {
            pk::U2GS_RequestEnterUnionBattle request{};
            request.Send();
            CWaitingUI::instance()->Open();
        } else {
            game::showTextTip(1679);
        }
        break;
    case TerrotoryAward:
        if (game::heroPlayer()) {
            pk::U2GS_GainUnionBattleAward request{};
            request.mapId = heroMapId();
            request.Send();
            CWaitingUI::instance()->Open();
        }
        break;
    case TerrotoryGiveUp: MessageBoxUI::UIMessageBox(text(36), text(1670), 3, GiveUpTerritory, nullptr, nullptr); break;
    case TerrotoryOccupy:
        if (game::heroPlayer()) {
            pk::U2GS_GetManorOccupy request{};
            request.mapId = heroMapId();
            request.Send();
            CWaitingUI::instance()->Open();
        }
        break;
    default: break;
    }
}

void TerritoryUI::GiveUpTerritory(enMSG result, void*, void*)
{
    // The hero is tested again because the box may be answered long after it was opened.
    if (result != MSG_YES || !game::heroPlayer())
        return;
    pk::U2GS_GaveUpManor request{};
    // The map is read when the answer comes, so it is the one the hero is on at that moment.
    request.mapId = heroMapId();
    request.Send();
    CWaitingUI::instance()->Open();
}

void TerritoryUI::OnGS2U_EnrollUnionBattleAck(pk::GS2U_EnrollUnionBattleAck* msg)
{
    // Entry n belongs to result -n, so the order is fixed by the server's codes; for instance -6
    // gives 1739.
    static const int texts[7] = {1683, 1684, 1685, 1686, 1687, 1688, 1739};
    if (msg)
        answer(texts, msg->result);
}

void TerritoryUI::OnGS2U_RequestEnterUnionBattleAck(pk::GS2U_RequestEnterUnionBattleAck* msg)
{
    // The zeros fill the table up to the seven entries that answer expects; -5 and -6 therefore
    // show no tip.
    static const int texts[7] = {1678, 1679, 1680, 1681, 1682, 0, 0};
    if (!msg)
        return;
    // Entry granted: the mission window is closed before the tip is shown.
    if (msg->result == 0)
        CNPCMissionUI::Instance()->Show(false);
    answer(texts, msg->result);
}

void TerritoryUI::OnGS2U_GainUnionBattleAwardAck(pk::GS2U_GainUnionBattleAwardAck* msg)
{
    static const int texts[7] = {1674, 1675, 1676, 1677, 1700, 0, 0};
    if (msg)
        answer(texts, msg->result);
}

void TerritoryUI::OnGS2U_GaveUpManorAck(pk::GS2U_GaveUpManorAck* msg)
{
    static const int texts[7] = {1671, 1672, 1673, 1702, 0, 0, 0};
    if (msg)
        answer(texts, msg->result);
}

void TerritoryUI::OnGS2U_GetManorOccupyAck(pk::GS2U_GetManorOccupyAck* msg)
{
    if (!msg)
        return;
    UI* dialog = UIManager::Instance()->findUI(kNpcDialog);
    // The manor is the one named in the reply, not the hero's present map.
    const MapData* map = MapCfg::instance()->getMapCfgData(msg->mapId);
    UI* desc = uiparts::part(dialog, "MissionDesc");
    if (map && desc) {
        // The holder's name is player text: it reaches the label escaped.
        const std::string line = msg->holder < 0
                                     ? checkedFormat(text(1703).c_str(), map->mapName)
                                     : checkedFormat(text(1701).c_str(), map->mapName, MarkupEscape(msg->guildName));
        // Clears the earlier line, so that repeated questions do not draw over each other.
        desc->removeAllChildren();
        UIText* label = UIText::initUITextWithString(line);
        label->setPosition(10.f, float(desc->getHeight()) / 2.f);
        desc->addChild(label);
    }
    // Reached also when the dialog or the map was not found, so the waiting window does not stay
    // open.
    CWaitingUI::instance()->Close();
}

void TerritoryUI::OnGS2U_CanEnterManorUnionID(pk::GS2U_CanEnterManorUnionID* msg)
{
    CPlayer* h = game::heroPlayer();
    if (!msg || !h)
        return;
    // The first match is enough. A list without the hero's guild leaves the icon as it is.
    for (int64_t id : msg->guildIds) {
        if (id == h->getGuildID()) {
            ShowHoverBtn(true);
            return;
        }
    }
}

// Keeps at most one icon of this type in the strip: showing it twice adds nothing, and hiding it
// when absent does nothing. The id from addIcon is kept because removal goes by id, not by type.
void TerritoryUI::ShowHoverBtn(bool show)
{
    CIconRemindPage* strip = CIconRemindPage::instance();
    const bool has = strip->isHaveIcon(Icon_Type(kIconType));
    if (show) {
        if (!has)
            hoverIconID = strip->addIcon(Icon_Type(kIconType), nullptr);
    } else if (has) {
        strip->delIconById(hoverIconID);
        hoverIconID = kNoIcon;
    }
}

// Merges the message into the rows by guild id: a known guild is updated in place, a new one is
// added at the end. Guilds the message leaves out keep their last values, and an empty message
// changes nothing.
void TerritoryUI::OnGS2U__UnionScore(pk::GS2U__UnionScore* msg)
{
    if (!msg || msg->scores.empty())
        return;
    for (const pk::unionScore& s : msg->scores) {
        TerrortoryFightBands* row = nullptr;
        for (TerrortoryFightBands& r : scoreRows) {
            if (r.unionID == s.guildId) {
                row = &r;
                break;
            }
        }
        if (!row) {
            scoreRows.emplace_back();
            // The pointer is used up within this pass, before another emplace_back could move the
            // rows.
            row = &scoreRows.back();
            row->unionID = s.guildId;
        }
        row->count = s.count;
        // Keeps the low 16 bits and reads them as a signed number: 4464 stays 4464, and 70000 also
        // becomes 4464.
        row->score = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(s.points) & 0xffffu));
        row->name = s.guildName;
    }
    UpdateScoreUI();
}

void TerritoryUI::UpdateScoreUI()
{
    if (!scoreList)
        return;
    // The list is rebuilt from nothing on every update, in the order the guilds first appeared.
    scoreList->removeAllChildren();
    float y = float(scoreList->getHeight()) - 20.f;
    for (const TerrortoryFightBands& r : scoreRows) {
        UI* row = scoreList->loadChild(kScoreRow);
        if (!row)
            return;
        // The height is set before it is read for the step below. With a height of 43 and a gap of
        // 10 the rows lie 53 apart: in a list 300 high the first is placed at 227 and the second
        // at 174.
        row->setSize(row->getWidth(), 43);
        y -= float(row->getHeight()) + 10.f;
        row->setPosition(float(scoreList->getWidth()) / 2.f, y);
        if (UI* name = row->findUI("Name"))
            name->setText(MarkupEscape(r.name));
        if (UI* count = row->findUI("Counts"))
            count->setText(std::to_string(r.count));
        if (UI* score = row->findUI("Integration"))
            score->setText(checkedFormat("%d", int(r.score)));
    }
}

// Writes the fixed battle markers into the map table's own records, then refreshes the world map
// panel for the map selected there. A battle map missing from the table is skipped.
void TerritoryUI::AddWorldMap()
{
    for (const BattleMarkers& b : kMarkers) {
        MapData* map = MapCfg::instance()->getMapCfgData(b.map);
        if (!map)
            continue;
        // Without this a second Init would add the same markers again; it also removes any other
        // dynamic objects on the map.
        map->dynamicObjects.clear();
        int id = 0;
        for (const eng::Point& p : b.monsters) {
            DanamicMapObject o;
            o.type = 3;
            o.dataId = kMonsterMarker;
            o.name = text(1669);
            // The ids run on across both loops, so on each map the monsters get 0 to 4 and the
            // objects 5 and 6.
            o.serverObjectId = id++;
            o.x = int(p.x);
            o.y = int(p.y);
            map->dynamicObjects.push_back(o);
        }
        for (const eng::Point& p : b.objects) {
            DanamicMapObject o;
            o.type = 9;
            o.dataId = kObjectMarker;
            o.serverObjectId = id++;
            o.x = int(p.x);
            o.y = int(p.y);
            o.GetName();
            map->dynamicObjects.push_back(o);
        }
    }
    CWorldMiniMap* panel = CWorldMiniMap::instance();
    const int selected = panel->getSelectedMapID();
    panel->updateObjectList(2, selected);
    panel->updateMiniScene(2, selected);
}

void TerritoryUI::UpdateWorldMap(const pk::LookInfoObject* obj)
{
    if (!obj || !game::heroPlayer())
        return;
    MapData* map = MapCfg::instance()->getMapCfgData(heroMapId());
    if (!map)
        return;
    const std::string name = checkedFormat(text(1689).c_str(), MarkupEscape(obj->text));
    // A marker is recognised by its position alone, and both coordinates must match exactly. Every
    // marker at that point takes the new name, and an unknown position changes nothing.
    for (DanamicMapObject& o : map->dynamicObjects)
        if (o.x == obj->x && o.y == obj->y)
            o.name = name;
}

// An expiry of -1 means "not given" and keeps the earlier time. Nothing is redrawn here;
// UpdateBandsEquip does that.
void TerritoryUI::EquipBandsUpdate(int key, int expiry)
{
    officialEquipKey = key;
    if (expiry != -1)
        officialExpiry = expiry;
}

void TerritoryUI::showOfficial(UI* slot, UI* icon)
{
    const int64_t now = static_cast<int64_t>(GameScene::GetScene()->getServerTimeStamp());
    const SPlayerEquipmentItem* rec = CPlayerEquipment::instance()->findPlayerEquip(officialEquipKey);
    // The slot shows only while the item exists, has its table record, is worn and has not expired
    // on the server clock; an expiry equal to now already counts as over. The record is tested
    // first because the picture name is read through it.
    const bool shown = rec && rec->pEquip && rec->isEquiped && officialExpiry > now;
    if (shown)
        icon->setImageByFullPath(checkedFormat("Icon/EquipmentIcon/%s", rec->pEquip->icon), false);
    slot->setVisible(shown);
}

void TerritoryUI::UpdateBandsEquip()
{
    UIManager* manager = UIManager::Instance();
    if (equipBaseOfficialIcon) {
        // The slot is looked up at each call, while its picture element is remembered from Init.
        if (UI* base = manager->findUI(kEquipBase))
            if (UI* slot = base->findUI(kOfficialSlot))
                showOfficial(slot, equipBaseOfficialIcon);
    }
    UI* info = manager->findUI(kInfoBase);
    UI* equip = uiparts::part(info, kInfoEquip);
    UI* slot = uiparts::part(equip, kOfficialSlot);
    if (!slot)
        return;
    // The info window may not have existed during Init, so its picture is made the first time the
    // slot is found. Once made it is kept, which avoids stacking a second one in the slot.
    if (!infoOfficialIcon)
        infoOfficialIcon = makeOfficialIcon(slot);
    showOfficial(slot, infoOfficialIcon);
}

void TerritoryUI::RingUIEventBtn(UI* ui, void*)
{
    // The item is looked up at the moment of the touch, so the tips follow the latest key; a key
    // without an item opens nothing.
    if (const SPlayerEquipmentItem* rec =
            CPlayerEquipment::instance()->findPlayerEquip(ShareInstance()->officialEquipKey))
        EquipmentTips::instance()->showEquipmentTips(rec, ui);
}

namespace {

// Registers UnInit for the Leaving phase, so the panel's open state, the score rows and the
// equipment key do not carry over.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "TerritoryUI::UnInit", [] { TerritoryUI::ShareInstance()->UnInit(); }),
};

}  // namespace
