/*
 * Handles the server messages that bring the hero into the world, fill its surroundings, move it
 * to another map and answer dungeon requests. OnPlayerBaseInfo() creates the hero, and
 * OnChangeMap() then resets the per-map parts, loads the map, places the hero and adjusts the
 * windows to the kind of map. The look lists share one template that refreshes or creates actors.
 * Two pieces of state outlive a message: the snow effect's pointer, which must be cleared whenever
 * the effects module drops its effects, and the last team call, which waits for the player's
 * answer.
 */
#include "game/map/WorldEntry.h"

#include <cstdio>
#include <string>

#include "BaseModule/Guide/GuideModule.h"
#include "BaseModule/ImageCenter/ImageCenter.h"
#include "BaseModule/Navigation/CAutoCopyMapModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/CWaitingUI.h"
#include "UI/LoadingModule.h"
#include "UI/UIManager.h"
#include "app/CGameState.h"
#include "app/CLoadingState.h"
#include "app/GameScene.h"
#include "app/SceneInstance.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CMonster.h"
#include "game/actor/CNpc.h"
#include "game/actor/CObject.h"
#include "game/actor/CPet.h"
#include "game/login/CCreatePlayerState.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "game/sfx/ParticleSFX.h"
#include "game/sfx/SFXModule.h"
#include "game/task/CTaskMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/copymap/CCopyMapSAUI.h"
#include "gameui/copymap/CCopyProgressUI.h"
#include "gameui/copymap/CZhuXianTaUI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/copymap/ZXTCfg.h"
#include "gameui/copymap/shouHuUI.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/ladder/CLadderUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/map/CWorldMiniMap.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/servicefight/HideFunction.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/specialskill/CSpecialSkillUI.h"
#include "gameui/teamfight/TeamFightPoints.h"
#include "gameui/welfare/OnlineSurveyUI.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_world.h"

// The snow effect while it is in the scene's effects module, otherwise null. A non-null value
// keeps updateSnow() from adding a second one.
ParticleSFX* g_pSceneSFX = nullptr;

namespace {

// The icon shown while the player is queued for a team dungeon; it is removed when the queue ends
// or the map changes.
constexpr Icon_Type kTeamDungeonIcon = Icon_FastTeamCopyMap;
constexpr int kHotSpringMap = 146;
constexpr int kSnowMap = 4;
constexpr const char* kTaskShortCut = "TaskShortCutUI.ui";

// The last team gathering call, kept for its message box.
pk::GS2U_TeamCopyMapQuery s_lastTeamQuery{};

// Gives 0 while there is no hero, which is why applyLooks() tests for 0 before it compares ids.
long long heroId()
{
    CHero* h = game::hero();
    return h ? h->getActorID() : 0;
}

// One look list: each record refreshes the actor of its id when it is of the
// list's class, else a new one is made. A record under the hero's own id is
// skipped in every list: registering another actor there would delete the hero.
template <class T, class Record>
void applyLooks(const std::vector<Record>& records, long long (*idOf)(const Record&), void (T::*apply)(const Record*))
{
    ActorManager* actors = GameScene::GetActorManager();
    if (!actors)
        return;
    const long long own = heroId();
    for (const Record& record : records) {
        const long long id = idOf(record);
        if (own != 0 && id == own)
            continue;
        // The cast gives null both for an unknown id and for an actor of another class, and either
        // way a new actor is made. The type test keeps a record off an actor of hero type even
        // when the cast succeeds.
        T* actor = dynamic_cast<T*>(actors->FindActor(id));
        if (!actor || actor->getActorType() == ACTORTYPE_HERO)
            actor = T::node();
        (actor->*apply)(&record);
    }
}

// Does nothing when the window does not exist, and calls setVisible() just when the state really
// changes.
void setTaskShortCutVisible(bool visible)
{
    if (UI* window = UIManager::Instance()->findUI(kTaskShortCut))
        if (window->isVisible() != visible)
            window->setVisible(visible);
}

// Brings the snow in line with the map: created once on the snow map, removed on others. If the
// module is gone, there is nothing to remove the effect from and the pointer is simply dropped.
void updateSnow(int mapSettingId)
{
    SFXModule* module = SceneInstance::instance().getSFXModule();
    if (mapSettingId == kSnowMap) {
        if (g_pSceneSFX || !module)
            return;
        ParticleSFX* snow = ParticleSFX::create("Particle/xuehua.plist");
        snow->SetSFXLocation(eSFXLocation_SceneFrontMap);
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        snow->SetOriginPosition(eng::Point(float(int(window.width)), float(int(window.height))));
        module->AddSFX(snow);
        g_pSceneSFX = snow;
        return;
    }
    if (g_pSceneSFX) {
        if (module)
            module->DelSFX(g_pSceneSFX);
        g_pSceneSFX = nullptr;
    }
}

}  // namespace

