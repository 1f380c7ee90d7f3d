/*
 * Keeps the hero's own state and acts on it: the data sent on entering the world, skills and
 * cooldowns, potions and blood pools, the PK window, and whom the hero may attack.
 * onPlayerBaseInfo() comes first, since it sets the id, registers the hero and fills the values
 * the rest reads. After that update() drives the timers each frame, and some of them send requests
 * to the server, whose answers come back through handlers such as onGS2U_PK_KillOpenResult().
 * Skills live in m_skills, owned here, and are matched by id, by bound branch or by the group of
 * their table row.
 */
#include "game/actor/CHero.h"

#include "gameui/main/MultyExpUI.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "BaseModule/Navigation/NavigationTasks.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "MagicSystem/CMagicWeaponFollow.h"
#include "app/GameScene.h"
#include "app/Variant.h"
#include "common/sprite/ASprite.h"
#include "common/tables/CText.h"
#include "common/tables/FactionCfg.h"
#include "common/tables/PlayerBaseCfg.h"
#include "common/tables/SkillCfg.h"
#include "common/tables/WingCfg.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPet.h"
#include "game/actor/MonsterCfg.h"
#include "game/item/CItemCD.h"
#include "game/item/CPlayerEquipment.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "game/sprite/AspriteManager.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/compound/CompoundSystem.h"
#include "gameui/compound/CompoundUI.h"
#include "gameui/copymap/ZXTCfg.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/fashion/FashionCfg.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/login/CBoundPhone.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/map/CWorldMiniMap.h"
#include "gameui/marriage/CLoveEffect.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/servicefight/HideFunction.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "gameui/team/TeamUI.h"
#include "gameui/worldboss/ActiveWorldBossJoinUI.h"
#include "gameui/worldboss/woldBossMonsterKill.h"
#include "protocol/pk_guild.h"
#include "protocol/pk_player_spa.h"
#include "protocol/pk_player_world.h"

namespace {

// This and the two helpers below give null while there is no scene, so callers have to test the
// result before use.
Map* currentMap() { return GameScene::GetScene() ? GameScene::GetMap() : nullptr; }

const MapSettingData* currentSetting()
{
    Map* map = currentMap();
    return map ? map->getMapSettingData() : nullptr;
}

ActorManager* registry() { return GameScene::GetScene() ? GameScene::GetActorManager() : nullptr; }

}  // namespace

CHero::CHero()
{
    setActorType(ACTORTYPE_HERO);
    setCleanFlag(false);
    setCanBeenClick(false);
}

// The hero owns its Skill records and holds one reference on the camp effect; both end here.
CHero::~CHero()
{
    for (Skill* skill : m_skills)
        delete skill;
    m_skills.clear();
    if (m_heroCampEffect)
        m_heroCampEffect->release();
}

// The hero comes back autoreleased and not yet initialised. A caller that keeps it needs a
// reference of its own, or has to let the registry take one through SetHero(); init() runs in
// onPlayerBaseInfo().
CHero* CHero::node()
{
    auto* hero = new CHero();
    hero->setActorType(ACTORTYPE_HERO);
    hero->autorelease();
    return hero;
}

bool CHero::init()
{
    if (!Charactor::init())
        return false;
    setPosition(eng::Point(-1000.f, -1000.f));
    setVisible(false);
    return true;
}

// The argument is ignored: whatever value is passed, the hero is shown.
void CHero::setVisible(bool) { CPlayer::setVisible(true); }

void CHero::setperlife(float fraction)
{
    Charactor::setperlife(fraction);
    CGameMainUI::instance()->updateHeroHPUI(fraction);
}

// Life is capped at the current maximum, so the maximum has to be up to date first. There is no
// lower bound here.
void CHero::setLife(int life) { Charactor::setLife(life > getLifeMax() ? getLifeMax() : life); }

void CHero::setLifeMax(int lifeMax)
{
    Charactor::setLifeMax(lifeMax);
    // The new maximum is already stored, so setLife() cuts against it: with life 800 and a new
    // maximum of 500, life becomes 500.
    if (getLife() > lifeMax)
        setLife(lifeMax);
}

// Null when the routing module is missing or is of another kind.
HeroRoutingModule* CHero::GetHeroRoutingModule() { return dynamic_cast<HeroRoutingModule*>(GetRoutingModule()); }

// ---- entering the world -----------------------------------------------------------------

