/*
 * Drives a character through its frame and through the events that change it. Attacks run through
 * shared state: entering the attack state stores the combat id, and the hit event of the attack
 * animation later passes that id to CombatModule. Buffs are kept once per id, and their visuals
 * are added and removed along with the list entries. Chat lines are drawn at random in initChat,
 * wait in a list until their condition holds, then go to the bubble and are dropped. The motion
 * manager exists only after init, while the command queue and the state machine exist from
 * construction.
 */
#include "game/actor/Charactor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BaseModule/AbnormalState/AbnormalState.h"
#include "BaseModule/Combat/CombatModule.h"
#include "UI/UIData.h"
#include "UI/UITextEx.h"
#include "app/RootScene.h"
#include "common/sprite/ASprite.h"
#include "common/tables/ColorCfg.h"
#include "common/tables/SkillCfg.h"
#include "common/tables/base.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/BuffCfg.h"
#include "game/actor/CHero.h"
#include "game/actor/CharactorChatCfg.h"
#include "game/actor/DirectionModule.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/AspriteManager.h"
#include "gameui/chat/CChat.h"
#include "gameui/main/Target.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "platform/bridge/JavaBridge.h"
#include "update/updateGlobal.h"

Charactor::Charactor() : m_cmdSystem(std::in_place), m_stateMachine(std::in_place, this)
{
    setPrefetchSize(sizeof(Charactor));
}

Charactor::~Charactor()
{
    if (m_hpBar)
        m_hpBar->release();
    // Taken down by hand so that the three go while the buff list, the chat lines and the Actor
    // base still exist; left to the member order, those lists would go first.
    m_stateMachine.reset();
    m_cmdSystem.reset();
    m_motionManager.reset();
}

bool Charactor::init()
{
    // A second init keeps the existing manager and its modules. Until the first one, the four
    // module getters below return null, so their callers test the result.
    if (!m_motionManager)
        m_motionManager.emplace(this);
    return Actor::init();
}

RoutingModule* Charactor::GetRoutingModule()
{
    return m_motionManager ? static_cast<RoutingModule*>(m_motionManager->GetMotionModule(eMotionType_Routing))
                           : nullptr;
}

DirectionModule* Charactor::GetDirectionModule()
{
    return m_motionManager ? static_cast<DirectionModule*>(m_motionManager->GetMotionModule(eMotionType_Direction))
                           : nullptr;
}

TeleportModule* Charactor::GetTeleportModule()
{
    return m_motionManager ? static_cast<TeleportModule*>(m_motionManager->GetMotionModule(eMotionType_Teleport))
                           : nullptr;
}

BeatBackModule* Charactor::GetBeatBackModule()
{
    return m_motionManager ? static_cast<BeatBackModule*>(m_motionManager->GetMotionModule(eMotionType_BeatBack))
                           : nullptr;
}

// ---- rules ---------------------------------------------------------------------------

bool Charactor::IsAbleToAttack(int skillID) const
{
    // Death and flag 0x100000 refuse any skill, even one without a table row.
    if (isDead() || isStateFlag(0x100000))
        return false;
    const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(skillID);
    // Without a row there is no Use_Spec to consult, so flag 0x1 alone decides.
    if (!row)
        return !isStateFlag(0x1);
    // Each of these two flags lets through only skills with the matching Use_Spec bit. With both
    // 0x200 and 0x80 set, a skill needs both bits, so Use_Spec 3 passes while 1 or 2 fails.
    if (isStateFlag(0x200) && !(row->Use_Spec & 1))
        return false;
    if (isStateFlag(0x80) && !(row->Use_Spec & 2))
        return false;
    return !isStateFlag(0x40000) && !isStateFlag(0x80000);
}

bool Charactor::IsAbleToBeenAttack() const { return !isDead() && getActorType() != ACTORTYPE_NPC; }

bool Charactor::IsAbleToMove() const
{
    return !isDead() && m_stateMachine->getCurrentState() != eCharactorState_Attack;
}

// ---- state machine owner ---------------------------------------------------------------

