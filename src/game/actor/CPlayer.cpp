/*
 * Builds a player from one look record and then keeps the sprite layers, mount, followers,
 * carriage and name label in step with it. The record handler stores the plain fields first,
 * because the look, label and carriage code reads them back from the members rather than from the
 * record. Which look is shown follows a fixed precedence: item fashion or water blocks the
 * ordinary layer changes, then come wedding dress, fashion and equipment. State changes arrive
 * through onStateEnter, which picks the animation by mount flag, while update watches the map tile
 * for water. Label text is composed as colour markup and passed to SetShowName, which also places
 * the VIP mark.
 */
#include "game/actor/CPlayer.h"

#include <cstdio>
#include <utility>

#include "BaseModule/Combat/CombatModule.h"
#include "MagicSystem/CMagicWeaponFollow.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "UI/UIText.h"
#include "app/GameScene.h"
#include "common/sprite/ASprite.h"
#include "common/tables/CText.h"
#include "common/tables/WingCfg.h"
#include "common/util/Log.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/BuffCfg.h"
#include "game/actor/CChangePlayerModel.h"
#include "game/actor/CHero.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "game/sfx/EquipSFXCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/AspriteManager.h"
#include "gameui/convoy/ConvoyActor.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/fashion/FashionCfg.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/marriage/CLoveEffect.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/MountCfg.h"
#include "gameui/servicefight/HideFunction.h"
#include "gameui/servicefight/ServiceFightAwardUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "protocol/pk_player_world.h"

namespace {

// The body variant of an equipment id (1 without a record).
int spriteOf(int equipId)
{
    const SEquipmentItem* record = CEquipmentCfg::GetInstance()->GetById(equipId);
    return record ? record->UseSpriteID : 1;
}

// Null while no scene exists, so callers test the result before using it.
ActorManager* registry() { return GameScene::GetScene() ? GameScene::GetActorManager() : nullptr; }

// Gives 0 when the scene, map or setting is absent, so comparisons with a particular map setting
// simply fail.
int currentMapSettingId()
{
    Map* map = GameScene::GetScene() ? GameScene::GetMap() : nullptr;
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    return setting ? setting->id : 0;
}

}  // namespace

// Returned by reference so that other code can advance the same counter; the static starts at 0 on
// the first call.
long long& CPlayer::convoyCounter()
{
    static long long counter = 0;
    return counter;
}

// The counter is raised before the first test, so from 0 the first candidate is 1; 0 has to stay
// free because setConvoyActorID reads it as no carriage. With the counter at 4 and id 5 held by an
// actor, the result is 6. Without a registry the next number is taken untested.
long long CPlayer::newConvoyActorID()
{
    long long& counter = convoyCounter();
    ActorManager* actors = registry();
    do
        ++counter;
    while (actors && actors->FindActor(counter));
    return counter;
}

CPlayer::CPlayer() { setSpeed(150); }

CPlayer::~CPlayer()
{
    if (m_campEffectSprite)
        m_campEffectSprite->release();
    Map* map = GameScene::GetScene() ? GameScene::GetMap() : nullptr;
    // Each follower was retained when it was made, so this player owes one release. It is taken
    // off the map first, and autorelease postpones the final drop until the pool is drained
    // instead of freeing it in the middle of this destructor.
    for (Actor* follower : {static_cast<Actor*>(m_magicFollow), static_cast<Actor*>(m_loveEffect)}) {
        if (!follower)
            continue;
        if (map && follower->getParent())
            map->delActorFromMap(follower);
        follower->autorelease();
    }
}

CPlayer* CPlayer::node()
{
    auto* player = new CPlayer();
    player->autorelease();
    player->setActorType(ACTORTYPE_PLAYER);
    player->init();
    return player;
}

bool CPlayer::canMove() const { return !isStateFlag(kCannotMoveFlags); }

// Other players are limited by the movement flags alone. The hero is also refused during an escort
// and when the main UI forbids the slide move; only that last refusal shows a tip, the earlier
// ones return silently.
bool CPlayer::canTeleport() const
{
    if (!canMove())
        return false;
    if (getActorType() != ACTORTYPE_HERO)
        return true;
    if (ConvoySystem::Instance()->getConvoyFlag())
        return false;
    if (CGameMainUI::instance()->isCanSlideMove())
        return true;
    game::showTextTip(909);
    return false;
}

// ---- look record -------------------------------------------------------------------------