void CHero::onPlayerBaseInfo(const pk::PlayerBaseInfo* info)
{
    // Initialisation comes before the null test, so a missing packet still leaves an initialised
    // hero, though an unregistered one.
    init();
    if (!info)
        return;
    // The id has to be set before AddActor(), which files the hero under it.
    setActorID(info->playerId);
    if (ActorManager* actors = registry()) {
        actors->AddActor(this);
        actors->SetHero(this);
    }
    setLevel(info->level);
    setCamp(info->camp);
    setFaction(info->faction);
    setSex(info->sex);
    setmaxEnabledBagCells(info->bagCells);
    setmaxEnabledStorageBagCells(info->storageCells);
    // Only whether a password is set is kept, never the password itself.
    setStorageBagPassWordSet(!info->storagePassword.empty());
    setgoldPassWord(info->goldPassword.empty() ? "" : "*");
    setmoney(info->money);
    setmoneyBinded(info->boundMoney);
    setgold(info->gold);
    setgoldBinded(info->boundGold);
    setticket(info->tickets);
    setguildContribute(info->guildContribution);
    setGuildID(info->guildId);
    setguildName(info->guildName);
    setguildRank(info->guildRank);
    sethonor(info->honour);
    setcredit(info->credit);
    setbloodpool(info->bloodPool);
    setPetBloodPool(info->petBloodPool);
    setMinEquipLevel(info->minEquipLevel);
    setpkFlags(info->pkFlags);
    setshopPoint(info->shopPoints);
    setRechargeAmmount(info->recharge);
    // The maximum goes in before the life. The other way round, setLife() would cut the new life
    // to the old maximum: 500 life against an old maximum of 100 would end as 100.
    setLifeMax(info->maxLife);
    setLife(info->life);
    // The test avoids a division by zero when the packet brings no maximum life.
    setperlife(info->maxLife > 0 ? float(info->life) / float(info->maxLife) : 0.f);
    setPhysicAttack(0);
    setMagicAttack(0);
    setPhysicDefense(0);
    setMagicDefense(0);
    setHit(0);
    setCrit(0);
    setBlock(0);
    setTough(0);
    setDodge(0);
    setPierce(0);
    setexp(info->exp);
    setVIPLevel(info->vipLevel);
    setPK_Kill_RemainTime(info->pkTime);
    setPK_Kill_Value(info->pkValue);
    setNextRenameTime(info->nextRenameTime);
    setRenameCount(info->renameCount);
    setLoveValue(info->loveValue);
    setWingLevel(info->wingLevel);
    setWingExp(info->wingExp);
    setLevelGiftStage(info->levelGiftStage);
    // The value is narrowed to a signed byte, so 255 is passed on as -1.
    setMasterTitle(static_cast<signed char>(info->masterTitle));
    TeamUI::Instance()->switchAffirmInvite((Variant::instance().getPlayerVariant(8) & 2) != 0);
    setpartnerFashionFlag(0);
    setIsShowWeddingDress(false);
    // The base info can arrive again for the same hero, so the reference on the earlier sprite is
    // given up before a new one is loaded.
    if (m_heroCampEffect)
        m_heroCampEffect->release();
    m_heroCampEffect = AspriteManager::instance().LoadSprite(SpriteInfo{5, getCamp() + 1, 0, 1}, true, false);
    // The title stays empty outside a service fight. Within one, master title 2 has a text of its
    // own, and title 1 picks a text by camp: camp 2 takes text 1932.
    std::string title;
    if (HideFunction::isServiceFight()) {
        if (getMasterTitle() == 2)
            title = CText::Instance()->GetText(1929);
        else if (getMasterTitle() == 1)
            title = CText::Instance()->GetText(1930 + getCamp());
    }
    SetName(info->name);
    setNameEx(title);
    GetStateMachine()->setStateForce(eCharactorState_Idle, getDir());
    CGameMainUI* hud = CGameMainUI::instance();
    hud->OnHerofirstLoadData();
    hud->findActivatedMenu();
    hud->setPKKill(false, info->pkValue);
    if (NavigationModule* navigation = GameScene::GetHeroNavigation())
        navigation->Initialize(getActorID());
    setNameColor(info->pkFlags != 0 ? 1 : 10);
    updateTheTitleOfMaster();
    CompoundUI* compound = CompoundUI::Instance();
    compound->initCompoundUI();
    CompoundSystem::Instance()->setExp(static_cast<int>(Variant::instance().getPlayerVariant(12)));
    // A stored level of 0 counts as level 1.
    const int compoundLevel = static_cast<int>(Variant::instance().getPlayerVariant(13));
    CompoundSystem::Instance()->setLevel(compoundLevel == 0 ? 1 : compoundLevel);
    compound->updateCompoundLevelAndExpInfo();
    pk::U2GS_GetMyGuildInfo guild{};
    guild.Send();
    CGameMainUI::instance()->upateLevelGiftBtnAnimation();
    refreshMagicWeaponFollow();
    // Without a scene the server time counts as 0, so a positive variant 41 then switches the
    // title on. Otherwise the title lasts while the variant lies later than the server's clock.
    const double serverNow = GameScene::GetScene() ? GameScene::GetScene()->getServerTimeStamp() : 0.0;
    setOneYearTitle(Variant::instance().getPlayerVariant(41) > static_cast<long long>(serverNow) ? 1 : 0);
    updateOneYearTitle();
}

// Picks one of three looks: the wedding dress (sprite 8) when asked for, else the fashion worn,
// else the equipped coat and weapon. While an item fashion is shown or the hero is in water it
// changes nothing, so the caller must clear the item fashion flag before it asks for the own look.
void CHero::setIsShowWeddingDress(bool show)
{
    if (getItemFashionFlag() || isInWater())
        return;
    const FashionData* fashion = show ? nullptr : FashionCfg::instance()->getFashionData(getFashionID());
    if (show || fashion) {
        addAnimationSprite(0, 1, getSex(), show ? 8 : fashion->mo_id, false, false);
        addAnimationSprite(0, 7, -1, -1, false, false);
        addAnimationSprite(0, 12, -1, -1, false, true);
    } else {
        // An empty slot, or an item without a table row, falls back to sprite 1.
        const CEquipmentCfg* cfg = CEquipmentCfg::GetInstance();
        const SEquipmentItem* coat = cfg->GetById(CPlayerEquipment::instance()->getEquipedDataID(6));
        const SEquipmentItem* weapon = cfg->GetById(CPlayerEquipment::instance()->getEquipedDataID(1));
        addAnimationSprite(getCamp(), 4, getSex(), coat ? coat->UseSpriteID : 1, true, false);
        addAnimationSprite(getCamp(), 12, getSex(), weapon ? weapon->UseSpriteID : 1, true, false);
        addAnimationSprite(getCamp(), 7, getSex(), 1, false, false);
    }
    setWingLayer(false);
}