int Charactor::getStateTransitionInfo(int fromState, int toState)
{
    if (fromState < 0 || fromState >= eCharactorState_Count || toState < 0 || toState >= eCharactorState_Count)
        // The first state of a new machine (-1) is reached by force only.
        return 0;
    // The table is flat, one row per state left and one column per state entered: going from 1 to
    // 2 reads index eCharactorState_Count + 2.
    return CharacterStateTransTable()[fromState * eCharactorState_Count + toState];
}

void Charactor::playStateAnimation(int state, int param)
{
    switch (state) {
    case eCharactorState_Idle: ChangeAnimation(6, getDir(), true, 0); break;
    case eCharactorState_Move: ChangeAnimation(9, param, true, 0); break;
    case eCharactorState_Attack: ChangeAnimation(0, getDir(), false, 0); break;
    case eCharactorState_Death: ChangeAnimation(3, getDir(), false, 0); break;
    default: break;
    }
}

float Charactor::stateAnimationTime(CharactorState state)
{
    switch (state) {
    case eCharactorState_Attack: return GetAnimationTime(0);
    case eCharactorState_Death: return GetAnimationTime(3);
    default: return 0.f;
    }
}

void Charactor::onStateEnter(int state, int param)
{
    switch (state) {
    case eCharactorState_Attack: {
        // Kept for ProcessAnimaEvent, which runs later and has no other way to know which combat
        // its hit belongs to.
        m_combatID = param;
        if (m_motionManager)
            m_motionManager->StopMotion();
        CombatData* combat = CombatModule::instance().GetCombatData(param);
        ActorManager* actors = RootScene::GetActorManager();
        Actor* target = combat && actors ? actors->FindActor(combat->targetID) : nullptr;
        // Turn to the target only if there is a direction to turn to: the character itself, or a
        // target on the same spot, would give a zero vector.
        if (target && target != this && target->getPosition() != getPosition()) {
            const int facing = MotionManager::GetDirByVector(target->getPosition() - getPosition());
            // A negative result means no facing was found; the old one stays.
            if (facing >= 0)
                setDir(facing);
        }
        break;
    }
    case eCharactorState_Death:
        if (m_motionManager)
            m_motionManager->StopMotion();
        break;
    case eCharactorState_Vanish:
        // Players and the hero are not removed here. Others are handed over by id to the actor
        // manager for removal.
        if (getActorType() != ACTORTYPE_PLAYER && getActorType() != ACTORTYPE_HERO)
            if (ActorManager* actors = RootScene::GetActorManager())
                actors->DelayDelActor(getActorID());
        // The target display must not go on showing a character that has vanished.
        if (Target::instance()->getTargetID() == getActorID())
            Target::instance()->HideTargetInfo();
        break;
    default: break;
    }
}

void Charactor::ProcessAnimaEvent(AnimaEvent* event)
{
    // Only type 1 events count, and only during the attack state, so an event arriving after the
    // attack was broken off causes no hit.
    if (!event || event->type != 1 || m_stateMachine->getCurrentState() != eCharactorState_Attack)
        return;
    eng::Point at;
    // The first parameter is x and the second y; parameters 30 and 12 give the point (30, 12). A
    // missing one leaves that coordinate at its default.
    auto it = event->params.begin();
    if (it != event->params.end()) {
        at.x = float(it->value);
        if (++it != event->params.end())
            at.y = float(it->value);
    }
    CombatModule::instance().HandleAttackSuccess(m_combatID, at);
}

void Charactor::DelayASpriteLoadCallBack() { m_stateMachine->setState(m_stateMachine->getCurrentState(), getDir()); }

// ---- death and revival -----------------------------------------------------------------

void Charactor::onDead()
{
    // Only data changes here; entering the death state is a separate step.
    setLife(0);
    setperlife(0.f);
    addStateFlag(kStateDead);
    // update merely skips the motion manager for the dead, so a path left standing would still be
    // there at revival.
    if (RoutingModule* routing = GetRoutingModule())
        routing->CleanPath();
}

void Charactor::onRevive(int life, int lifeMax)
{
    setLife(life);
    setLifeMax(lifeMax);
    // A maximum of 0 gives a fraction of 0, never inf or NaN.
    setperlife(lifeMax > 0 ? float(life) / float(lifeMax) : 0.f);
    removeStateFlag(kStateDead);
    // Forced, so that leaving death does not depend on the transition table. The life values are
    // set and the dead flag is cleared before the idle state is entered.
    m_stateMachine->setStateForce(eCharactorState_Idle, getDir());
    if (getActorType() == ACTORTYPE_HERO)
        drawPkKillOtherName();
}