void CPlayer::onLookInfoPlayer(const pk::LookInfoPlayer* info)
{
    if (!info)
        return;
    setActorID(info->playerId);
    // The packed word holds sex in bit 1, camp in bits 2-3, mount in bits 9-13, escort quality in
    // bits 14-16, the pk flag in bit 17 and the lowest equipment level in bits 18-22. For example,
    // 1546 (1024 + 512 + 8 + 2) gives sex 1, camp 2 and mount 3, with the rest 0.
    const unsigned bits = static_cast<unsigned>(info->bits);
    const int sex = (bits >> 1) & 1, camp = (bits >> 2) & 3, mount = (bits >> 9) & 0x1F;
    const int quality = (bits >> 14) & 7, pk = (bits >> 17) & 1, minEquip = (bits >> 18) & 0x1F;
    setpkFlags(pk);
    setFaction(info->faction);
    setSex(sex);
    setEquipWeaponID(info->weaponId);
    setEquipCoatID(info->coatId);
    setCamp(camp);
    setLevel(info->level);
    setSpeed(info->speed);
    // The record carries a whole percentage and the setter takes a fraction: 45 becomes 0.45.
    setperlife(float(info->hpPercent) / 100.f);
    setStateFlag(static_cast<unsigned>(info->stateFlags));
    setMinEquipLevel(minEquip);
    setGuildID(info->guildId);
    setguildName(info->guildName);
    setguildRank(info->guildRank);
    setVIPLevel(info->vipLevel);
    setSpouseID(info->spouseId);
    setSpouseName(info->spouseName);
    setWingLevel(info->wingLevel);
    setMasterTitle(info->masterTitle);
    setItemFashionFlag(info->itemFashionId > 0);
    setItemFashionID(info->itemFashionId);
    setmarriageType(info->marriageType);
    const long long serverNow =
        static_cast<long long>(GameScene::GetScene() ? GameScene::GetScene()->getServerTimeStamp() : 0.0);
    // The flag holds only while the end time lies after the server's clock; without a scene that
    // clock counts as 0, so any positive end time sets it.
    setOneYearTitle(info->titleEnd > serverNow ? 1 : 0);
    if (mount > 0) {
        // The mount id goes in before the flag, because setInMount enters the current state again
        // and onStateEnter looks up the mount row by that id.
        ChangeMount(mount);
        setInMount(true);
    }
    setFashionID(info->fashionId);
    setpartnerFashionFlag(info->partnerFashion);
    // Has to follow the setters for sex, camp, level, coat, weapon, wing, fashion and item
    // fashion, since the layers are chosen from those members.
    setIsShowWeddingDress(info->partnerFashion != 0);
    loadCampEffect();
    std::string title;
    // The title stays empty in a service fight. Otherwise master title 2 uses text 1929 and master
    // title 1 a text per camp, so camp 2 gives 1932.
    if (!HideFunction::isServiceFight()) {
        if (info->masterTitle == 2)
            title = CText::Instance()->GetText(1929);
        else if (info->masterTitle == 1)
            title = CText::Instance()->GetText(1930 + camp);
    }
    setNameEx(title);
    SetName(info->name);
    if (ActorManager* actors = registry())
        actors->AddActor(this);
    // Colour 1 marks a player the hero may attack or one with the pk bit set, colour 3 the others.
    // This call composes the label, so name, title, guild, faction and spouse must already be
    // stored.
    if (CHero* hero = game::hero())
        setNameColor(hero->canAttackTargetForNameColor(this) || pk ? 1 : 3);
    updateTheTitleOfMaster();
    // Every buff of the record gets the same start time, read from the local clock at this moment
    // and not from the server time used above.
    const int now = static_cast<int>(eng::Time::currentSeconds());
    for (const pk::ObjectBuff& b : info->buffs) {
        CharactorBuff buff;
        buff.startTime = now;
        buff.buffID = b.buffId;
        buff.duration = b.seconds;
        buff.value = b.value;
        AddBuff(buff);
    }
    // Comes after the loop so that the effects of the buffs just added are covered too. Map
    // setting 146 is also the one where onSpouseInSameMap keeps the love effect off.
    if (currentMapSettingId() == 146)
        DelAllBuffEffect();
    SetNewPos(eng::Point(info->x, info->y));
    // Position and quality are set before the carriage is made, because setConvoyActorID hands
    // both to CreateConvoy.
    setConvoyQuality(quality);
    if (info->escort > 0)
        setConvoyActorID(newConvoyActorID());
    // A target of (0, 0) means the player is standing still; one positive coordinate is enough to
    // start a route.
    if (info->targetX > 0 || info->targetY > 0) {
        GetGameCMDSystem()->PushGameCMD(new RoutingCMD(getActorID()));
        GetRoutingModule()->AddTargetPath(eng::Point(info->targetX, info->targetY));
    }
    Log::GetInstance()->debug_out("onLookInfoPlayer [%lld %s] pos[%d %d]", getActorID(), GetName().c_str(),
                                  int(getPositionX()), int(getPositionY()));
    update_magic_weapon(info->magicWeapon);
    if (ActorManager* actors = registry()) {
        // The cast gives null both for a spouse who is not registered and for an actor that is no
        // player. Both partners are told here, so the effect starts whichever of the two appears
        // second.
        if (auto* spouse = dynamic_cast<CPlayer*>(actors->FindActor(getSpouseID())); spouse && spouse != this) {
            spouse->onSpouseInSameMap(true, spouse->getmarriageType());
            onSpouseInSameMap(true, getmarriageType());
        }
    }
    // Must follow update_magic_weapon, which creates the follower on first need.
    if (m_magicFollow)
        m_magicFollow->set_fashion(info->followerFashion);
    if (info->itemFashionId > 0)
        CChangePlayerModel::instance()->Change(this, info->itemFashionId);
    m_animation.setOpacityFactor(0.f);
    // Idle is forced first and death afterwards, so a player whose name is on the service fight's
    // death list ends up in the death state. The match is by name, not by actor id.
    GetStateMachine()->setStateForce(eCharactorState_Idle, getDir());
    for (const std::string& dead : ServiceFightAwardUI::instance()->getDeathPlayers())
        if (dead == GetName())
            GetStateMachine()->setStateForce(eCharactorState_Death, getDir());
}