// ---- entering the world --------------------------------------------------------------------

void pk::OnPlayerBaseInfo(pk::PlayerBaseInfo* info)
{
    Log::GetInstance()->info_out("OnPlayerBaseInfo value->id:%lld", info ? (long long)info->playerId : 0LL);
    // A missing message or an id of 0 or less creates no hero and leaves the scene state as it is.
    if (!info || info->playerId <= 0)
        return;
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return;
    scene->ChangeState(GAME_STATE_GAME);

    CHero* h = CHero::node();
    // The hero takes in the server's data first, because the modules and requests below read it,
    // for example the actor id for the mail request.
    h->onPlayerBaseInfo(info);

    onHeroLevelChanged_forLadder();
    CRouting::instance().init(h);
    ItemBag::instance()->onHeroCreated();
    PlayerEquipUI::instance()->onHeroCreated();

    pk::RequestUnReadMail mail{};
    mail.heroId = h->getActorID();
    mail.Send();
    pk::U2GS_QueryMyMountInfo mounts{};
    mounts.Send();
    h->setMailListFlag(false);

    OnlineSurveyUI::instance()->init();
    if (CAutoCopyMapModule* autoCopy = GameScene::getAutoCopyMapModule())
        autoCopy->setHero(h);

    const std::string& created = CCreatePlayerState::m_createRoleName;
    // Reported just for the character whose name was remembered from character creation, and on
    // this one platform id. The signature "(IJ)V" means an int and a long with no result, so the
    // level must come before the user id.
    if (!created.empty() && created == h->GetName() && scene->getPlatformID() == 34)
        bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "setGameRoleNameAndGameLevel", "(IJ)V",
                               {h->getLevel(), scene->getUserID()});
}

// ---- actors in view ---------------------------------------------------------------------------

void pk::OnLookInfoPlayerList(pk::LookInfoPlayerList* list)
{
    if (list) {
        // The template needs two things per list: how to read a record's id and which method of
        // the actor takes the record. The other look lists below differ in these alone.
        applyLooks<CPlayer, pk::LookInfoPlayer>(
            list->players, [](const pk::LookInfoPlayer& r) -> long long { return r.playerId; },
            &CPlayer::onLookInfoPlayer);
    }
}

void pk::OnLookInfoMonsterList(pk::LookInfoMonsterList* list)
{
    if (list) {
        applyLooks<CMonster, pk::LookInfoMonster>(
            list->monsters, [](const pk::LookInfoMonster& r) -> long long { return r.monsterId; },
            &CMonster::onLookInfoMonster);
    }
}

void pk::OnLookInfoPetList(pk::LookInfoPetList* list)
{
    if (list)
        applyLooks<CPet, pk::LookInfoPet>(
            list->pets, [](const pk::LookInfoPet& r) -> long long { return r.petId; }, &CPet::onLookInfoPet);
}

void pk::OnLookInfoNpcList(pk::LookInfoNpcList* list)
{
    if (list)
        applyLooks<CNpc, pk::LookInfoNpc>(
            list->npcs, [](const pk::LookInfoNpc& r) -> long long { return r.npcId; }, &CNpc::onLookInfoNpc);
}

void pk::OnLookInfoObjectList(pk::LookInfoObjectList* list)
{
    if (list) {
        applyLooks<CObject, pk::LookInfoObject>(
            list->objects, [](const pk::LookInfoObject& r) -> long long { return r.objectId; },
            &CObject::onLookInfoObject);
    }
}

// Removes the listed actors but skips the hero's own id, since other code goes on using the hero
// after this message.
void pk::OnActorDisapearList(pk::ActorDisapearList* list)
{
    ActorManager* actors = GameScene::GetActorManager();
    if (!list || !actors)
        return;
    const long long own = heroId();
    for (long long id : list->actorIds)
        if (id != own)
            actors->DelActor(id);
}

// ---- the map change ----------------------------------------------------------------------------

