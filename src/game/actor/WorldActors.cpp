// NPCs, monsters, pets and map objects: their look records and their own
// per-frame behaviour.
#include <cstdlib>

#include "BaseModule/AbnormalState/AbnormalState.h"
#include "UI/UIMarkup.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "engine/LabelBMFont.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CMonster.h"
#include "game/actor/CNpc.h"
#include "game/actor/CObject.h"
#include "game/actor/CPet.h"
#include "game/actor/CPlayer.h"
#include "game/actor/MonsterCfg.h"
#include "game/actor/NpcCfg.h"
#include "game/actor/ObjectCfg.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/AspriteManager.h"
#include "game/task/CTaskMgr.h"
#include "gameui/guild/TerritoryUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/servicefight/ServiceFightInfo.h"
#include "gameui/setting/CSystemSetUI.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_world.h"

namespace {

// Null while there is no scene, so callers test the result before registering or searching.
ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }

int currentMapId()
{
    // Map 0 stands for no scene or no map, and isNameMap does not match it.
    Map* map = RootScene::GetScene() ? RootScene::GetMap() : nullptr;
    return map ? map->getMapID() : 0;
}

// "Font/ms_font.fnt", in the language's folder when it has one.
std::string labelFont()
{
    const std::string tag = GetCurrentLanguageTag();
    return tag.empty() ? "Font/ms_font.fnt" : "Font/" + tag + "/ms_font.fnt";
}

// Queues a walk of the character to the record's target point.
void walkTo(Charactor* character, int x, int y)
{
    // A target counts as absent only when neither coordinate is positive: (0, 40) still starts a
    // walk.
    if (x <= 0 && y <= 0)
        return;
    character->GetGameCMDSystem()->PushGameCMD(new RoutingCMD(character->getActorID()));
    character->GetRoutingModule()->AddTargetPath(eng::Point(float(x), float(y)));
}

// Each buff of a look record, timed from now.
void addLookBuffs(Charactor* character, const std::vector<pk::ObjectBuff>& buffs)
{
    // The clock is read once, so the buffs of one record share the same start second.
    const int now = static_cast<int>(eng::Time::currentSeconds());
    for (const pk::ObjectBuff& b : buffs) {
        CharactorBuff buff;
        buff.startTime = now;
        buff.buffID = b.buffId;
        buff.duration = b.seconds;
        buff.value = b.value;
        character->AddBuff(buff);
    }
}

// The base skill's effect sprite, held while the actor lives.
void holdSkillEffect(ASprite*& held, int baseSkill, bool fallbackToFive)
{
    const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(baseSkill);
    // An unknown skill leaves the held sprite alone, unless the fallback is asked for, which loads
    // effect group 5. Monsters ask for it, pets do not.
    if (!skill && !fallbackToFive)
        return;
    ASprite* sprite =
        AspriteManager::instance().LoadSprite(SpriteInfo{5, skill ? skill->EffectGroup : 5, 0, 1}, true, false);
    // A second look record replaces the sprite, so the hold on the earlier one is given up here;
    // the owner's destructor gives up the last.
    if (held)
        held->release();
    held = sprite;
}

void logPlaced(const char* what, const Actor* actor)
{
    Log::GetInstance()->debug_out("%s [%lld %s] pos[%d %d]", what, actor->getActorID(), actor->GetName().c_str(),
                                  int(actor->getPositionX()), int(actor->getPositionY()));
}

}  // namespace

// ---- CNpc ------------------------------------------------------------------------------

CNpc::CNpc() : m_questIcon(new Animation())
{
    m_questIcon->init();
    m_questIcon->LoadASprite(0, 0, 0, 1, false, false);
    m_questIcon->setAnim(0, 0, -1, 0);
    m_questIcon->setPosition(0.f, 120.f);
    addChild(m_questIcon, 0, kTagNpcQuestIcon);
}