void CHero::onStateEnter(int state, int param)
{
    // An attack drops the walking target. update() also skips the target check during an attack,
    // so the hero does not set off in the middle of a blow.
    if (state == eCharactorState_Attack) {
        if (RoutingModule* routing = GetRoutingModule())
            routing->CleanTargetPosition();
    } else if (state == eCharactorState_Death) {
        // The death combat id is the combat id the state carries.
        if (isCanOpenDeahUI())
            CGameMainUI::instance()->crate_deathUI(m_killerName.c_str());
    }
    CPlayer::onStateEnter(state, param);
}

// Says whether dying opens the death panel at once. An unknown map allows it; the ZXT copy maps,
// maps 109, 120 and 121 and maps of type 5 do not.
bool CHero::isCanOpenDeahUI() const
{
    const MapSettingData* setting = currentSetting();
    if (!setting)
        return true;
    if (ZXTCfg::instance()->isZXTCopyMap(setting->id))
        return false;
    if (setting->id == 109 || setting->id == 120 || setting->id == 121 || setting->type == 5)
        return false;
    return true;
}

// Stores the name that the death panel shows, so it has to be called before the hero enters the
// death state. A pet's kill goes to its master's name. A null killer, or a pet whose master is not
// registered, leaves the name empty.
void CHero::setKiller(Actor* killer)
{
    std::string name;
    if (killer) {
        switch (killer->getActorType()) {
        case ACTORTYPE_PLAYER:
        case ACTORTYPE_MONSTER: name = killer->GetName(); break;
        case ACTORTYPE_PET: {
            auto* pet = dynamic_cast<CPet*>(killer);
            ActorManager* actors = registry();
            Actor* master = pet && actors ? actors->FindActor(pet->getMasterID()) : nullptr;
            if (master)
                name = master->GetName();
            break;
        }
        default: name = CText::Instance()->GetText(748); break;
        }
    }
    // At most 127 bytes of the name are kept.
    if (name.size() > 127)
        name.resize(127);
    m_killerName = name;
}

void CHero::SetHangUp(bool hangUp)
{
    // The HUD is touched only on a real change, so repeated calls with the same value do not start
    // or stop its display again.
    if (hangUp != m_hangUp) {
        if (hangUp)
            CGameMainUI::instance()->showHangUping();
        else
            CGameMainUI::instance()->hideHangUping();
    }
    m_hangUp = hangUp;
}

// Bound money may be topped up with free money. The sum is taken in 64 bits because two int
// amounts can overflow: 2,000,000,000 of each would not fit.
bool CHero::canUseBindedMoney(int amount) const
{
    return m_moneyBinded >= amount || static_cast<long long>(m_moneyBinded) + m_money >= amount;
}

// ---- fight power and combat ids -----------------------------------------------------------

int CHero::calculatePlayerFight()
{
    // A level and camp without a table row contributes 0 and the skills still count.
    const PlayerBaseData* base = PlayerBaseCfg::instance()->getPlayerBaseData(getLevel(), getCamp());
    int total = base ? base->base_point : 0;
    for (const Skill* skill : m_skills)
        total += calculateSkillFight(skill);
    return total;
}

// Adds the equipment, the pet that is out and the ridden mount to the hero's own points. A missing
// pet or mount adds nothing.
int CHero::getFightPoint()
{
    int total = calculatePlayerFight() + CPlayerEquipment::instance()->calculateHeroEquipFight();
    CHeroPet* pets = CHeroPet::instance();
    if (const PlayerPetData* pet = pets->FindPlayerPetData(pets->getOutFightPetId()))
        total += pet->fightingPower;
    if (const PlayerMountData* mount = CHeroMount::instance()->getEquipMountData())
        total += mount->fightPoint;
    return total;
}

void CHero::showChangeFight()
{
    static long long lastCheck = 0;
    // Zero stands for "not measured yet": the first value is only remembered, so entering the
    // world does not announce the whole fight power as a gain.
    if (m_lastFightPoint == 0) {
        m_lastFightPoint = getFightPoint();
        return;
    }
    // The sum walks skills and equipment, so it is worked out at most once a second although this
    // is called every frame.
    const long long now = eng::Time::currentMillis();
    if (now - lastCheck < 1000)
        return;
    lastCheck = now;
    const int fight = getFightPoint();
    // While announcements are switched off the old value stays, so the changes add up: from 1000
    // to 1200 and then 1500, the next announcement says 500.
    if (fight != m_lastFightPoint && m_showFightChange) {
        CGameMainUI::instance()->showPlayerFighting(fight - m_lastFightPoint);
        m_lastFightPoint = fight;
    }
}

void CHero::setCombatIDBegin(int base) { m_combatCounter = m_combatBase = base; }

// Hands out ids from a ring of 100 that starts at the base. With base 500 the first id is 501, the
// ids run up to 599, then comes 500 and the round begins again. An id is therefore unique only
// within its last 100 uses.
int CHero::getNewCombatID()
{
    ++m_combatCounter;
    if (m_combatCounter >= m_combatBase + 100)
        m_combatCounter = m_combatBase;
    return m_combatCounter;
}