void pk::OnChangeMap(pk::ChangeMap* cm)
{
    if (!cm)
        return;
    GameScene* scene = GameScene::GetScene();
    Map* map = GameScene::GetMap();
    CHero* h = game::hero();
    // The old values are read now because map->initialize() below reuses the same Map object. The
    // old setting id is needed again near the end, to tell whether the hero has left the hot
    // spring.
    const int oldSetting = map ? map->getMapID() : 0;
    const long long oldServerMap = map ? map->getServerMapID() : 0;
    const eng::Point oldPos = h ? h->getPosition() : eng::Point();
    Log::GetInstance()->info_out(
        "OnChangeMap old [mapdataid:%d mapid:%lld x:%.2f y:%.2f] new [mapDataID:%d mapId:%d x:%.2f y:%.2f]", oldSetting,
        oldServerMap, oldPos.x, oldPos.y, cm->mapDataId, int(cm->mapId), double(cm->x), double(cm->y));

    CSpecialSkillUI* special = CSpecialSkillUI::instance();
    special->setNowMapSpecialSkillCfg(cm->mapDataId);
    special->Update();
    special->Show();

    ImageCenter::instance().UnLocalLoadResource("ImageCenter/Loading.bui");
    CWaitingUI::instance()->Close();

    // In the loading state its own screen is already up, so just the frame skip counter is
    // cleared. In the game state the in-game loading view is shown, unless the load type is still
    // 0; that case sets it to 1, so a later change shows the view.
    if (scene && dynamic_cast<CLoadingState*>(scene->GetState())) {
        g_Net.clearFrameSkipCounter();
    } else {
        if (CLoadingState::getLoadType() != 0) {
            if (CGameState* game = scene ? dynamic_cast<CGameState*>(scene->GetState()) : nullptr) {
                game->showInGameLoading();
                g_Net.skipOneFrame();
            }
        }
        CLoadingState::setLoadType(1);
    }

    // Actors and effects of the old map go before the new map is set up.
    if (ActorManager* actors = GameScene::GetActorManager())
        actors->onChangeMap();
    if (SFXModule* module = SceneInstance::instance().getSFXModule()) {
        module->UnInitialize();
        g_pSceneSFX = nullptr;  // it went with the module's effects
    }

    const MapSettingData* setting = MapSettingCfg::instance()->getMapSettingCfgData(cm->mapDataId);
    // For an id without a row the handler ends here: the actors and effects have been dealt with,
    // but the map and the hero's position stay unchanged.
    if (!setting) {
        Log::GetInstance()->error_out("OnChangeMap pMapData[%d] = NULL", cm->mapDataId);
        return;
    }
    if (!map)
        return;
    // The map knows two ids: the row id of its setting, which the client's rules below use, and
    // the server's own map id, set separately here.
    map->initialize(setting);
    map->setServerMapID(cm->mapId);
    const int mapId = map->getMapID();

    if (!h)
        return;
    // State and motion are reset before the hero is placed, so that a walk begun on the old map
    // does not carry on from the new position.
    h->GetStateMachine()->setState(0, 0);
    if (MotionManager* motion = h->GetMotionManager())
        motion->StopMotion();
    h->SetNewPos(eng::Point(float(cm->x), float(cm->y)));
    h->setVisible(true);

    CGameMainUI* main = CGameMainUI::instance();
    main->OnHeroMapChange();
    CCopyMapSAUI::instance()->Close();
    CIconRemindPage::instance()->delIconbyType(kTeamDungeonIcon);

    // A route across several maps goes on from here; the map must be loaded and the hero placed
    // before its next leg is started.
    CRouting& routing = CRouting::instance();
    if (routing.isNeedContinueDestMap())
        routing.moveToDestMap();
    CWorldMiniMap* worldMap = CWorldMiniMap::instance();
    if (worldMap->isShow())
        worldMap->show(true);
    CopyMapUI::instance()->onChangedMap();
    CZhuXianTaUI::instance()->onChangedMap(setting->id);
    map->update(0.f);

    // The guide event carries one value, the setting id of the map entered.
    std::vector<TypeData> values(1);
    values[0].setInt(setting->id);
    GuideModule::instance().HandleTriggerEvent(GuideTrigger_EnterInstance, values);
    CTaskMgr::Instance()->MatchTaskMapID(mapId, TASKSTATE_ACCEPTED);

    if (h->getConvoyActorID() != 0)
        h->setConvoyActorID(h->getConvoyActorID());

    // False just for maps of type 1 other than the hot spring: type 1 with id 5 gives false, while
    // id 146 or a dungeon of type 2 gives true.
    main->updateShortBtnPosEx(!(setting->type == 1 && setting->id != kHotSpringMap));

    const bool tower = ZXTCfg::instance()->isZXTCopyMap(setting->id);
    // Dungeons: a tower floor gets its own button in place of the leave button, other dungeons the
    // reverse. The progress window and the automatic run button are hidden for the tower, the team
    // fight maps and three fixed ids. The task shortcut is hidden in all of them.
    if (setting->type == 2) {
        main->ShowMainZXTButton(tower);
        main->ShowLeaveCopyUI(!tower);
        const bool noProgress = setting->id == 121 || setting->id == 109 || setting->id == 120 || tower ||
                                TeamFightPoints::getInstance()->isTFPMap(setting->id);
        if (noProgress) {
            CCopyProgressUI::instance()->Show(false);
            main->ShowAutoCopyMapBtn(false, 0);
        } else {
            CCopyProgressUI::instance()->Show(true);
            CAutoCopyMapModule* autoCopy = GameScene::getAutoCopyMapModule();
            main->ShowAutoCopyMapBtn(setting->canAutoLoopCopyMap != 0, autoCopy && autoCopy->isAutoCopyMap());
        }
        setTaskShortCutVisible(false);
    } else {
        main->ShowMainZXTButton(false);
        main->ShowLeaveCopyUI(setting->id == 130);
        main->ShowAutoCopyMapBtn(false, 0);
        CCopyProgressUI::instance()->Show(false);
        // On these three maps the task shortcut is not hidden but keeps the state it had on
        // arrival.
        if (setting->id != 130 && setting->id != 136 && setting->id != kHotSpringMap)
            setTaskShortCutVisible(true);
    }

    // Going from the hot spring to the hot spring takes the first branch again; the spa window is
    // closed just when the old map was the hot spring and the new one is not.
    if (setting->id == kHotSpringMap) {
        CShortPage::instance()->ShowSpaUI(true);
        h->DelAllBuffEffect();
    } else if (oldSetting == kHotSpringMap) {
        CShortPage::instance()->ShowSpaUI(false);
    }

    // These exceptions come after the choice by map type, because they override what it has just
    // shown.
    if (setting->id == 147 || setting->id == 150)
        CCopyProgressUI::instance()->Show(false);
    if (setting->id == 149 || HideFunction::isServiceFight())
        setTaskShortCutVisible(false);

    // Resumes what ran before the map change. The automatic dungeon run comes first, but just on a
    // dungeon that allows it; elsewhere its flag stays set and the automatic fight is considered
    // instead.
    if (g_lastIsAutoCopyMap && setting->type == 2 && setting->canAutoLoopCopyMap != 0) {
        OnMainAutoCopyMapBtnUP(nullptr, nullptr);
        g_lastIsAutoCopyMap = false;
    } else if (g_lastIsAutoFight || (CZhuXianTaUI::instance()->IsAutoToNext() && tower)) {
        // Fighting on is chosen by the saved flag or, on a tower floor, by the tower's own
        // setting, which works without the flag. Old navigation is cancelled before the hunt is
        // added, and the hunt is centred on the position just set.
        LoadingModule::instance().ExitLoading();
        if (NavigationModule* navigation = GameScene::GetHeroNavigation()) {
            navigation->CancelNavigation();
            addMonsterHunt(navigation, CHangUpUI::instance()->getHangUpDefaultSkill(), h->getPosition());
        }
        h->SetHangUp(true);
        main->showHangUping();
        g_lastIsAutoFight = false;
    }

    shouHuUI::Instance()->hideGuardTipUI();

    Variant& variants = Variant::instance();
    // Sent at each completed map change as long as the world flag is set and the player flag is
    // not.
    if (variants.getWorldVariantFlag(1, 7) && !variants.getPlayerVariantFlag(36, 0)) {
        pk::U2GS_RequestHDGift gift{};
        gift.Send();
    }

    // The effects module was emptied above and the pointer cleared with it, so the snow is created
    // anew even when the hero stays on the same map id.
    updateSnow(setting->id);
    Log::GetInstance()->info_out("OnChangeMap completed");
}