CNpc::~CNpc()
{
    // The icon leaves the child list before the constructor's own hold on it is released, so the
    // list is not left with a freed node.
    removeChildByTag(kTagNpcQuestIcon);
    m_questIcon->release();
}

CNpc* CNpc::node()
{
    auto* npc = new CNpc();
    npc->setActorType(ACTORTYPE_NPC);
    npc->init();
    npc->autorelease();
    return npc;
}

void CNpc::onLookInfoNpc(const pk::LookInfoNpc* info)
{
    if (!info)
        return;
    const NpcData* row = NpcCfg::instance()->getNpcCfgData(info->npcDataId);
    // Nothing has been changed up to here, so an unknown id leaves the NPC without a new actor id
    // and unregistered.
    if (!row) {
        Log::GetInstance()->error_out("CNpc::onLookInfoNpc npc_data_id[%d] can not find", info->npcDataId);
        return;
    }
    setActorID(info->npcId);
    setDataID(info->npcDataId);
    setDefaultIcon(row->npcico);
    setLevel(1);
    m_animation.SetHostEventHandler(this);
    MonsterLook look;
    // The order decides: type "transport" wins over mo_type, and a mo_type of 1 whose animation
    // number does not decode falls through to the last branch and loads as a plain NPC sprite.
    if (row->type == "transport")
        addAnimationSprite(row->animation, ACTORTYPE_TRANSPORT, 0, 1, false, false);
    else if (row->mo_type == 1 && DecodeMonsterLook(row->animation, look))
        loadPackedLook(look);
    else if (row->mo_type == 2)
        addAnimationSprite(row->animation, ACTORTYPE_MONSTER, 0, 1, true, false);
    else
        addAnimationSprite(row->animation, ACTORTYPE_NPC, 0, 1, false, false);
    // Forced, so that neither a timer nor a transition rule stands in the way. The entry handler
    // finds the table row by data id, which is why setDataID has to come earlier.
    GetStateMachine()->setStateForce(eCharactorState_Idle, getDir());
    // FindActor searches by actor id, so the id has to be set before the NPC is registered.
    if (ActorManager* actors = registry())
        actors->AddActor(this);
    SetName(row->name);
    const pk::sculptureTopFive king = ServiceFightInfo::instance()->getServiceFightKingsName(info->npcDataId);
    // A king's name changes only the plate, giving server name, text 652 and king's name in a row;
    // GetName keeps the table's name.
    if (!king.name.empty())
        SetShowName(king.serverName + CText::Instance()->GetText(652) + king.name, row->title);
    else
        SetShowName(row->name, row->title);
    SetNewPos(eng::Point(info->x, info->y));
    walkTo(this, info->targetX, info->targetY);
    UpdateIcon();
    logPlaced("onLookInfoNpc", this);
    initChat();
}

void CNpc::placeLabels()
{
    // The height comes from the body sprite, which may still be loading. The labels then stay
    // where they are until DelayASpriteLoadCallBack places them.
    if (!hasBodyData())
        return;
    // Both labels get the same y and are kept apart by their anchors, 0 for the name and 1 for the
    // title. A body 90 high puts the shared line at 100.
    const float y = getSelectRect().size.height + 10.f;
    for (int tag : {kTagNameLabel, kTagNpcTitle})
        if (eng::Node* label = getChildByTag(tag))
            label->setPosition(0.f, y);
}

void CNpc::SetShowName(const std::string& name, const std::string& title)
{
    // An empty name leaves the labels already shown in place, title included.
    if (name.empty())
        return;
    removeChildByTag(kTagNameLabel);
    removeChildByTag(kTagNpcTitle);
    // It may still point at the label just removed; from here on the label is found by its tag.
    m_nameLabel = nullptr;
    const std::string font = labelFont();
    if (!title.empty()) {
        if (eng::LabelBMFont* label = eng::LabelBMFont::create("<" + title + ">", font)) {
            label->setAnchorPoint(eng::Point(0.5f, 1.f));
            label->setDrawnLater(true);
            label->setDrawnAsPicture(true);
            addChild(label, 0, kTagNpcTitle);
        }
    }
    if (eng::LabelBMFont* label = eng::LabelBMFont::create(name, font)) {
        label->setAnchorPoint(eng::Point(0.5f, 0.f));
        label->setDrawnLater(true);
        label->setDrawnAsPicture(true);
        addChild(label, 0, kTagNameLabel);
    }
    placeLabels();
}

