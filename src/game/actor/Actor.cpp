/*
 * Gives an actor on the map its body animation, effects, name label, state flags and fading trail.
 * Each frame update advances these parts and draw shows them, with the trail ghosts drawn by the
 * same animation object as the body. The actor type decides much of it: init gives only some types
 * an effect module, and only the hero moves the camera. Sprites may finish loading late, so the
 * name is placed by update once the body has its data.
 */
#include "game/actor/Actor.h"

#include <cmath>

#include "BaseModule/AbnormalState/AbnormalState.h"
#include "UI/UIData.h"
#include "UI/UIText.h"
#include "app/RootScene.h"
#include "engine/Director.h"
#include "engine/RenderBackend.h"
#include "game/actor/ActorManager.h"
#include "game/actor/MonsterCfg.h"
#include "game/map/Map.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/setting/CSystemSetUI.h"

// The state module gets a pointer to an actor that is still being constructed, so its constructor
// can't rely on a finished actor.
Actor::Actor() : m_abnormalStateModule(new AbnormalStateModule(this))
{
    m_animation.init();
    setPrefetchSize(sizeof(Actor));
}

Actor::~Actor()
{
    delete m_abnormalStateModule;
    m_abnormalStateModule = nullptr;
    m_sfxModule.reset();
    // The label and the icon are children of the node, which owns them, so the pointers are only
    // dropped here.
    m_nameLabel = nullptr;
    m_pkIcon = nullptr;
    m_tails.reset();
    // The registry is told last, with both the id and the pointer, and only while a scene exists
    // to ask for it.
    if (RootScene::GetScene())
        if (ActorManager* actors = RootScene::GetActorManager())
            actors->forgetDestroyedActor(m_actorID, this);
}

// The actor comes back autoreleased: a caller that wants to keep it must retain it or add it to a
// parent.
Actor* Actor::node()
{
    Actor* actor = new Actor();
    actor->init();
    actor->autorelease();
    return actor;
}

CTransport* CTransport::node()
{
    auto* transport = new CTransport();
    transport->autorelease();
    return transport;
}

bool Actor::init()
{
    if (!eng::Node::init())
        return false;
    // The type and the id must be set before init: the type decides whether there is a module at
    // all, and the id is handed to the module here. The two null tests keep a repeated init from
    // adding a second module or shadow.
    switch (static_cast<int>(m_actorType)) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 11: {
        if (!m_sfxModule) {
            m_sfxModule.emplace().Initialize(m_actorID);
        }
        if (!m_shadowEffect) {
            AnimSFX* shadow = AnimSFX::createLooping(6, 19, 1.f, eSFXLocation_Back, eLifeStyle_Permanent);
            m_sfxModule->AddSFX(shadow);
            m_shadowEffect = shadow;
        }
        break;
    }
    default: break;
    }
    return true;
}

// The smaller y, the larger the order, and x only decides within nearly equal y. (300, 2) gives
// -19700 and (0, 1) gives -10000, so the second has the higher order.
int Actor::GetZOrder() const { return static_cast<int>(getPositionX() - 10000.f * getPositionY()); }

// Folds eight directions onto three animations: 0, 1 and 7 give action + 0; 2, 3, 5 and 6 give
// action + 1; 4 gives action + 2. Action numbers therefore have to lie at least three apart.
int Actor::GetAnimID(int action, int dir) { return action + (dir <= 4 ? dir / 2 : (8 - dir) / 2); }

float Actor::GetAnimationTime(int action) { return m_animation.getAnimTime(GetAnimID(action, m_dir)); }

Map* Actor::GetMap() const { return RootScene::GetMap(); }

void Actor::ProcessAnimaEvent(AnimaEvent*) {}

// Starts the current animation again now that its sprite is there, with the -1 that
// ChangeAnimation passes for a loop.
void Actor::DelayASpriteLoadCallBack() { m_animation.setAnim(m_animation.getAnim(), 0, -1, 0); }

// Empty here, so the shown name equals the plain one and updateShowNamePos asks for no icon.
std::string Actor::GetPkProctedAppendName() { return std::string(); }

bool Actor::hasBodyData() const
{
    const ASprite* body = GetSprite();
    return body && body->IsDataLoaded();
}