void CHero::refreshMagicWeaponFollow()
{
    // The follower is created once and kept; later calls only refresh its level and fashion.
    if (!getMagicFollow()) {
        m_magicFollow = CMagicWeaponFollow::create(this);
        if (Map* map = currentMap())
            map->addActorToMap(m_magicFollow);
        // The hero's own reference keeps the follower alive when a map lets go of it, which lets
        // reloadMagicWeaponFollow() put it on the next map.
        m_magicFollow->retain();
    }
    // The artifact level the details brought, also when they came before this hero.
    m_magicFollow->reset_magic_weapon_level(CMagicSystemUI::instance()->getMagicWeaponLevel());
    m_magicFollow->set_fashion(Variant::instance().getPlayerVariant(48));
}

// Puts the followers back after they have lost their map. One that still has a parent is left
// alone, so calling this twice does not add it twice.
void CHero::reloadMagicWeaponFollow()
{
    Map* map = currentMap();
    if (!map)
        return;
    for (Actor* follower : {static_cast<Actor*>(m_magicFollow), static_cast<Actor*>(m_loveEffect)})
        if (follower && !follower->getParent())
            map->addActorToMap(follower);
}

void CHero::onSpaInfo(const pk::GS2U_hotspringRemainTime* r)
{
    if (!r)
        return;
    m_SpaAddExpTime = float(r->interval);
    m_SpaRemainTime = r->timeLeft;
    m_flyKissCDTime = float(r->kissCooldown);
    m_flyKissRemainTime = float(r->kissCooldownLeft);
    m_SpoofCDTime = float(r->spoofCooldown);
    m_SpoofRemainTime = float(r->spoofCooldownLeft);
    m_TeaseCDTime = float(r->teaseCooldown);
    m_TeaseRemainTime = float(r->teaseCooldownLeft);
}

void CHero::UpdateSpa(float dt)
{
    static bool started = false;
    static float countdown = 0.f;
    const MapSettingData* setting = currentSetting();
    // The countdown runs on map 146 alone and only while spa time is left. With an interval of 60
    // and 600 seconds left, a request goes out after 60 seconds and 540 remain.
    if (setting && setting->id == 146 && m_SpaRemainTime > 0) {
        if (!started) {
            countdown = m_SpaAddExpTime;
            started = true;
        }
        countdown -= dt;
        if (countdown <= 0.f) {
            countdown = m_SpaAddExpTime;
            m_SpaRemainTime -= static_cast<int>(m_SpaAddExpTime);
            pk::U2GS_getHotspringExp request{};
            request.Send();
        }
    }
    // The three cooldowns run on every map. One may dip just below zero for a frame before it is
    // set to 0, so test for greater than 0, not for equality.
    for (float* remaining : {&m_flyKissRemainTime, &m_SpoofRemainTime, &m_TeaseRemainTime})
        *remaining = *remaining > 0.f ? *remaining - dt : 0.f;
}

// ---- frame ---------------------------------------------------------------------------------

void CHero::update(float dt)
{
    CPlayer::update(dt);
    if (ItemPage* storage = ItemBag::instance()->getStoragePage())
        storage->updateUnlockingTime(dt);
    CBazzar::instance()->updateUnlockingTime(dt);
    CBoundPhone::instance()->updateGetCodeTime(dt);
    // Both cooldowns stop once they are no longer positive and may rest slightly below zero.
    for (Skill* skill : m_skills) {
        if (skill->cdRemaining > 0.f)
            skill->cdRemaining -= dt;
        if (skill->clientCdRemaining > 0.f)
            skill->clientCdRemaining -= dt;
    }
    if (GetStateMachine()->getCurrentState() != eCharactorState_Attack)
        if (RoutingModule* routing = GetRoutingModule())
            routing->CheckTargetPosition();
    if (CWorldMiniMap* panel = CWorldMiniMap::instance(); panel->isShow())
        panel->updateHeroScenePos();
    // Map 130 has no automatic healing. autoHeal() also runs the potion and pool timers down, so
    // they stand still there. A hero without a map still gets the call.
    Map* map = currentMap();
    if (!map || map->getMapID() != 130)
        autoHeal(dt);
    checkPKKillTime();
    woldBossMonsterKill::instance().update(dt);
    ActiveWorldBossJoinUI::instance().update(dt);
    MultyExpUI::instance().update(dt);
    showChangeFight();
    // A value of 0 means no countdown. The panel opens in the one frame in which the time crosses
    // zero, as the outer test fails from then on.
    if (m_ForceReliveTime > 0.f) {
        m_ForceReliveTime -= dt;
        if (m_ForceReliveTime <= 0.f)
            CGameMainUI::instance()->crate_deathUI(m_killerName.c_str());
    }
    // Keeps ranged hang-up near its starting point. If the hero strays more than 500 on either
    // axis during a type 7 task, the task is cancelled and a new hunt begins from the start: from
    // x = 1000, standing at 1501 triggers it and 1500 does not.
    if (map && map->isRangeHangUp() && m_hangUp) {
        if (NavigationModule* navigation = GameScene::GetHeroNavigation()) {
            if (NavigationTask* task = navigation->GetCurTask(); task && task->GetNavigationTaskType() == 7) {
                const eng::Point at = getPosition();
                if (std::fabs(at.x - m_HangUpStartPos.x) > 500.f || std::fabs(at.y - m_HangUpStartPos.y) > 500.f) {
                    navigation->CancelNavigation();
                    addMonsterHunt(navigation, CHangUpUI::instance()->getHangUpDefaultSkill(), m_HangUpStartPos);
                }
            }
        }
    }
    UpdateSpa(dt);
}

// ---- skills --------------------------------------------------------------------------------