void CNpc::DelayASpriteLoadCallBack()
{
    // An NPC restarts its animation as a plain actor; it has no state to ask again.
    Actor::DelayASpriteLoadCallBack();  // NOLINT(bugprone-parent-virtual-call)
    if (getChildByTag(kTagNameLabel))
        placeLabels();
}

void CNpc::UpdateIcon()
{
    const int icon = CTaskMgr::Instance()->getNpcIcon(getDataID());
    // Zero and negative icon numbers both end up as animation 0.
    m_questIcon->setAnim(icon > 0 ? icon : 0, 0, -1, 0);
}

void CNpc::update(float dt)
{
    Charactor::update(dt);
    updateShowNamePos();
    m_idleTimer -= dt;
    if (m_idleTimer > 0.f)
        return;
    // An odd draw plays animation 0 for 5 to 7.999 seconds. An even draw plays animation 1 and
    // draws again 0.1 seconds before one run of it ends, ahead of its next loop.
    if (lrand48() % 2 == 1) {
        m_animation.setAnim(0, 0, -1, 0);
        m_idleTimer = float(lrand48() % 3000 + 5000) / 1000.f;
    } else {
        m_animation.setAnim(1, 0, -1, 0);
        m_idleTimer = m_animation.getAnimTime(1) - 0.1f;
    }
}

// Drawn as a plain actor, without what Charactor::draw adds.
void CNpc::draw() { Actor::draw(); }  // NOLINT(bugprone-parent-virtual-call)

void CNpc::onStateEnter(int, int)
{
    const NpcData* row = NpcCfg::instance()->getNpcCfgData(getDataID());
    if (!row)
        return;
    // State and parameter are ignored, so any entry brings back the standing animation; with
    // another mo_type the running animation is kept.
    if (row->mo_type == 1)
        ChangeAnimation(9, getDir(), true, 0);
    else if (row->mo_type == 2)
        ChangeAnimation(6, getDir(), true, 0);
}

// ---- CMonster --------------------------------------------------------------------------

CMonster::~CMonster()
{
    if (m_skillEffectSprite)
        m_skillEffectSprite->release();
}

CMonster* CMonster::node()
{
    auto* monster = new CMonster();
    monster->setPrefetchSize(sizeof(CMonster));
    monster->setActorType(ACTORTYPE_MONSTER);
    monster->init();
    // Holds until a look record brings the monster's own speed.
    monster->setSpeed(150);
    monster->autorelease();
    return monster;
}

namespace {

// The maps on which monsters carry a name plate from the start: onLookInfoMonster shows it there
// and SetUnShowName does not take it away.
bool isNameMap(int mapId) { return mapId == 34 || mapId == 35 || mapId == 36 || mapId == 37 || mapId == 119; }

}  // namespace

bool CMonster::modelFlag() const
{
    const MonsterData* row = MonsterCfg::instance()->getMonsterCfgData(getDataID());
    return row && row->mo_type == 1;
}