const eng::Rect& Actor::getSelectRect() const
{
    // The function returns a reference, so the empty rectangle has to outlive the call.
    static const eng::Rect kEmpty;
    const ASprite* body = GetSprite();
    return body ? body->getRectSelect() : kEmpty;
}

// Each bit is a separate reason to be gray. After bits 1 and 2 are set and 1 is cleared, the mask
// is 2 and drawAnimation still draws gray.
void Actor::setGray(int mask, bool on)
{
    if (on)
        m_grayMask |= unsigned(mask);
    else
        m_grayMask &= ~unsigned(mask);
}

void Actor::addAnimationSprite(int id, int kind, int sex, int variant, bool force, bool noReplace)
{
    m_animation.SetHostEventHandler(this);
    m_animation.LoadASprite(id, kind, sex, variant, force, noReplace);
}

// Wing 0 and effect 0 mean none, while body and weapon are loaded even for variant 0. For the wing
// the number itself takes the place of the camp as the sprite id. The effect also needs a module,
// which init makes only for some types.
void Actor::loadPackedLook(const MonsterLook& look)
{
    addAnimationSprite(look.camp, 1, look.sex, look.bodyVariant, false, false);
    addAnimationSprite(look.camp, 12, look.sex, look.weaponVariant, false, false);
    if (look.wing != 0)
        addAnimationSprite(look.wing, 14, look.sex, 0, false, false);
    if (look.effect != 0 && GetSFXModule())
        GetSFXModule()->AddSFX(AnimSFX::createLooping(6, look.effect, 1.5f, eSFXLocation_Back, eLifeStyle_Permanent));
}

void Actor::ChangeAnimation(int action, int dir, bool loop, int group)
{
    // The same action and direction leave the running animation alone, even when loop or group
    // differ. Directions 2 and 3 share their animation with 5 and 6, and the second argument is
    // what tells them apart.
    if (action != m_animID || dir != m_dir)
        m_animation.setAnim(GetAnimID(action, dir), (dir == 2 || dir == 3) ? 1 : 0, loop ? -1 : 1, group);
    m_animID = action;
    m_dir = dir;
}

void Actor::SetNewPos(const eng::Point& position)
{
    setPosition(position);
    // GetZOrder reads the position, so the reordering has to follow setPosition.
    if (eng::Node* parent = getParent())
        parent->reorderChild(this, GetZOrder());
    if (m_actorType == ACTORTYPE_HERO) {
        if (Map* map = RootScene::GetMap())
            map->SetCameraTarget(position);
        if (ActorManager* actors = RootScene::GetActorManager())
            actors->onHeroPosSet();
    }
}

// ---- state flags -----------------------------------------------------------------------

void Actor::setStateFlag(unsigned flags)
{
    const unsigned before = m_stateFlag;
    // Stored before the callbacks, so they see the new flags. Only bits that changed are reported,
    // one call each from the lowest up: going from 6 to 3 reports bit 0 as on and bit 2 as off,
    // and nothing for bit 1.
    m_stateFlag = flags;
    for (int bit = 0; bit < 32; ++bit) {
        const unsigned mask = 1u << bit;
        if ((flags & mask) && !(before & mask))
            onStateFlagChanged(mask, true);
        else if (!(flags & mask) && (before & mask))
            onStateFlagChanged(mask, false);
    }
}

// Calls back even when the bits were set already, and once for the whole mask: 5 gives one call
// with 5, where setStateFlag would make two.
void Actor::addStateFlag(unsigned mask)
{
    m_stateFlag |= mask;
    onStateFlagChanged(mask, true);
}

void Actor::removeStateFlag(unsigned mask)
{
    m_stateFlag &= ~mask;
    onStateFlagChanged(mask, false);
}

// ---- name label ------------------------------------------------------------------------

void Actor::SetShowName(const std::string& text)
{
    if (text.empty())
        return;
    m_shownName = text;
    // The plain name is kept because updateShowNamePos compares it with the shown one: a
    // difference means that a suffix was added and the icon is due.
    m_plainShownName = m_shownName;
    m_shownName += GetPkProctedAppendName();
    removeChildByTag(kTagNameLabel);
    m_nameLabel = UIText::initUITextWithString(m_shownName, 18.f, eng::Size(0.f, 0.f), 17, false);
    if (m_nameLabel) {
        // The names go over the bodies of the whole layer, each a picture on the label atlas.
        m_nameLabel->setDrawnLater(true);
        m_nameLabel->setRunsDrawnAsPictures(true);
        addChild(m_nameLabel, 0, kTagNameLabel);
    }
    // The new label has no position yet. If the body is not loaded, the call below does nothing
    // and update tries again each frame.
    m_namePlaced = false;
    updateShowNamePos();
}