// ---- buffs -------------------------------------------------------------------------------

CharactorBuff* Charactor::FindBuff(int buffID)
{
    // The pointer goes into the vector: adding or deleting a buff can make it invalid, so use it
    // at once and don't store it.
    for (CharactorBuff& buff : m_buffList)
        if (buff.buffID == buffID)
            return &buff;
    return nullptr;
}

namespace {

// Copies everything but the icon. AddBuff looks the icon up only for a new buff, so copying it
// from a repeated one could wipe the known icon.
void refreshTiming(CharactorBuff& into, const CharactorBuff& from)
{
    into.startTime = from.startTime;
    into.buffID = from.buffID;
    into.reserved1 = from.reserved1;
    into.reserved2 = from.reserved2;
    into.duration = from.duration;
    into.value = from.value;
}

}  // namespace

void Charactor::AddBuff(CharactorBuff& buff)
{
    // A repeated buff only restarts its timing. Its visuals are already up and the hook at the end
    // is not called again.
    if (CharactorBuff* known = FindBuff(buff.buffID)) {
        refreshTiming(*known, buff);
        return;
    }
    const BuffData* row = BuffCfg::instance()->getBuffCfgData(buff.buffID);
    if (!row)
        return;
    // This also writes to the caller's object, which is why the parameter is not const.
    buff.icon = row->BUFF_ICON;
    m_buffList.push_back(buff);
    int front = row->BUFF_Show_Front, back = row->BUFF_Show_Back;
    // With the fashion flag set, a show value of 20 becomes 0 on either side, and other values
    // pass unchanged: front 20 and back 5 become 0 and 5.
    if (getItemFashionFlag()) {
        if (front == 20)
            front = 0;
        if (back == 20)
            back = 0;
    }
    GetAbnormalStateModule()->AddAbnormalState(row->Buff_id, BuffCfg::getSFXIndex(row->BUFF_Front_Group), front,
                                               static_cast<SFXLoaction>(row->BUFF_Show_Front_Pos),
                                               BuffCfg::getSFXIndex(row->BUFF_Back_Group), back,
                                               static_cast<SFXLoaction>(row->BUFF_Show_Back_Pos), row->BUFF_Scale);
    // Called once the list holds the new buff, so an override sees the final state.
    ChangeBuffBecauseBuff();
}

// Unlike AddBuff, this stores an unknown buff as it comes: no table check, no icon lookup, no
// visuals and no hook.
void Charactor::UpdateBuff(const CharactorBuff& buff)
{
    if (CharactorBuff* known = FindBuff(buff.buffID))
        refreshTiming(*known, buff);
    else
        m_buffList.push_back(buff);
}

bool Charactor::DelBuff(int buffID)
{
    for (auto it = m_buffList.begin(); it != m_buffList.end(); ++it) {
        if (it->buffID == buffID) {
            GetAbnormalStateModule()->DelAbnormalState(buffID);
            m_buffList.erase(it);
            // The hook sees the list without the buff. The loop must end here too, as the erase
            // has made the iterator invalid.
            ChangeBuffBecauseBuff();
            return true;
        }
    }
    return false;
}

void Charactor::DelAllBuffEffect()
{
    // Takes down the visuals only; the entries stay in the list.
    for (const CharactorBuff& buff : m_buffList)
        GetAbnormalStateModule()->DelAbnormalState(buff.buffID);
}

// ---- frame -------------------------------------------------------------------------------

void Charactor::update(float dt)
{
    // Commands come first, so that what they start is acted on in the same frame by the motion and
    // state steps below.
    m_cmdSystem->UpdateCMDSystem();
    Actor::update(dt);
    // A finished animation asks for idle through setState rather than by force, so the transition
    // table has its say on which states may end this way.
    if (m_animation.isEnd())
        m_stateMachine->setState(eCharactorState_Idle, getDir());
    if (!isDead() && m_motionManager)
        m_motionManager->Update(dt);
    m_stateMachine->updateMachine(dt);
    // Never reset, so a timed chat line counts its seconds from the character's first update.
    m_chatClock += dt;
    if (chatLineDue())
        checkChatLines();
}