void CPlayer::loadCampEffect()
{
    // The player owns the reference it gets here and gives it back on the next load or in the
    // destructor. The sprite number is the camp plus one, so camp 2 loads 3; the camp must
    // therefore be set beforehand.
    ASprite* effect = AspriteManager::instance().LoadSprite(SpriteInfo{5, getCamp() + 1, 0, 1}, false, false);
    if (m_campEffectSprite)
        m_campEffectSprite->release();
    m_campEffectSprite = effect;
}

// ---- looks -------------------------------------------------------------------------------

void CPlayer::setWingLayer(bool forceLoad)
{
    // Below level 40 the wing layer is left untouched, unlike ChangeWing, which puts model 0
    // there.
    if (getLevel() < 40)
        return;
    const WingData* wing = WingCfg::instance()->getWingCfgData(m_wingLevel);
    addAnimationSprite(wing ? wing->model_id : 0, 14, getSex(), 0, forceLoad, false);
}

void CPlayer::setIsShowWeddingDress(bool show)
{
    // While an item fashion is worn or the player swims, that look owns the layers and this call
    // does nothing. update calls it again once the water is left.
    if (getItemFashionFlag() || m_inWater)
        return;
    // The fashion row is looked up only when no dress is wanted. Inside the branch below, a false
    // show therefore guarantees a row, which is what makes reading its mo_id valid.
    const FashionData* fashion = show ? nullptr : FashionCfg::instance()->getFashionData(m_fashionID);
    if (show || fashion) {
        addAnimationSprite(0, 1, getSex(), show ? 8 : fashion->mo_id, false, false);
        addAnimationSprite(0, 7, -1, 0, false, false);
        addAnimationSprite(0, 12, -1, -1, false, true);
    } else {
        addAnimationSprite(getCamp(), 1, getSex(), spriteOf(m_coatID), false, false);
        addAnimationSprite(getCamp(), 12, getSex(), spriteOf(m_weaponID), false, false);
    }
    setWingLayer(false);
}