void CMonster::onLookInfoMonster(const pk::LookInfoMonster* info)
{
    if (!info)
        return;
    const MonsterData* row = MonsterCfg::instance()->getMonsterCfgData(info->monsterDataId);
    // As with NPCs, the monster is left untouched and unregistered when its row is missing.
    if (!row) {
        Log::GetInstance()->error_out("CMonster::onLookInfoMonster monster_data_id[%d] can not find ",
                                      info->monsterDataId);
        return;
    }
    setActorID(info->monsterId);
    setDataID(info->monsterDataId);
    setFaction(row->faction);
    setLevel(row->level);
    // The record sends whole percents and the actor keeps a fraction: 75 becomes 0.75.
    setperlife(float(info->hpPercent) / 100.f);
    setHead(row->mobhead);
    setSpeed(info->speed);
    setStateFlag(static_cast<unsigned>(info->stateFlags));
    m_animation.SetHostEventHandler(this);
    MonsterLook look;
    // A number that does not decode is loaded as a plain monster sprite instead of a packed model.
    if (row->mo_type == 1 && DecodeMonsterLook(row->animation, look))
        loadPackedLook(look);
    else
        addAnimationSprite(row->animation, ACTORTYPE_MONSTER, 0, 1, true, false);
    SetName(row->name);
    // Entering Idle picks the animation through modelFlag, which reads the table row of the data
    // id set above.
    GetStateMachine()->setStateForce(eCharactorState_Idle, getDir());
    if (ActorManager* actors = registry())
        actors->AddActor(this);
    SetNewPos(eng::Point(info->x, info->y));
    walkTo(this, info->targetX, info->targetY);
    holdSkillEffect(m_skillEffectSprite, row->BaseSkill_ID, true);
    if (isNameMap(currentMapId()))
        SetShowName(row->name);
    addLookBuffs(this, info->buffs);
    logPlaced("onLookInfoMonster", this);
    // The table's cells are read already divided (model scale / 10000, wild figure / 10).
    m_baseScale = row->modelscal;
    // m_wildScale keeps the full wild size, while m_scaleFactor is the working value that update
    // moves between 1 and it.
    m_wildScale = m_scaleFactor = row->wildFigure;
    // A base scale of 0.8 and a wild figure of 1.5 give 0.8 for a calm monster and 1.2 for a wild
    // one. Neither case runs through the growing or shrinking phases, as the monster arrives in
    // its final size.
    if (info->wild == 0) {
        m_wildFlag = 0;
        m_animation.setScale(m_baseScale);
        RemoveWildEffect();
    } else if (info->wild == 1) {
        m_wildFlag = 1;
        m_animation.setScale(m_baseScale * m_scaleFactor);
        AddWildEffect();
    }
    m_animation.setOpacityFactor(0.f);
    initChat();
}

void CMonster::placeLabel()
{
    // Without body data there is no height to go by; the load callback calls this again later.
    if (eng::Node* label = getChildByTag(kTagNameLabel); label && hasBodyData())
        label->setPosition(0.f, getSelectRect().size.height + 20.f);
}

void CMonster::SetShowName(const std::string& text)
{
    if (text.empty())
        return;
    removeChildByTag(kTagNameLabel);
    m_nameLabel = nullptr;
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, labelFont());
    if (!label)
        return;
    label->setAnchorPoint(eng::Point(0.5f, 0.f));
    label->setDrawnLater(true);
    label->setDrawnAsPicture(true);
    addChild(label, 0, kTagNameLabel);
    placeLabel();
    // The row is found by data id, so the plate turns red only if setDataID has already run.
    if (const MonsterData* row = MonsterCfg::instance()->getMonsterCfgData(getDataID()); row && row->Active != 0)
        label->setColor(eng::Color3B{255, 0, 0});
}

void CMonster::SetUnShowName()
{
    if (!isNameMap(currentMapId()))
        removeChildByTag(kTagNameLabel);
}

void CMonster::DelayASpriteLoadCallBack()
{
    // As the NPC's: the animation restarts, the state is not asked again.
    Actor::DelayASpriteLoadCallBack();  // NOLINT(bugprone-parent-virtual-call)
    placeLabel();
}

void CMonster::ChangeWildState(int state)
{
    // Only the start of a change is set here: 1 begins growing (phase 0) and 0 begins shrinking
    // (phase 2). update carries it to the end; other values do nothing.
    if (state == 1) {
        m_wildFlag = 1;
        ChangeWildAnimationState(0);
    } else if (state == 0) {
        m_wildFlag = 0;
        ChangeWildAnimationState(2);
    }
}