void Charactor::draw()
{
    Actor::draw();
    // Only the current target gets the extras below, and an actor with id 0 never counts as the
    // target.
    if (Target::instance()->getTargetID() != getActorID() || getActorID() == 0)
        return;
    if (getActorType() == ACTORTYPE_MONSTER)
        DrawHP();
    checkCanBeenAttackByHero_DrawName();
}

void Charactor::checkCanBeenAttackByHero_DrawName()
{
    CHero* hero = game::hero();
    if (!hero || hero == this)
        return;
    auto* player = getActorType() == ACTORTYPE_PLAYER ? dynamic_cast<CPlayer*>(this) : nullptr;
    const bool hasLabel = getChildByTag(kTagNameLabel) != nullptr;
    if (hero->isDead()) {
        // State 2 marks the dead hero's colour as already applied, so it is set once. Without a
        // label the state stays as it is, and the next draw tries again.
        if (m_nameColorState == 2 || !hasLabel)
            return;
        if (const ColorData* c = ColorCfg::instance()->getHeroDeadColor(); c && player)
            player->setNameColor(c->red, c->green, c->blue);
        m_nameColorState = 2;
        return;
    }
    const bool hostile = hero->canAttackTargetForNameColor(this);
    if (!hasLabel)
        return;
    // 1 for a target the hero can attack, 0 for one he cannot. Writing either also clears the 2,
    // so the hero's next death recolours the name.
    m_nameColorState = hostile ? 1 : 0;
    const ColorData* c =
        hostile ? ColorCfg::instance()->getCanAttackColor() : ColorCfg::instance()->getCanNotAttackColor();
    if (c && player)
        player->setNameColor(c->red, c->green, c->blue);
}

void Charactor::drawPkKillOtherName()
{
    ActorManager* actors = RootScene::GetActorManager();
    CHero* hero = game::hero();
    Map* map = RootScene::GetMap();
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    // Only maps with pkFlag_Camp set recolour names.
    if (!hero || !setting || !setting->pkFlag_Camp)
        return;
    for (const auto& [id, actor] : actors->GetMapActors()) {
        if (!actor || actor == hero || actor->getActorType() != ACTORTYPE_PLAYER)
            continue;
        auto* player = dynamic_cast<CPlayer*>(actor);
        if (!player || CTeam_logicCfg::Instance()->isPlayerInTeam(id))
            continue;
        // Colour 1 marks players the hero can attack, 3 the others. Team members were skipped
        // above and keep the colour they have.
        player->setNameColor(hero->canAttackTargetForNameColor(player) ? 1 : 3);
    }
}

void Charactor::DrawHP()
{
    if (Target::instance()->getTargetID() != getActorID() || !hasBodyData())
        return;
    int r[4] = {};
    GetSprite()->GetFrameRect(r, 0, 0, 0, 0, 0, 0);
    // Rows grow downwards, so the body's top edge is negated and 15 units are added: a top of -80
    // puts the bar at 95.
    const eng::Point anchor(0.f, float(15 - r[1]));
    // The bar sprite is held while the character lives, so its asynchronous
    // load is not started again every frame.
    if (!m_hpBar)
        m_hpBar = AspriteManager::instance().LoadSprite(SpriteInfo{0, 6, 0, 1}, false, false);
    ASprite* bar = m_hpBar;
    if (!bar)
        return;
    if (bar->IsDataLoaded()) {
        int b[4] = {};
        bar->GetFrameRect(b, 0, int(anchor.x), int(anchor.y), 0, 0, 0);
        // The rectangle is in file rows (y down) around the anchor; the clip
        // spans it in either direction, so only its width decides.
        const float y0 = std::min(float(b[1]), 2.f * anchor.y - float(b[3]));
        const float y1 = std::max(float(b[3]), 2.f * anchor.y - float(b[1]));
        const eng::Point origin = convertToWorldSpace(eng::Point(float(b[0]), y0));
        // Life shortens the width alone: a bar 60 wide at a fraction of 0.5 is clipped to 30.
        eng::Rect clip(origin.x, origin.y, float(b[2] - b[0]) * m_perlife, y1 - y0);
        // Frame 1 is painted whole as the background; frame 0, clipped to the remaining life, goes
        // over it.
        bar->PaintFrame(1, anchor.x, anchor.y, 0, 0, 0, 255, false);
        if (eng::GLView* view = eng::GLView::getShared()) {
            const eng::Size frame = view->getFrameSize(), design = view->getDesignResolutionSize();
            if (design.width > 0.f && design.height > 0.f) {
                // The clip is wanted in pixels of the window, not design units: a frame 1920 wide
                // over a design width of 960 doubles x and width.
                const float sx = frame.width / design.width, sy = frame.height / design.height;
                clip = eng::Rect(clip.origin.x * sx, clip.origin.y * sy, clip.size.width * sx, clip.size.height * sy);
            }
        }
        clip = eng::Rect(float(int(clip.origin.x)), float(int(clip.origin.y)), float(int(clip.size.width)),
                         float(int(clip.size.height)));
        // After cutting to whole pixels nothing may be left, as at zero life; then only the
        // background shows.
        if (clip.size.width > 0.f && clip.size.height > 0.f) {
            bar->SetClip(clip);
            bar->PaintFrame(0, anchor.x, anchor.y, 0, 0, 0, 255, false);
            // The sprite is kept between frames, so a clip left on it would also cut the next
            // background.
            bar->ResetClip();
        }
    }
}