void CPlayer::ChangeEquipment(int equipType, int equipId)
{
    // The partner fashion flag starts at -1, which also counts as set here, so equipment changes
    // are ignored until a 0 has been stored. Only the layer changes: the coat and weapon ids have
    // their own setters, and a later rebuild of the look reads those.
    if (m_partnerFashionFlag != 0 || getItemFashionFlag() || m_inWater)
        return;
    // Only the hero passes true for the load argument; other players pass false. A fashion with a
    // table row hides coat and weapon, so neither layer is changed under it.
    const bool force = getActorType() == ACTORTYPE_HERO;
    const bool fashion = FashionCfg::instance()->getFashionData(m_fashionID) != nullptr;
    if (equipType == EquipType_Coat && !fashion)
        addAnimationSprite(getCamp(), 4, getSex(), spriteOf(equipId), force, false);
    else if (equipType == EquipType_Weapon && !fashion)
        addAnimationSprite(getCamp(), 12, getSex(), spriteOf(equipId), force, false);
}

void CPlayer::ChangeWing(int wingLevel)
{
    if (getItemFashionFlag() || m_inWater)
        return;
    // A level under 40 or a wing level without a row gives model 0. The stored wing level is not
    // written here.
    const WingData* wing = getLevel() >= 40 ? WingCfg::instance()->getWingCfgData(wingLevel) : nullptr;
    addAnimationSprite(wing ? wing->model_id : 0, 14, getSex(), 0, getActorType() == ACTORTYPE_HERO, false);
}

void CPlayer::showInWaterAnimation()
{
    // Writes the layers directly, because the ordinary look methods return at once while m_inWater
    // is set. The equipment and fashion members stay as they are, which lets update rebuild the
    // dry look from them.
    addAnimationSprite(0, 7, -1, 0, false, false);
    addAnimationSprite(0, 12, -1, -1, false, true);
    addAnimationSprite(0, 14, -1, 0, false, false);
    addAnimationSprite(0, 1, getSex(), 100, false, false);
}

void CPlayer::ChangeMount(int mountId)
{
    // The id is kept even without a table row; height and mount layer then stay as they were, and
    // onStateEnter falls back to group 0.
    m_mountID = mountId;
    if (const MountData* row = MountCfg::instance()->getMountCfgData(mountId)) {
        m_mountHeight = row->MountHeight;
        addAnimationSprite(row->MountModelID, 13, 0, 1, getActorType() == ACTORTYPE_HERO, false);
    }
}

void CPlayer::setInMount(bool on)
{
    // Returning on an unchanged value also ends a recursion: entering attack or death calls
    // setInMount(false), which enters the state again, and that second call stops here because the
    // flag is already false.
    if (on == m_inMount)
        return;
    // The flag changes before the state is entered again, since onStateEnter reads it to choose
    // between mounted and unmounted animations. The state goes in with parameter 0 first and then
    // with its own parameter, which for a move is the direction.
    m_inMount = on;
    StateMachine* machine = GetStateMachine();
    const int state = machine->getCurrentState(), param = machine->getCurrentStateParam();
    machine->setState(state, 0);
    machine->setState(state, param);
}

void CPlayer::update_magic_weapon(int level)
{
    // A level below 1 only hides the follower; the object is kept and shown again when a valid
    // level arrives.
    if (level < 1) {
        if (m_magicFollow)
            m_magicFollow->setVisible(false);
        return;
    }
    if (!m_magicFollow) {
        m_magicFollow = CMagicWeaponFollow::create(this);
        if (Map* map = GameScene::GetScene() ? GameScene::GetMap() : nullptr)
            map->addActorToMap(m_magicFollow);
        // The player's own reference, so that taking the follower off the map does not free it
        // while m_magicFollow still points to it. The destructor gives it back.
        m_magicFollow->retain();
    }
    m_magicFollow->reset_magic_weapon_level(level);
    m_magicFollow->setVisible(true);
}

void CPlayer::onSpouseInSameMap(bool together, int mode)
{
    // The effect is created at the first meeting and afterwards only shown or hidden, with mode -1
    // while hidden. On map setting 146 it is hidden even if both partners are present.
    if (together && currentMapSettingId() != 146) {
        if (!m_loveEffect) {
            m_loveEffect = CLoveEffect::create(this);
            if (Map* map = GameScene::GetScene() ? GameScene::GetMap() : nullptr)
                map->addActorToMap(m_loveEffect);
            m_loveEffect->retain();
        }
        m_loveEffect->setLoveMode(mode);
        m_loveEffect->setVisible(true);
    } else if (m_loveEffect) {
        m_loveEffect->setLoveMode(-1);
        m_loveEffect->setVisible(false);
    }
}