void Actor::SetUnShowName()
{
    if (m_nameLabel)
        removeChildByTag(kTagNameLabel);
    if (m_pkIcon)
        removeChildByTag(kTagPkIcon);
    // Removing the children may free them, so the pointers must not stay behind for update to use.
    m_nameLabel = nullptr;
    m_pkIcon = nullptr;
}

void Actor::resetNamePosition() { m_namePlaced = false; }

void Actor::updateShowNamePos()
{
    // Runs each frame but works only until the label is placed; without body data the height is
    // not known yet.
    if (!m_nameLabel || m_namePlaced || !hasBodyData())
        return;
    // Centres the label and puts it 20 above the body, scaled with it: width 80, height 100 and
    // scale 1.5 give (-40, 180).
    m_nameLabel->setPosition(float(-(m_nameLabel->getWidth() / 2)),
                             (getSelectRect().size.height + 20.f) * m_animation.getScaleY());
    m_namePlaced = true;
    SetPKProctIcon(m_shownName != m_plainShownName && !m_plainShownName.empty());
    if (m_actorType == ACTORTYPE_HERO || m_actorType == ACTORTYPE_PLAYER) {
        resetNamePosition();
        // Set again because resetNamePosition clears it; otherwise the label and the icon would be
        // placed anew each frame.
        m_namePlaced = true;
    }
}

// The old icon goes first, so repeated calls never leave two. The new one stands above the body
// or, without a body, above the name label.
void Actor::SetPKProctIcon(bool show)
{
    removeChildByTag(kTagPkIcon);
    m_pkIcon = nullptr;
    if (!show)
        return;
    UIData record;
    record.m_type = 4;
    record.m_width = record.m_height = 20;
    UI* icon = record.createUI();
    if (!icon)
        return;
    icon->setImageByFullPath("Icon/SkillIcon/s85.png", false);
    if (GetSprite())
        icon->setPosition(-10.f, getSelectRect().size.height + 46.f);
    else if (m_nameLabel)
        icon->setPosition(-10.f, m_nameLabel->getPositionY() + 46.f);
    m_pkIcon = icon;
    addChild(icon, 0, kTagPkIcon);
}

// ---- trail -----------------------------------------------------------------------------

void Actor::resetTails()
{
    m_tails = std::make_unique<Tail_t[]>(size_t(m_tailNum));
    // update moves the position on before it writes, so the first ghost goes to slot 1, or to 0
    // when there is just one slot.
    m_tailPos = 0;
    m_tailLastTime = m_tailTime = 0.f;
}

// Switching on starts an empty trail, and switching off frees it at once. The slow way out is
// m_tailStopping, with which update lets the ghosts fade and then switches off.
void Actor::EnableTail(bool on)
{
    m_tailEnabled = on;
    m_tailStopping = false;
    if (on)
        resetTails();
    else
        m_tails.reset();
}

void Actor::SetTailNum(int n)
{
    // Refusing 0 and less keeps the count usable as an array size and as the divisor of the fade
    // in update. An accepted count drops the ghosts shown so far.
    if (n <= 0 || n == m_tailNum)
        return;
    m_tailNum = n;
    resetTails();
}

// ---- frame -----------------------------------------------------------------------------