// ---- speech bubbles and idle chat --------------------------------------------------------

void Charactor::initChat()
{
    // The types match those of the chat table: 1 for NPCs, 0 for monsters. Other characters have
    // no idle lines.
    int type = -1;
    if (getActorType() == ACTORTYPE_NPC)
        type = 1;
    else if (getActorType() == ACTORTYPE_MONSTER)
        type = 0;
    if (type < 0)
        return;
    const ChatCfgDatas* rows = CharactorChatCfg::instance()->getChatCfgData(type, getDataID());
    if (!rows)
        return;
    for (const ChatCfgData& row : *rows) {
        // This also keeps the random pick below from dividing by zero.
        if (row.texts.empty())
            continue;
        CharactorChatData line;
        line.type = row.chatType;
        line.id = row.id;
        // Voice number 12 gives "Music/chat12.spd"; 0 leaves the line silent.
        if (row.chat != 0)
            line.voice = "Music/chat" + std::to_string(row.chat) + ".spd";
        line.text = row.texts[size_t(lrand48() % long(row.texts.size()))];
        switch (row.chatType) {
        case 1: line.param = row.param1; break;
        case 2:
            if (row.param1 == row.param2)
                line.param = row.param1;
            else if (row.param1 < row.param2)
                line.param = row.param1 + 1 + int(lrand48() % long(row.param2 - row.param1));
            else
                line.param = row.param1 >= 1 ? 1 + int(lrand48() % long(row.param1)) : 0;
            break;
        case 3: line.param = 0; break;
        // Continues the row loop, so a line of unknown type is never queued.
        default: continue;
        }
        m_chatLines.push_back(line);
    }
    summariseChatLines();
}

void Charactor::summariseChatLines()
{
    // The infinities are values no clock or life can reach, so an empty list is never due. Timed
    // lines at 11 and 30 with low-life lines at 3000 and 5000 give 11 and 5000.
    m_chatDueClock = HUGE_VALF;
    m_chatDueLife = -HUGE_VALF;
    m_chatOnDeath = false;
    for (const CharactorChatData& line : m_chatLines) {
        switch (line.type) {
        case 2: m_chatDueClock = std::min(m_chatDueClock, float(line.param)); break;
        case 3: m_chatOnDeath = true; break;
        case 1: m_chatDueLife = std::max(m_chatDueLife, float(line.param)); break;
        default: break;
        }
    }
}

void Charactor::checkChatLines()
{
    // The first line due, in list order.
    for (auto it = m_chatLines.begin(); it != m_chatLines.end(); ++it) {
        bool due = false;
        switch (it->type) {
        case 2: due = m_chatClock >= float(it->param); break;
        case 3: due = isDead(); break;
        // The parameter is in ten-thousandths of full life: 3000 is due below 0.3, not at exactly
        // 0.3.
        case 1: due = m_perlife * 10000.f < float(it->param); break;
        default: break;
        }
        if (!due)
            continue;
        // Copied because the erase destroys the entry. The list and its summary are brought up to
        // date before the line is shown.
        const CharactorChatData line = *it;
        m_chatLines.erase(it);
        summariseChatLines();
        ShowChatDialog(line.text);
        if (!line.voice.empty())
            playVoice(line.voice);
        // One line a frame; others already due follow in later frames.
        return;
    }
}