void CPlayer::setMinEquipLevel(int level)
{
    // Each glow carries its equipment level as its identify number. If an effect with the wanted
    // level is already in the list, nothing changes; otherwise the old glow is removed before a
    // new one is made. Without an effect module only the level is stored.
    if (SFXModule* effects = GetSFXModule()) {
        for (ISFX* sfx : effects->GetSFXContainer()) {
            if (sfx->GetSFXIdentify() == level)
                return;
            // The pointer test keeps another effect that happens to carry the same number from
            // being deleted. The loop is left right after the deletion, because the container
            // being walked has just been changed.
            if (sfx->GetSFXIdentify() == m_minEquipLevel && sfx == m_equipLevelEffect) {
                effects->DelSFX(sfx);
                m_equipLevelEffect = nullptr;
                break;
            }
        }
        const int effect = EquipSFXCfg::Instance()->getEquipSFXIdByLevel(level);
        // Levels outside the table (effect id -1) show no glow.
        if (effect > 0) {
            AnimSFX* glow = AnimSFX::createLooping(6, effect, 1.5f, eSFXLocation_Back, eLifeStyle_Permanent);
            glow->SetSFXIdentify(level);
            effects->AddSFX(glow);
            m_equipLevelEffect = glow;
            // A glow made while swimming starts hidden like the other attachments; update shows it
            // on leaving the water.
            if (m_inWater)
                glow->setVisible(false);
        }
    }
    m_minEquipLevel = level;
}

// ---- escort carriage -------------------------------------------------------------------------

void CPlayer::setConvoyActorID(long long id)
{
    // Without a registry nothing is stored either, so the id never names a carriage that could not
    // be placed.
    ActorManager* actors = registry();
    if (!actors)
        return;
    if (id == 0 && m_convoyActorID != 0)
        actors->DelActor(m_convoyActorID);
    m_convoyActorID = id;
    if (id == 0)
        return;
    ConvoyActor::node()->CreateConvoy(m_convoyQuality, this, id, getPosition());
    // A carriage that could not be set up (no record 290) is not kept: its id goes too.
    if (!actors->FindActor(id)) {
        Log::GetInstance()->error_out("CPlayer::setConvoyActorID no carriage %lld made", id);
        m_convoyActorID = 0;
    }
}

void CPlayer::realseConvoyActorID(long long id)
{
    // Deletes the actor of the id passed in, which need not be the stored one, and then clears the
    // stored id in any case where a registry exists.
    ActorManager* actors = registry();
    if (!actors)
        return;
    if (id != 0)
        actors->DelActor(id);
    m_convoyActorID = 0;
}

// ---- states ----------------------------------------------------------------------------------

void CPlayer::onStateEnter(int state, int param)
{
    Charactor::onStateEnter(state, param);
    // The animation group is the mount row's Player_layer minus one, but not below 0: 3 gives 2,
    // while 1 and 0 both give 0. It stays 0 without a mount or a row.
    int group = 0;
    if (m_inMount)
        if (const MountData* row = MountCfg::instance()->getMountCfgData(m_mountID))
            group = row->Player_layer - 1 > 0 ? row->Player_layer - 1 : 0;
    switch (state) {
    case eCharactorState_Idle: ChangeAnimation(m_inMount ? 12 : 9, getDir(), true, m_inMount ? group : 0); break;
    // For a move the state parameter is the direction, whereas idle, attack and death use the
    // current one.
    case eCharactorState_Move: ChangeAnimation(m_inMount ? 15 : 18, param, true, m_inMount ? group : 0); break;
    case eCharactorState_Attack: {
        // The hero dismounts through a request to CHeroMount, other players directly. The attack
        // animation below is the unmounted one in both cases.
        if (getActorType() == ACTORTYPE_HERO)
            CHeroMount::instance()->MountDownRequest();
        else
            setInMount(false);
        // In the attack state the parameter is the combat id. Only the hero switches to animation
        // 3 for a combat row with a shake type; a missing row means animation 0.
        const CombatData* combat = CombatModule::instance().GetCombatData(param);
        const bool shake = getActorType() == ACTORTYPE_HERO && combat && combat->shakeType != 0;
        ChangeAnimation(shake ? 3 : 0, getDir(), false, 0);
        break;
    }
    case eCharactorState_Death:
        setInMount(false);
        ChangeAnimation(6, getDir(), false, 0);
        break;
    default: break;
    }
}