void CMonster::ChangeWildAnimationState(int state)
{
    // Phases 0 and 2 set the size the change starts from, and update then moves the factor. Phases
    // 1 and 3 are the ends: they set the exact final scale, whatever the last step overshot, and
    // add or remove the effect.
    switch (state) {
    case 0:
        m_animation.setScale(m_baseScale);
        m_scaleFactor = 1.f;
        break;
    case 1:
        m_animation.setScale(m_baseScale * m_wildScale);
        m_scaleFactor = m_wildScale;
        m_wildAnimState = 1;
        AddWildEffect();
        return;
    case 2:
        m_animation.setScale(m_baseScale * m_wildScale);
        m_scaleFactor = m_wildScale;
        break;
    case 3:
        m_animation.setScale(m_baseScale);
        m_scaleFactor = 1.f;
        m_wildAnimState = 3;
        RemoveWildEffect();
        return;
    default: return;
    }
    m_wildAnimState = state;
}

void CMonster::AddWildEffect()
{
    // Removing first keeps a repeated call from stacking a second effect on the monster.
    RemoveWildEffect();
    SFXModule* effects = GetSFXModule();
    if (!effects)
        return;
    AnimSFX* wild =
        AnimSFX::createLooping(6, kWildEffectId, m_baseScale * m_wildScale, eSFXLocation_Back, eLifeStyle_Permanent);
    // RemoveWildEffect finds the effect by this mark, so it must be set.
    wild->SetSFXIdentify(kWildEffectId);
    effects->AddSFX(wild);
}

void CMonster::RemoveWildEffect()
{
    if (SFXModule* effects = GetSFXModule()) {
        for (ISFX* sfx : effects->GetSFXContainer()) {
            if (sfx->GetSFXIdentify() == kWildEffectId) {
                effects->DelSFX(sfx);
                // The loop must not go on, since DelSFX may change the container being walked. One
                // removal is enough because AddWildEffect clears the old effect first.
                return;
            }
        }
    }
}

void CMonster::onStateEnter(int state, int param)
{
    const bool model = modelFlag();
    Charactor::onStateEnter(state, param);
    switch (state) {
    // Packed models number their animations differently: 6 is standing for a plain sprite but
    // dying for a model, so each case picks by the model flag.
    case eCharactorState_Idle: ChangeAnimation(model ? 9 : 6, getDir(), true, 0); break;
    // For Move the parameter is the direction to face; the other states keep the current one.
    case eCharactorState_Move: ChangeAnimation(model ? 18 : 9, param, true, 0); break;
    case eCharactorState_Attack: ChangeAnimation(0, getDir(), false, 0); break;
    case eCharactorState_Death: {
        // onLookInfoMonster starts the opacity factor at 0, so it is raised here to let a monster
        // killed soon after arriving be seen dying.
        m_animation.setOpacityFactor(1.f);
        m_animation.setOpacity(255);
        addStateFlag(kStateDead);
        ActorManager* actors = registry();
        // The attacker may have left the registry or never been set; no flight is started then.
        if (Actor* killer = actors && m_attackerID ? actors->FindActor(m_attackerID) : nullptr) {
            const eng::Point away = getPosition() - killer->getPosition();
            const float length = away.length();
            // The direction has length 1, so the speed alone sets the distance: a killer at (0, 0)
            // and a monster at (30, 40) give (0.6, 0.8). On the same spot there is nothing to
            // divide by, and (0, 1) is used.
            m_flyDir = length == 0.f ? eng::Point(0.f, 1.f) : away * (1.f / length);
            m_flySpeed = sDeathFlySpeed;
            m_flyTime = 0.03f;
        }
        ChangeAnimation(model ? 6 : 3, getDir(), false, 0);
        break;
    }
    default: break;
    }
}

float CMonster::getStateAnimTime(CharactorState state) { return stateAnimationTime(state); }