void Charactor::playVoice(const std::string& file)
{
    const std::string path = updateGlobal::getInstance()->get_sdCardPath_android() + "/quorvel" +
                             updateGlobal::getInstance()->m_channelSuffix + "/Release_Res/" +
                             getFixedMusicPath(file.c_str());
    // A failed call is only logged, as the bubble is already showing by then.
    if (!bridge::callStaticVoid("com/velqomart/quorvel/C2Java2", "playMusic", "(Ljava/lang/String;)V", {path}))
        Log::GetInstance()->error_out("%s %d: error to get methodInfo", __FILE__, __LINE__);
}

void Charactor::ShowChatDialog(const std::string& text)
{
    // The bubble is made once and reused. If it cannot be created, the text does not reach the
    // chat window either.
    if (!m_bubble) {
        UIData record;
        record.m_type = 4;
        record.m_width = record.m_height = 64;
        record.m_strImage = "paopao.png";
        m_bubble = record.createUI();
        if (!m_bubble)
            return;
        // With the names, after the bodies of the whole layer: the last child, it then
        // goes over its own name and the names behind, and under the names in front.
        m_bubble->setDrawnLater(true);
        addChild(m_bubble);
        m_bubble->setUserData(this);
        m_bubble->setUpdateFunc(&Charactor::OnDialogUIUpdate);
        m_bubble->setIgnoreTouch(true);
    }
    m_bubble->Top();
    m_bubble->setVisible(true);
    // Undoes the fade of the previous line, which may have left the bubble hidden and nearly
    // transparent.
    m_bubble->setColor(eng::Color4B{255, 255, 255, 255});
    m_bubbleAge = 0.f;
    m_bubble->removeAllChildren();
    // The extended label: links and emoticons show as in the chat line.
    UITextEx* label = UITextEx::initUITextWithString(text, 0.f, eng::Size(200.f, 0.f), 18, 0, 0);
    if (label) {
        const int widest = label->getMaxLineWidth();
        // Leaves 5 units on each side: a widest line of 150 gives 160. From 190 on, the width is
        // fixed at 210, the 200 of the label plus both margins.
        const int width = widest > 189 ? 210 : widest + 10;
        m_bubble->setSize(width, label->getHeight() + 10);
        m_bubble->setContentSize(eng::Size(float(width), float(label->getHeight() + 10)));
        label->setPosition(5.f, 5.f);
        m_bubble->addChild(label);
    }
    // Centred over the character, so a width of 160 starts at -80. Without body data there is no
    // height to measure, and 100 is used.
    m_bubble->setPosition(float(-(m_bubble->getWidth() / 2)),
                          hasBodyData() ? getSelectRect().size.height + 20.f : 100.f);
    if (getActorType() == ACTORTYPE_MONSTER || getActorType() == ACTORTYPE_NPC) {
        ChatText line;
        line.m_type = CHAT_CHANNEL_NPC;
        line.m_senderId = getActorID();
        line.m_senderName = GetName();
        line.m_content = text;
        CChat::instance()->AddChat(line);
    }
}

bool Charactor::OnDialogUIUpdate(UI* bubble, float dt)
{
    auto* owner = bubble ? static_cast<Charactor*>(bubble->getUserData()) : nullptr;
    if (!owner)
        return false;
    owner->m_bubbleAge += dt;
    // Fully opaque for 6 seconds, then alpha drops by 100 a second. It is stored as a whole
    // number, so each step rounds down: a frame of 0.016 s takes 255 to 253.
    if (owner->m_bubbleAge >= 6.f) {
        const float alpha = float(bubble->getColor().a) - dt * 100.f;
        // Hidden instead of converted, since a negative value does not fit the unsigned byte.
        if (alpha < 0.f)
            bubble->setVisible(false);
        else
            bubble->setColor(eng::Color4B{255, 255, 255, static_cast<uint8_t>(alpha)});
    }
    bubble->Top();
    return false;
}