namespace {

const SkillInfo* rowOf(int id) { return SkillCfg::instance()->getSkillCfgData(id); }

}  // namespace

// Keeps one record per skill group. A higher level overwrites the group's record in place, so
// pointers to it stay valid, while an equal or lower level is ignored: holding level 3, a level 2
// of the group changes nothing. An id without a table row is dropped.
void CHero::addHeroSkill(int id, int cd, int branch1, int branch2, int branch3, int bound)
{
    const SkillInfo* row = rowOf(id);
    if (!row)
        return;
    auto fill = [&](Skill& skill) {
        skill.skillID = id;
        skill.cdRemaining = float(cd);
        skill.level = row->ExtendLevel;
        skill.branch1 = branch1;
        skill.branch2 = branch2;
        skill.branch3 = branch3;
        skill.boundBranch = bound;
    };
    for (Skill* skill : m_skills) {
        const SkillInfo* own = rowOf(skill->skillID);
        if (!own || own->SkillGroup != row->SkillGroup)
            continue;
        if (row->ExtendLevel > own->ExtendLevel)
            fill(*skill);
        return;
    }
    auto* skill = new Skill();
    fill(*skill);
    m_skills.push_back(skill);
}

// Accepts either the skill's own id or the branch bound to it, since callers may know the skill by
// either. The pointer belongs to m_skills and dies with removeLowerSkill().
Skill* CHero::getHeroSkill(int id)
{
    for (Skill* skill : m_skills)
        if (skill->skillID == id || skill->boundBranch == id)
            return skill;
    return nullptr;
}

Skill* CHero::getHeroSkillByGroupID(int group)
{
    for (Skill* skill : m_skills)
        if (const SkillInfo* row = rowOf(skill->skillID); row && row->SkillGroup == group)
            return skill;
    return nullptr;
}

// Also true when only the bound branch belongs to the group. getHeroSkillByGroupID() does not look
// at branches, so it can return null for a group that counts as learned here.
bool CHero::isLearnedSkill(int group)
{
    for (Skill* skill : m_skills) {
        const SkillInfo* row = rowOf(skill->skillID);
        if (!row)
            continue;
        if (row->SkillGroup == group)
            return true;
        if (const SkillInfo* bound = skill->boundBranch ? rowOf(skill->boundBranch) : nullptr;
            bound && bound->SkillGroup == group)
            return true;
    }
    return false;
}

// Returns the id of the held skill with the highest level in the group, not the level itself, or 0
// when there is none. On equal levels the earlier record wins.
int CHero::getCurSkillMaxLvl(int group)
{
    int best = 0, bestLevel = 0;
    for (Skill* skill : m_skills) {
        if (const SkillInfo* row = rowOf(skill->skillID);
            row && row->SkillGroup == group && skill->level > 0 && skill->level > bestLevel) {
            best = skill->skillID;
            bestLevel = skill->level;
        }
    }
    return best;
}

namespace {

// One field of the first record whose row's SkillID is the id, else 0.
int fieldOfFirst(const std::vector<Skill*>& skills, int id, int Skill::*field)
{
    // Matches the SkillID of the table row, not the record's own id, so a record without a row is
    // passed over.
    for (const Skill* skill : skills)
        if (const SkillInfo* row = rowOf(skill->skillID); row && row->SkillID == id)
            return skill->*field;
    return 0;
}

}  // namespace

int CHero::getSkillBranch1(int id) { return fieldOfFirst(m_skills, id, &Skill::branch1); }

int CHero::getSkillBranch2(int id) { return fieldOfFirst(m_skills, id, &Skill::branch2); }

int CHero::getSkillBranch3(int id) { return fieldOfFirst(m_skills, id, &Skill::branch3); }

int CHero::getCurBindedBranch(int id) { return fieldOfFirst(m_skills, id, &Skill::boundBranch); }

// Stores the branch in slot 1, 2 or 3 of every record with that id; another slot number changes
// nothing.
void CHero::activeSkillBranch(int which, int id, int branchId)
{
    for (Skill* skill : m_skills) {
        if (const SkillInfo* row = rowOf(skill->skillID); row && row->SkillID == id) {
            if (which == 1)
                skill->branch1 = branchId;
            else if (which == 2)
                skill->branch2 = branchId;
            else if (which == 3)
                skill->branch3 = branchId;
        }
    }
}

void CHero::addSkillBranch(int id, int branchId)
{
    // This sets the branch in use. From here on getHeroSkill() finds the skill by the branch id
    // too, and SetSkillCDBegin() reads the branch's row instead of the skill's.
    for (Skill* skill : m_skills)
        if (const SkillInfo* row = rowOf(skill->skillID); row && row->SkillID == id)
            skill->boundBranch = branchId;
}

void CHero::removeLowerSkill(int id)
{
    for (auto it = m_skills.begin(); it != m_skills.end(); ++it) {
        if (const SkillInfo* row = rowOf((*it)->skillID); row && row->SkillID == id) {
            // The record is freed before its slot is erased, and the loop ends at once because
            // erase() invalidates the iterator.
            delete *it;
            m_skills.erase(it);
            return;
        }
    }
}