void CMonster::updateDeathFly(float dt)
{
    if (GetStateMachine()->getCurrentState() != eCharactorState_Death)
        return;
    // A death passes through three phases: a short flight at constant speed, a slide until the
    // speed is used up, then the fade.
    if (m_flyTime > 0.f) {
        // A long frame counts as 0.02 seconds at most, so it cannot throw the body far. With
        // frames of 0.1 the 0.03 seconds of flight take two updates.
        const float step = dt < 0.02f ? dt : 0.02f;
        m_flyTime -= step;
        SetNewPos(getPosition() + m_flyDir * (m_flySpeed * step));
    } else if (m_flySpeed > 0.f) {
        SetNewPos(getPosition() + m_flyDir * (m_flySpeed * dt + 0.5f * dt * dt * sDeathFlyAcceleration));
        m_flySpeed -= sDeathFlyAcceleration * dt;
    } else if (m_animation.getOpacity() >= 1) {
        // About 200 steps of opacity go per second: a frame of 0.016 takes off 3, so 255 becomes
        // 252. The clamp below stops the last step from going under 0.
        const int opacity = m_animation.getOpacity() - static_cast<int>(dt * 200.f);
        m_animation.setOpacity(opacity < 0 ? 0 : opacity);
        // The killer is forgotten once the flight is over, so a later death does not fly away from
        // an old attacker.
        m_attackerID = 0;
    }
}

void CMonster::update(float dt)
{
    Charactor::update(dt);
    if (m_wildAnimState == 0) {
        if (m_scaleFactor < m_wildScale) {
            // The factor grows by 4 per second, so going from 1 to 1.5 takes an eighth of a
            // second. Reaching the target leaves the exact value to phase 1.
            m_scaleFactor += dt * 4.f;
            m_animation.setScale(m_baseScale * m_scaleFactor);
        } else {
            ChangeWildAnimationState(1);
        }
    } else if (m_wildAnimState == 2) {
        if (m_scaleFactor > 1.f) {
            // Shrinks at the same rate, with 1 as the end whatever the wild size was.
            m_scaleFactor -= dt * 4.f;
            m_animation.setScale(m_baseScale * m_scaleFactor);
        } else {
            ChangeWildAnimationState(3);
        }
    }
    updateDeathFly(dt);
}

// ---- CPet ------------------------------------------------------------------------------

CPet::~CPet()
{
    if (m_skillEffectSprite)
        m_skillEffectSprite->release();
}

CPet* CPet::node()
{
    auto* pet = new CPet();
    pet->setActorType(ACTORTYPE_PET);
    pet->init();
    pet->setSpeed(150);
    pet->autorelease();
    return pet;
}

std::string CPet::labelFor(const std::string& name) const
{
    ActorManager* actors = registry();
    Actor* owner = actors ? actors->FindActor(m_masterID) : nullptr;
    // Both names come from players: escaped, they show as the characters they hold.
    const std::string shown = MarkupEscape(name);
    // The owner may not be registered at this moment. The label then lacks the owner's name until
    // changeName or another look record builds it again.
    if (!owner)
        return shown;
    // Each name is escaped on its own before the markup goes around them, so the colour tags added
    // for the hero's pet still work. Pet A of owner B reads "A(B)".
    const std::string label = shown + "(" + MarkupEscape(owner->GetName()) + ")";
    return owner->getActorType() == ACTORTYPE_HERO ? "<O=5>" + label + "</O>" : label;
}