void Actor::update(float dt)
{
    // 1. fade-in
    const float factor = m_animation.getOpacityFactor();
    // Half a unit per second, so a fade from 0 takes about two seconds.
    m_animation.setOpacityFactor(factor < 1.f ? factor + dt * 0.5f : 1.f);
    // 2. name labels of players and pets follow the shield setting
    if ((m_actorType == ACTORTYPE_PLAYER || m_actorType == ACTORTYPE_PET) && m_nameLabel)
        m_nameLabel->setVisible(!CSystemSetUI::instance()->isSet(eShield_NameLabels));
    // 3.
    updateShowNamePos();
    // 4. children; one that removes itself does not make the next be skipped
    for (size_t i = 0; i < getChildrenCount();) {
        eng::Node* child = getChildren()[i];
        // The child may remove itself in its update; the retain keeps it alive until the
        // comparison is done, so its address can't be taken by a new child. The index moves on
        // only when the same child is still in this place.
        child->retain();
        child->update(dt);
        const bool same = i < getChildrenCount() && getChildren()[i] == child;
        child->release();
        if (same)
            ++i;
    }
    // 5, 6.
    m_animation.update(dt);
    if (m_sfxModule)
        m_sfxModule->Update(dt);
    // 7. trail
    if (!m_tailEnabled || !m_tails)
        return;
    m_tailTime += dt;
    // At most one ghost per frame, however long the frame was.
    if (m_tailTime - m_tailLastTime > 0.02f) {
        m_tailLastTime = m_tailTime;
        if (!m_tailStopping) {
            // The slots form a ring, so a new ghost overwrites the oldest one.
            if (++m_tailPos >= m_tailNum)
                m_tailPos = 0;
            Tail_t& ghost = m_tails[size_t(m_tailPos)];
            ghost.active = true;
            ghost.alpha = 150;
            ghost.anim = m_animation.getAnim();
            ghost.frame = m_animation.getFrame();
            // Keeps the place where the actor stood, so the ghost stays behind when the actor
            // moves on.
            ghost.transform = nodeToParentTransform();
        }
    }
    // Spreads the starting alpha of 150 over the time the ring takes to fill. Ten slots make 0.2 s
    // or 750 per second, so a dt of 0.0165 takes off 12.
    const int fade = static_cast<int>(150.f / (float(m_tailNum) * 0.02f) * dt);
    bool allFaded = true;
    for (int i = 0; i < m_tailNum; ++i) {
        Tail_t& ghost = m_tails[size_t(i)];
        if (!ghost.active)
            continue;
        ghost.alpha -= fade;
        if (ghost.alpha < 0)
            ghost.alpha = 0;
        else
            allFaded = false;
    }
    // Frees the ghosts, so it has to come after the loop over them.
    if (allFaded && m_tailStopping)
        EnableTail(false);
}

void Actor::drawAnimation()
{
    // Set on every call, since the body and the ghosts share this animation; fly state 1 lifts
    // either by 150.
    m_animation.setPosition(m_flyState == 1 ? eng::Point(0.f, 150.f) : eng::Point());
    m_animation.SetGray(m_grayMask != 0);
    DrawNodeTransformed(&m_animation);
}

void Actor::draw()
{
    Map* map = RootScene::GetMap();
    if (!map)
        return;
    if (m_sfxModule)
        m_sfxModule->RenderBack();
    if (!isDead() && map->getMapData()) {
        // Map cells are 32 units wide and high, so (100, 70) lies in cell (3, 2). A dead actor
        // skips this and keeps its last opacity.
        const int cx = static_cast<int>(getPositionX() / 32.f), cy = static_cast<int>(getPositionY() / 32.f);
        m_animation.setOpacity(map->IsTransparent(cx, cy) ? 150 : 255);
    }
    drawAnimation();
    if (m_sfxModule)
        m_sfxModule->RenderFront();
    if (!m_tailEnabled || !m_tails)
        return;
    eng::RenderBackend* backend = eng::Director::getInstance()->getRenderBackend();
    if (!backend)
        return;
    // The ghosts are drawn with the actor's own animation, so its state is saved here and put back
    // after the loop; otherwise the next update would go on from a ghost's frame.
    const int opacity = m_animation.getOpacity(), frame = m_animation.getFrame(), anim = m_animation.getAnim();
    // Cancels the actor's own transform. The ghosts' transforms were recorded relative to the
    // parent, and without this the actor's present place would be added to them.
    backend->pushTransform(nodeToParentTransform().inverted());
    for (int i = 0; i < m_tailNum; ++i) {
        const Tail_t& ghost = m_tails[size_t(i)];
        if (!ghost.active)
            continue;
        backend->pushTransform(ghost.transform);
        eng::Node::draw();
        m_animation.setOpacity(ghost.alpha);
        m_animation.setAnimID(ghost.anim);
        m_animation.setFrame(ghost.frame);
        drawAnimation();
        backend->popTransform();
    }
    m_animation.setOpacity(opacity);
    m_animation.setFrame(frame);
    m_animation.setAnimID(anim);
    backend->popTransform();
}