// Starts the cooldown given in milliseconds and then, if the skill takes part in the shared
// cooldown, raises the other participants to it. The row of the bound branch decides when there is
// one.
void CHero::SetSkillCDBegin(int id, int cdMs)
{
    Skill* skill = getHeroSkill(id);
    if (!skill)
        return;
    const int effective = skill->boundBranch != 0 ? skill->boundBranch : id;
    const SkillInfo* row = rowOf(effective);
    if (!row)
        return;
    skill->cdRemaining = float(cdMs) / 1000.f;
    skill->publicCD = false;
    if (row->Skill_GlobeCoolDown == 0)
        return;
    const float publicCD = float(m_attackSpeed) / 1000.f;
    // Only shorter cooldowns are raised. With an attack speed of 1000, a skill with 0.3 seconds
    // left goes to 1 second and one with 5 seconds keeps them. The skill just used is in the list
    // too, so its own cooldown is also at least the shared one.
    for (Skill* other : m_skills) {
        const SkillInfo* otherRow = rowOf(effectiveId(other));
        if (otherRow && otherRow->Skill_GlobeCoolDown != 0 && other->cdRemaining < publicCD) {
            other->cdRemaining = publicCD;
            other->publicCD = true;
        }
    }
}

// Starts the client's own cooldown from the table, in a timer apart from cdRemaining, which
// SetSkillCDBegin() sets. IsSkillCDing() and lookforCD() do not read this timer.
void CHero::setSkillClientCDBegin(int id)
{
    const SkillInfo* row = rowOf(id);
    if (!row || !isLearnedSkill(row->SkillGroup))
        return;
    Skill* skill = getHeroSkill(id);
    if (!skill)
        return;
    skill->clientCdRemaining = float(row->SkillCoolDown) / 1000.f;
    skill->publicCD = false;
    if (row->Skill_GlobeCoolDown == 0)
        return;
    const float publicCD = float(m_attackSpeed) / 1000.f;
    for (Skill* other : m_skills) {
        const SkillInfo* otherRow = rowOf(other->skillID);
        // Both timers must be below the shared cooldown. A skill whose cdRemaining is 5 seconds is
        // already blocked for longer, so it keeps its client timer and is not marked as waiting on
        // the shared cooldown.
        if (otherRow && otherRow->Skill_GlobeCoolDown != 0 && other->clientCdRemaining < publicCD &&
            other->cdRemaining < publicCD) {
            other->clientCdRemaining = publicCD;
            other->publicCD = true;
        }
    }
}

// False also covers an unknown or unlearned skill, so false alone does not mean that the skill can
// be used.
bool CHero::IsSkillCDing(int id)
{
    const SkillInfo* row = rowOf(id);
    if (!row || !isLearnedSkill(row->SkillGroup))
        return false;
    Skill* skill = getHeroSkill(id);
    return skill && skill->cdRemaining > 0.f;
}

float CHero::lookforCD(int id)
{
    // Compares the skill's own id only; a bound branch's id gives 0 here, unlike in
    // IsSkillCDing().
    for (Skill* skill : m_skills)
        if (skill->skillID == id)
            return skill->cdRemaining;
    return 0.f;
}

int CHero::getCommonAttack()
{
    // One starting skill per camp, used only to find the group. Camp 2 gives 281, whose group then
    // yields the strongest skill held. A camp outside 0 to 3 gives 0, meaning no common attack.
    static const int kBase[4] = {1, 141, 281, 421};
    const int camp = getCamp();
    const int base = camp >= 0 && camp < 4 ? kBase[camp] : 0;
    const SkillInfo* row = base ? rowOf(base) : nullptr;
    if (!row || !isLearnedSkill(row->SkillGroup))
        return 0;
    return getCurSkillMaxLvl(row->SkillGroup);
}

int CHero::calculateSkillFight(const Skill* skill)
{
    if (!skill)
        return 0;
    int total = 0;
    // The skill and its three branch slots count; an id without a row, such as an empty slot, adds
    // nothing. The bound branch is not added on its own.
    for (int id : {skill->skillID, skill->branch1, skill->branch2, skill->branch3})
        if (const SkillInfo* row = rowOf(id))
            total += row->Base_point;
    return total;
}

// ---- potions and blood pools -----------------------------------------------------------------

void CHero::BloodPoolAddLife()
{
    pk::U2GS_BloodPoolAddLife request{};
    request.actorId = getActorID();
    request.Send();
}

// Runs every frame and tries three remedies: the hero's blood pool, the pet's blood pool, then a
// potion. The timers are run down at the end, after the tests.
void CHero::autoHeal(float dt)
{
    CHangUpUI* panel = CHangUpUI::instance();
    const float threshold = panel->getPlayerHpPercentage();
    // The ten seconds keep the request from being sent every frame while life is still low. The
    // two-second pause holds potions back so that the pool can take effect first.
    if (m_bloodPoolTimer <= 0.f && !isDead() && getperlife() < threshold && m_bloodpool > 0) {
        BloodPoolAddLife();
        m_bloodPoolTimer = 10.f;
        m_bloodPoolDrugPause = 2.f;
    }
    if (m_petBloodPoolTimer <= 0.f && !isDead()) {
        if (const long long petId = CHeroPet::instance()->getOutFightPetId(); petId != 0) {
            if (ActorManager* actors = registry()) {
                // The pet is looked up by id each time, so a pet that is out but not registered
                // yet is skipped and the timer stays free for the next frame.
                if (auto* pet = dynamic_cast<CPet*>(actors->FindActor(petId));
                    pet && pet->getperlife() < panel->getPetHpPercentage() && m_petBloodPool != 0) {
                    pk::U2GS_PetBloodPoolAddLife request{};
                    request.Send();
                    m_petBloodPoolTimer = 10.f;
                }
            }
        }
    }
    if (m_drugInterval <= 0.f && m_bloodPoolDrugPause <= 0.f && !isDead() && getperlife() < threshold &&
        !isStateFlag(0x200) && panel->getAutoDrink())
        useDrug();
    for (float* timer :
         {&m_bloodPoolTimer, &m_noDrugTipTimer, &m_bloodPoolDrugPause, &m_drugInterval, &m_petBloodPoolTimer})
        if (*timer > 0.f)
            *timer -= dt;
}