void CPet::onLookInfoPet(const pk::LookInfoPet* info)
{
    if (!info)
        return;
    const PetData* own = PetCfg::instance()->getPetCfgData(info->petDataId);
    if (!own) {
        Log::GetInstance()->error_out("CPet::onLookInfoPet pet[%d] can not find ", info->petDataId);
        return;
    }
    setActorID(info->petId);
    setDataID(info->petDataId);
    setLevel(info->level);
    setperlife(float(info->hpPercent) / 100.f);
    setHead(own->PetHeadIco);
    setSpeed(info->speed);
    setStateFlag(static_cast<unsigned>(info->stateFlags));
    if (isStateFlag(0x100000))
        setCanBeenClick(false);
    // Must be set before labelFor, which looks up the owner through it, and before the hero's id
    // is compared with it.
    m_masterID = info->ownerId;
    ActorManager* actors = registry();
    CPlayer* hero = game::heroPlayer();
    const bool herosPet = hero && hero->getActorID() == m_masterID;
    const PetData* lookRow = PetCfg::instance()->getPetCfgData(info->lookPetDataId);
    // Two rows take part: look gives the model and its scale, own gives the head icon, base skill
    // and default name. A look id without a row falls back to own.
    const PetData* look = lookRow ? lookRow : own;
    addAnimationSprite(look->PetModelID, ACTORTYPE_PET, 0, 1, herosPet, false);
    m_animation.SetHostEventHandler(this);
    holdSkillEffect(m_skillEffectSprite, own->BaseSkill_ID, false);
    const std::string name = info->name.empty() ? own->PetName : info->name;
    SetName(name);
    SetShowName(labelFor(name));
    GetStateMachine()->setStateForce(eCharactorState_Idle, getDir());
    if (actors)
        actors->AddActor(this);
    SetNewPos(eng::Point(info->x, info->y));
    walkTo(this, info->targetX, info->targetY);
    addLookBuffs(this, info->buffs);
    // The table holds percents here: 150 draws the pet at 1.5 times its size.
    m_animation.setScale(float(look->ModelScale) / 100.f);
    if (herosPet && GetSFXModule())
        GetSFXModule()->AddSFX(AnimSFX::createLooping(6, 13, 1.5f, eSFXLocation_Back, eLifeStyle_Timed));
    m_animation.setOpacityFactor(0.f);
}

void CPet::changeName(const std::string& name)
{
    const std::string label = labelFor(name);
    SetName(name);
    SetShowName(label);
}

void CPet::update(float dt)
{
    ActorManager* actors = registry();
    // Looked up anew in every update, so the pointer does not outlive an owner who has left the
    // registry.
    m_master = actors ? actors->FindActor(m_masterID) : nullptr;
    // The hero's own pet is exempt from the setting. An owner that is not found leaves the shield
    // as it is.
    if (m_master && m_master->getActorType() != ACTORTYPE_HERO && CSystemSetUI::instance()->isSet(eShield_OtherPets))
        setIsSheild(true);
    Charactor::update(dt);
}

void CPet::draw()
{
    if (isSheild())
        return;
    Charactor::draw();
}

void CPet::setperlife(float fraction)
{
    Charactor::setperlife(fraction);
    // Without the test for 0, a pet that has no id yet would match a fighting pet id of 0 and move
    // the head bar.
    if (getActorID() != 0 && getActorID() == CHeroPet::instance()->getOutFightPetId())
        CGameMainUI::instance()->UpdatePetHeadHPBar(fraction);
}

void CPet::onDead() { Charactor::onDead(); }

void CPet::onStateEnter(int state, int param)
{
    Charactor::onStateEnter(state, param);
    playStateAnimation(state, param);
}

float CPet::getStateAnimTime(CharactorState state) { return stateAnimationTime(state); }

// ---- CObject ---------------------------------------------------------------------------

CObject::CObject() { setActorType(ACTORTYPE_OBJECT); }

CObject::~CObject()
{
    // The marker lives in the scene's effect module, not in the object's own, so it would stay on
    // the map if it were not taken out here.
    if (m_questMarker)
        if (SFXModule* scene = SceneInstance::instance().getSFXModule())
            scene->DelSFX(m_questMarker);
    m_questMarker = nullptr;
}

CObject* CObject::node()
{
    auto* object = new CObject();
    // Naming eng::Node outright bypasses the init of Actor, so what that would set up does not
    // happen for objects.
    object->eng::Node::init();
    object->autorelease();
    return object;
}