float CPlayer::getStateAnimTime(CharactorState state)
{
    // Only attack and death run once and so have a length to report; the looped idle and move
    // states give 0.
    if (state == eCharactorState_Attack)
        return GetAnimationTime(0);
    if (state == eCharactorState_Death)
        return GetAnimationTime(6);
    return 0.f;
}

// ---- frame -----------------------------------------------------------------------------------

void CPlayer::update(float dt)
{
    if (Map* map = GameScene::GetScene() ? GameScene::GetMap() : nullptr; map && map->getMapData()) {
        // Tiles are 32 units wide, so x = 100 falls on column 3. The look changes only when the
        // player crosses the edge of the water, not on every frame spent in it.
        const bool water = map->IsWater(int(getPositionX() / 32.f), int(getPositionY() / 32.f));
        if (water && !m_inWater) {
            m_inWater = true;
            showInWaterAnimation();
            for (eng::Node* node : {static_cast<eng::Node*>(m_shadowEffect), static_cast<eng::Node*>(m_magicFollow),
                                    static_cast<eng::Node*>(m_equipLevelEffect)})
                if (node)
                    node->setVisible(false);
        } else if (!water && m_inWater) {
            // Has to be cleared before the look is rebuilt, because setIsShowWeddingDress returns
            // at once while the flag is set.
            m_inWater = false;
            setIsShowWeddingDress(m_partnerFashionFlag != 0);
            for (eng::Node* node : {static_cast<eng::Node*>(m_shadowEffect), static_cast<eng::Node*>(m_magicFollow),
                                    static_cast<eng::Node*>(m_equipLevelEffect)})
                if (node)
                    node->setVisible(true);
        }
    }
    Charactor::update(dt);
    if (m_magicFollow)
        m_magicFollow->update(dt);
    if (m_loveEffect)
        m_loveEffect->update(dt);
}

void CPlayer::draw()
{
    // A shielded player is merely not drawn; update does not test the shield, so water, mount and
    // followers stay current for when it is shown again.
    if (isSheild())
        return;
    Charactor::draw();
}

// ---- name label ------------------------------------------------------------------------------

bool CPlayer::InPkProcted()
{
    // One buff whose table row has effect type 9 is enough; buffs without a row are skipped.
    for (const CharactorBuff& buff : getBuffList())
        if (const BuffData* row = BuffCfg::instance()->getBuffCfgData(buff.buffID); row && row->BUFF_Effect_Type == 9)
            return true;
    return false;
}

std::string CPlayer::GetPkProctedAppendName()
{
    return InPkProcted() ? CText::Instance()->GetText(689) : std::string();
}

bool CPlayer::ChangeBuffBecauseBuff()
{
    // Starts from the plain text, without the protection suffix, so that the suffix is worked out
    // anew from the current buffs and not added twice.
    SetShowName(GetPlainShownName());
    return true;
}

void CPlayer::SetShowName(const std::string& text)
{
    // The base call comes first because the VIP mark is a child of the label and is placed by its
    // height.
    Actor::SetShowName(text);
    updateVIPIcon();
}

void CPlayer::resetNamePosition()
{
    Actor::resetNamePosition();
    updateVIPIcon();
    updateTheTitleOfMaster();
}

void CPlayer::updateTheTitleOfMaster()
{
    if (GetNameLabel() && m_masterTitle == 0)
        updateOneYearTitle();
}