void CHero::useDrug()
{
    // Potions are a fallback: as long as the blood pool holds anything, none is drunk.
    if (m_bloodpool > 0)
        return;
    const ClientItem* choice = nullptr;
    int choiceLevel = 0;
    const int order = CHangUpUI::instance()->getDrugSequence();
    for (const auto& [dbId, item] : ItemMgr::instance()->getClientItemListByDBID()) {
        const ItemData* data = item ? item->getItemData() : nullptr;
        if (!data || data->itemType != 2 || data->detailedType != 0 || item->getServerItem().location != 0 ||
            data->level > getLevel())
            continue;
        // Order 0 picks the lowest level, order 1 the highest, and other values keep the first one
        // found. From levels 10, 30 and 20 these give 10, 30 and 10. On a tie the earlier item
        // stays.
        if (!choice || (order == 0 && data->level < choiceLevel) || (order == 1 && data->level > choiceLevel)) {
            choice = item;
            choiceLevel = data->level;
        }
    }
    if (!choice) {
        // autoHeal() comes back here while life stays low, so the tip is limited to once in 30
        // seconds.
        if (m_noDrugTipTimer <= 0.f) {
            game::showTextTip(548);
            m_noDrugTipTimer = 30.f;
        }
        return;
    }
    const ItemData* data = choice->getItemData();
    const ItemCDData* cd = CItemCD::instance()->getItemCDData(data->cdTypeID);
    // The interval is not set on this path, so the potion is tried again on the next frame until
    // its cooldown ends.
    if (cd && cd->timeLeft > 0.f)
        return;
    if (ItemPage* bag = ItemBag::instance()->getBagPage())
        bag->useItem(choice, 1, false);
    m_drugInterval = float(data->cdTime);
}

// ---- PK rules --------------------------------------------------------------------------------

void CHero::addHatred(long long id)
{
    // Duplicates are kept out, so the list does not grow when the same attacker strikes
    // repeatedly.
    if (!isActorInHatred(id))
        m_hatred.push_back(id);
}

void CHero::removeHatred(long long id) { m_hatred.remove(id); }

bool CHero::isActorInHatred(long long id) const
{
    for (long long known : m_hatred)
        if (known == id)
            return true;
    return false;
}

bool CHero::IsNowBanPK() { return Variant::instance().getWorldVariantFlag(1, 0) != 0; }

void CHero::setPK_Kill_RemainTime(int seconds)
{
    m_pkKillRemain = seconds;
    // The end is stored as a clock time, so the countdown does not depend on the frame rate: at
    // second 1000, 60 seconds give 1060. Zero marks that no window is running, which is what
    // checkPKKillTime() tests first.
    m_pkKillEndTime = seconds < 1 ? 0 : static_cast<int>(eng::Time::currentSeconds()) + seconds;
}

void CHero::checkPKKillTime()
{
    if (m_pkKillEndTime == 0 || m_pkCloseRequested)
        return;
    const int now = static_cast<int>(eng::Time::currentSeconds());
    if (now < m_pkKillEndTime) {
        CGameMainUI::instance()->updatePKKillTime(m_pkKillEndTime - now);
        return;
    }
    // Set before the request goes out so that it is sent once and not every frame. The result
    // handler clears it.
    m_pkCloseRequested = true;
    pk::U2GS_PK_KillOpenRequest close{};
    close.unused = 0;
    close.Send();
}

void CHero::onGS2U_PK_KillOpenResult(const pk::GS2U_PK_KillOpenResult* r)
{
    // Cleared before the null test, so even an empty answer lets checkPKKillTime() ask again.
    m_pkCloseRequested = false;
    if (!r)
        return;
    // Result 1 opens the PK window and 2 closes it. The others leave m_pkKillOpen alone: -2
    // refreshes time and value, -3 refreshes the value, the name colour and the HUD, and unknown
    // results are ignored.
    switch (r->result) {
    case 1:
        m_pkKillOpen = true;
        setPK_Kill_RemainTime(r->timeLeft);
        m_pkKillValue = r->pkValue;
        game::showTextTip(526);
        CPlayer::drawPkKillOtherName(1);
        CGameMainUI::instance()->setPKKill(true, m_pkKillValue);
        break;
    case 2:
        m_pkKillOpen = false;
        setPK_Kill_RemainTime(0);
        m_pkKillValue = r->pkValue;
        game::showTextTip(527);
        CGameMainUI::instance()->updatePKKillTime(0);
        CPlayer::drawPkKillOtherName(3);
        CGameMainUI::instance()->setPKKill(false, m_pkKillValue);
        break;
    case -2:
        setPK_Kill_RemainTime(r->timeLeft);
        m_pkKillValue = r->pkValue;
        break;
    case -3:
        m_pkKillValue = r->pkValue;
        setNameColor(isStateFlag(0x8000) ? 1 : 10);
        CGameMainUI::instance()->setPKKill(isStateFlag(0x4000), m_pkKillValue);
        break;
    default: break;
    }
}