void CObject::onLookInfoObject(const pk::LookInfoObject* info)
{
    if (!info)
        return;
    const ObjectData* row = ObjectCfg::instance()->findObjectDataByID(info->objectDataId);
    if (!row) {
        Log::GetInstance()->error_out("CObject::onLookInfoObjectList object_data_id[%d] can not find",
                                      info->objectDataId);
        return;
    }
    setActorID(info->objectId);
    setDataID(info->objectDataId);
    // Replaces the type given by the constructor; update later relies on it to tell collection
    // objects from the rest.
    setActorType(static_cast<ACTORTYPE>(row->type));
    setActorParam(info->param);
    setHead(row->icon);
    m_animation.SetHostEventHandler(this);
    switch (row->type) {
    case ACTORTYPE_COLLECTION:
    case ACTORTYPE_COMMON_OBJECT: addAnimationSprite(row->animation, row->type, 0, 1, false, false); break;
    // Transports share sprite 0; the animation of their row is not used.
    case ACTORTYPE_TRANSPORT: m_animation.LoadASprite(0, ACTORTYPE_TRANSPORT, 0, 1, false, false); break;
    default:
        // Leaves before the object is registered, named or placed, though its ids are already set.
        Log::GetInstance()->error_out("CObject::onLookInfoObjectList object_data_id[%d] type[%d] unknown",
                                      info->objectDataId, row->type);
        return;
    }
    m_animation.setAnim(0, 0, -1, 0);
    if (ActorManager* actors = registry())
        actors->AddActor(this);
    // The name has three sources: the target map for transports, the record's text for ids 649 to
    // 653 and the table for the rest. Collection objects get a name but no plate.
    if (row->type == ACTORTYPE_TRANSPORT) {
        // For a transport the record's parameter is the id of the map it leads to; if that map has
        // no row, name and plate are not set.
        if (const MapSettingData* target = MapSettingCfg::instance()->getMapSettingCfgData(info->param)) {
            const std::string name = checkedFormat(CText::Instance()->GetText(1118).c_str(), target->name.c_str());
            SetName(name);
            SetShowName(name);
        }
    } else if (row->id >= 649 && row->id <= 653) {
        // The name stays as the server wrote it; the plate's markup shows its characters.
        const std::string& format = CText::Instance()->GetText(1691);
        SetName(checkedFormat(format.c_str(), info->text.c_str()));
        SetShowName(checkedFormat(format.c_str(), MarkupEscape(info->text)));
        TerritoryUI::ShareInstance()->UpdateWorldMap(info);
    } else {
        SetName(row->name);
        if (row->type != ACTORTYPE_COLLECTION)
            SetShowName(row->name);
    }
    SetNewPos(eng::Point(info->x, info->y));
    logPlaced("onLookInfoObjectList", this);
    m_animation.setOpacityFactor(0.f);
}

void CObject::update(float dt)
{
    Actor::update(dt);
    if (getActorType() != ACTORTYPE_COLLECTION)
        return;
    // Marked while an accepted quest still collects this object.
    const bool needed = CTaskMgr::Instance()->canCollectGoods(getDataID()) != 0;
    SFXModule* scene = SceneInstance::instance().getSFXModule();
    // The pointer tells whether a marker is up, so one is added only once. Without a scene module
    // nothing is stored, and the next update tries again.
    if (needed && !m_questMarker && scene) {
        AnimSFX* marker = AnimSFX::createLooping(6, 27, 1.f, eSFXLocation_SceneFrontMap, eLifeStyle_Permanent);
        marker->SetFollowCamera(false);
        // The position is taken once, so the marker would not follow an object that moved.
        marker->SetOriginPosition(getPosition());
        scene->AddSFX(marker);
        m_questMarker = marker;
    } else if (!needed && m_questMarker) {
        if (scene)
            scene->DelSFX(m_questMarker);
        // Cleared even when the scene module is gone, so that a later need makes a new marker
        // instead of trusting the old pointer.
        m_questMarker = nullptr;
    }
}