std::string CPlayer::composeName(const std::string& nameOpen, const std::string& nameClose)
{
    CText* texts = CText::Instance();
    // Names come from other players: escaped, they show as the characters they hold.
    std::string name = MarkupEscape(GetName());
    if (!m_nameEx.empty())
        name += "[" + MarkupEscape(m_nameEx) + "]";
    if (m_guildID != 0) {
        CHero* hero = game::hero();
        // Colour 4 is for the hero and for members of the hero's guild, colour 3 for other guilds
        // or when there is no hero. The rank selects the text after 248, so rank 2 shows text 250.
        const bool same = getActorType() == ACTORTYPE_HERO || (hero && hero->getGuildID() == m_guildID);
        name += std::string("</O>\n<O=") + (same ? "4" : "3") + ">" + MarkupEscape(m_guildName) + " " +
                texts->GetText(652) + " " + texts->GetText(248 + m_guildRank) + "</O>";
    }
    if (HideFunction::isServiceFight()) {
        const std::string server = ServiceFightAwardUI::instance()->getServiceNameByPlayer(name);
        if (!server.empty())
            name += "\n<O=4>[" + MarkupEscape(server) + "]</O>";
    }
    std::string text;
    // Factions 0 and 4 get a prefix in colour 14, factions 1 and 5 one in colour 13. For faction
    // 1, name Ann and colour 3 without guild or spouse, the result is <O=13>text 230</O>, text
    // 652, then <O=3>Ann</O>.
    switch (getFaction()) {
    case 0:
        text = "<O=14>" + texts->GetText(229) + "</O> " + texts->GetText(652) + " " + nameOpen + name + nameClose;
        break;
    case 1:
        text = "<O=13>" + texts->GetText(230) + "</O> " + texts->GetText(652) + " " + nameOpen + name + nameClose;
        break;
    case 4:
        text = "<O=14>" + texts->GetText(1568) + "</O> " + texts->GetText(652) + " " + nameOpen + name + nameClose;
        break;
    case 5:
        text = "<O=13>" + texts->GetText(1567) + "</O> " + texts->GetText(652) + " " + nameOpen + name + nameClose;
        break;
    default:
        // No prefix and no colour for other factions: the name as it stands.
        text = name;
        break;
    }
    // Added after the switch, so the spouse line appears for every faction; the closing word
    // depends on this player's sex, 1462 for sex 0 and 1463 otherwise.
    if (m_spouseID > 0)
        text += "\n<O=13>" + MarkupEscape(m_spouseName) + "</O>" + texts->GetText(getSex() == 0 ? 1462 : 1463);
    return text;
}

void CPlayer::setNameColor(int colour) { showComposedName(composeName("<O=" + std::to_string(colour) + ">", "</O>")); }

void CPlayer::setNameColor(int r, int g, int b)
{
    // The longest text for values of 0 to 255 is <C=255,255,255>, 15 characters and the ending
    // zero. Larger numbers are cut off by snprintf and cannot run past the buffer.
    char open[32];
    std::snprintf(open, sizeof open, "<C=%d,%d,%d>", r, g, b);
    showComposedName(composeName(open, "</C>"));
}

void CPlayer::showComposedName(std::string text)
{
    // The label shown already holds this text (the targeted player's colour is set at
    // every draw): nothing to make again.
    if (text == m_composedName && GetNameLabel() && GetPlainShownName() == text &&
        GetShownName() == text + GetPkProctedAppendName())
        return;
    m_composedName = std::move(text);
    SetShowName(m_composedName);
    updateOneYearTitle();
}

void CPlayer::drawPkKillOtherName(int colour)
{
    ActorManager* actors = registry();
    CHero* hero = game::hero();
    if (!actors || !hero)
        return;
    // The map key doubles as the player id for the team test. Null entries, the hero and actors of
    // other types are passed over, and players whose text is unchanged cost no new label.
    for (const auto& [id, actor] : actors->GetMapActors()) {
        if (!actor || actor == hero || actor->getActorType() != ACTORTYPE_PLAYER)
            continue;
        auto* player = dynamic_cast<CPlayer*>(actor);
        if (player && !CTeam_logicCfg::Instance()->isPlayerInTeam(id))
            player->setNameColor(colour);
    }
}

void CPlayer::updateVIPIcon()
{
    UIText* label = GetNameLabel();
    if (!label)
        return;
    // The old mark goes first, so repeated calls do not stack marks and a player whose level no
    // longer qualifies loses it.
    label->removeChildByTag(kTagVipMark);
    if (m_vipLevel < 2 || m_vipLevel > 5)
        return;
    if (getActorType() == ACTORTYPE_HERO) {
        // Only the hero's VIP time is checked here; for other players the level from the record
        // decides alone.
        if (CHero* hero = dynamic_cast<CHero*>(this);
            hero && hero->getVIPInfo().expireTime < eng::Time::currentSeconds())
            return;
    }
    UIData record;
    record.m_type = 4;
    record.m_width = record.m_height = 25;
    UI* mark = record.createUI();
    if (!mark)
        return;
    // Levels 2 to 5 map to images 1 to 4, so level 3 loads VIP2Tittle.png.
    mark->setImageByFullPath("UI/Res/VIP" + std::to_string(m_vipLevel - 1) + "Tittle.png", false);
    // The height offset follows the label: at a height of 60 the mark sits at 35. It therefore has
    // to be placed again whenever the text gains or loses lines.
    mark->setPosition(-25.f, float(label->getHeight() - 25));
    label->addChild(mark, 0, kTagVipMark);
}