// The player rules both questions share: 1 yes, 0 no, -1 undecided.
int CHero::playerMiddleRules(CPlayer* target) const
{
    // The order decides. On a guild map everyone outside the hero's guild may be attacked, and
    // without a guild the hero may attack everybody, before the team is looked at. On other maps a
    // teammate or a protected player is refused, except that a map of type 4 first allows players
    // of another faction.
    const MapSettingData* setting = currentSetting();
    if (setting && setting->Guild != 0 && (getGuildID() == 0 || target->getGuildID() != getGuildID()))
        return 1;
    if (setting && setting->type == 4 && target->getFaction() != getFaction())
        return 1;
    if (CTeam_logicCfg::Instance()->isPlayerInTeam(target->getActorID()))
        return 0;
    if (target->InPkProcted())
        return 0;
    return -1;
}

// The map's and the duel's rules, then the shared ones: 1 yes, 0 no, -1 undecided.
int CHero::playerMapRules(CPlayer* target, const MapSettingData& setting) const
{
    // Maps of type 5 decide at once and never reach the shared rules: yes, unless it is a service
    // fight and the target is a teammate.
    if (setting.type == 5)
        return !HideFunction::isServiceFight() || !CTeam_logicCfg::Instance()->isPlayerInTeam(target->getActorID());
    // The duel partner comes before the shared rules, so a duel also works between teammates or
    // against a protected player.
    if (m_duelPartner != 0 && target->getActorID() == m_duelPartner)
        return 1;
    return playerMiddleRules(target);
}

// A pet: yes when it is in the hatred list, else as its master (never the pet itself).
bool CHero::canAttackPet(Actor* target)
{
    if (isActorInHatred(target->getActorID()))
        return true;
    auto* pet = dynamic_cast<CPet*>(target);
    ActorManager* actors = registry();
    Actor* master = pet && actors ? actors->FindActor(pet->getMasterID()) : nullptr;
    // The question passes to the master through canAttackTarget(), which comes back here for a
    // pet. A pet that named itself as its master would therefore recurse without end, and the
    // comparison stops that.
    return master && master != target && canAttackTarget(master);
}

// Decides whether an attack is allowed now. Neither side may be dead, and actor kinds other than
// player, monster and pet are refused.
bool CHero::canAttackTarget(Actor* target)
{
    if (!target || isDead() || target->isDead())
        return false;
    switch (target->getActorType()) {
    case ACTORTYPE_PLAYER: {
        auto* player = dynamic_cast<CPlayer*>(target);
        if (!player)
            return false;
        // Hatred comes before the map, team and protection rules, so the hero may strike back at a
        // listed player wherever they meet.
        if (isActorInHatred(player->getActorID()))
            return true;
        const MapSettingData* setting = currentSetting();
        if (!setting)
            return false;
        // Only -1 falls through to the checks below; 0 and 1 are final.
        if (const int rule = playerMapRules(player, *setting); rule >= 0)
            return rule == 1;
        if (CSystemSetUI::instance()->isSet(eFunction_GuildMemberAttack) && getGuildID() != 0 &&
            player->getGuildID() == getGuildID())
            return false;
        // During a PK ban the state flags alone decide; the map's kill and camp settings are no
        // longer asked.
        if (IsNowBanPK())
            return isStateFlag(0x4000) && player->isStateFlag(0x4000 | 0x8000);
        if (setting->pkFlag_Kill && (isStateFlag(0x4000) || player->isStateFlag(0x8000)))
            return true;
        // On a camp map only a nexus of -1 between the two factions allows the attack.
        return setting->pkFlag_Camp &&
               FactionCfg::instance()->getFactionNexus(getFaction(), player->getFaction()) == -1;
    }
    case ACTORTYPE_MONSTER: {
        const MonsterData* row = MonsterCfg::instance()->getMonsterCfgData(target->getDataID());
        // A monster without a table row may be attacked; with one, the factions must have a nexus
        // of -1.
        return !(row && FactionCfg::instance()->getFactionNexus(getFaction(), row->faction) != -1);
    }
    case ACTORTYPE_PET: return canAttackPet(target);
    default: return false;
    }
}

// Answers for the name colour, so it is looser than canAttackTarget(). For players and monsters it
// does not test for death, and for players it leaves out hatred, the guild member setting and the
// PK ban. Pets still go through the full rules.
bool CHero::canAttackTargetForNameColor(Charactor* target)
{
    if (!target)
        return false;
    switch (target->getActorType()) {
    case ACTORTYPE_MONSTER: {
        const MonsterData* row = MonsterCfg::instance()->getMonsterCfgData(target->getDataID());
        if (!row)
            return false;
        // A monster with Active 0 counts only once it is in the hatred list; others count without
        // a look at their faction.
        if (row->Active == 0)
            return isActorInHatred(target->getActorID());
        return true;
    }
    case ACTORTYPE_PET: return canAttackPet(target);
    case ACTORTYPE_PLAYER: {
        auto* player = dynamic_cast<CPlayer*>(target);
        const MapSettingData* setting = currentSetting();
        if (!player || !setting)
            return false;
        if (const int rule = playerMapRules(player, *setting); rule >= 0)
            return rule == 1;
        // Here the target's flag 0x4000 is enough as well, while canAttackTarget() asks for it on
        // the hero or for 0x8000 on the target.
        if (setting->pkFlag_Kill && (isStateFlag(0x4000) || player->isStateFlag(0x8000) || player->isStateFlag(0x4000)))
            return true;
        return setting->pkFlag_Camp &&
               FactionCfg::instance()->getFactionNexus(getFaction(), player->getFaction()) == -1;
    }
    default: return false;
    }
}