// ---- entering dungeons -----------------------------------------------------------------------

int enterMapFailTextId(int code)
{
    // Turns a result code into a text id. A listed code gives its text; otherwise 0 means the
    // level message, which showEnterMap_Fail() builds itself, and -1 means that nothing is shown,
    // as for the codes 0 and -13.
    if (const int textId = textOfCode({{-1, 440},
                                       {-2, 441},
                                       {-3, 442},
                                       {-4, 443},
                                       {-5, 444},
                                       {-6, 445},
                                       {-7, 446},
                                       {-8, 503},
                                       {-9, 508},
                                       {-10, 556},
                                       {-11, 557},
                                       {-12, 663},
                                       {-15, 1784},
                                       {14, 788}},
                                      code))
        return textId;
    // This code is packed: the low 16 bits hold 13 and the high 16 bits a level. For level 30 it
    // is 30 x 65536 + 13 = 1966093.
    return (code & 0xFFFF) == 13 ? 0 : -1;
}

// Closes the waiting window and shows the message for the code. Codes without a text pass
// silently, so callers may hand over a successful result too.
void showEnterMap_Fail(int code)
{
    CWaitingUI::instance()->Close();
    const int text = enterMapFailTextId(code);
    if (text < 0)
        return;
    if (text > 0) {
        game::showTextTip(text);
        return;
    }
    char level[32];
    // The unsigned cast keeps the shift from spreading a sign bit, so the level lies between 0 and
    // 65535; 1966093 gives 30.
    std::snprintf(level, sizeof level, "%u", static_cast<unsigned>(code) >> 16);
    game::showTip(std::string(level) + CText::Instance()->GetText(664));
}

// The waiting window is closed even when the message is null.
void pk::OnGS2U_EnterMapResult(pk::GS2U_EnterMapResult* result)
{
    CWaitingUI::instance()->Close();
    if (result)
        showEnterMap_Fail(result->result);
}

void pk::OnGS2U_FastTeamCopyMapResult(pk::GS2U_FastTeamCopyMapResult* result)
{
    if (!result)
        return;
    // Just negative results count as failures here; for the rest the queue state decides whether
    // the icon is added or removed.
    if (result->result < 0) {
        showEnterMap_Fail(result->result);
        return;
    }
    CIconRemindPage* icons = CIconRemindPage::instance();
    if (result->queued != 0)
        icons->addIcon(kTeamDungeonIcon, nullptr);
    else
        icons->delIconbyType(kTeamDungeonIcon);
}

void pk::OnGS2U_TeamCopyMapQuery(pk::GS2U_TeamCopyMapQuery* query)
{
    if (!query)
        return;
    const MapSettingData* dungeon = MapSettingCfg::instance()->getMapSettingCfgData(query->copyMapId);
    if (!dungeon)
        return;
    // The answer comes after this handler has returned, so the query is copied. A second query
    // overwrites the first, and a "yes" then acts on the newer one.
    s_lastTeamQuery = *query;
    CText* text = CText::Instance();
    MessageBoxUI::UIMessageBox(text->GetText(36), checkedFormat(text->GetText(511).c_str(), dungeon->name.c_str()), 3,
                               OnGS2U_TeamCopyMapQuery_OK, nullptr, nullptr);
}

// Runs when the box is answered. A hero close enough to the meeting point on the right map asks to
// enter; otherwise it is sent on its way there and no entry request is made.
void OnGS2U_TeamCopyMapQuery_OK(enMSG result, void*, void*)
{
    CHero* h = game::hero();
    Map* map = GameScene::GetMap();
    if (result != MSG_YES || !h || !map)
        return;
    const pk::GS2U_TeamCopyMapQuery& q = s_lastTeamQuery;
    // Squared distances avoid a root, and 64 bits keep the products from overflowing. With the
    // hero at (100, 200) and the point at (130, 240), 900 + 1600 = 2500, which a distanceSq of
    // 2500 still accepts.
    const long long dx = static_cast<long long>(h->getPositionX()) - q.x;
    const long long dy = static_cast<long long>(h->getPositionY()) - q.y;
    if (map->getMapID() == q.mapId && dx * dx + dy * dy <= q.distanceSq) {
        pk::U2GS_EnterCopyMapRequest enter{};
        enter.npcActorId = 0;
        enter.copyMapId = q.copyMapId;
        enter.Send();
        return;
    }
    CRouting::instance().runNavigation(q.mapId, eng::Point(float(q.x), float(q.y)));
}

// The message's content is not looked at: whatever the cause, the same text is shown.
void pk::OnCollectFail(pk::CollectFail*)
{
    CText* text = CText::Instance();
    MessageBoxUI::UIMessageBox(text->GetText(36), text->GetText(162), 1);
}

void pk::OnStudyResult(pk::StudyResult*) {}

void pk::OnRebornAck(pk::RebornAck*) {}
