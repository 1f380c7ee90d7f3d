/*
 * Trails a player with an animated sprite. Each update compares the owner's state flags and
 * direction with the last ones seen, picks the animation from them, then starts or advances a
 * straight glide towards the owner. The picture comes from the level or the fashion table, and a
 * fashion hides the level look until it is cleared. One effect object is created for the first
 * sprite and reloaded for later ones. While the owner's isSheild() holds, both updating and
 * drawing stop.
 */
#include "MagicSystem/CMagicWeaponFollow.h"

#include <cmath>

#include "MagicSystem/CMagicFashionConfig.h"
#include "MagicSystem/CMagicWeaponConfig.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "game/actor/CPlayer.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"

namespace {

constexpr int kArtifactSprite = 18;
constexpr unsigned kFlyFlag = 32;

eng::Point sum(const eng::Point& a, const eng::Point& b) { return eng::Point(a.x + b.x, a.y + b.y); }
eng::Point difference(const eng::Point& a, const eng::Point& b) { return eng::Point(a.x - b.x, a.y - b.y); }
eng::Point times(const eng::Point& a, float k) { return eng::Point(a.x * k, a.y * k); }
float length(const eng::Point& a) { return std::sqrt(a.x * a.x + a.y * a.y); }

}  // namespace

CMagicWeaponFollow* CMagicWeaponFollow::create(CPlayer* owner)
{
    auto* follower = new CMagicWeaponFollow();
    follower->Actor::init();
    follower->autorelease();
    follower->init(owner);
    return follower;
}

CMagicWeaponFollow::CMagicWeaponFollow() : m_effects(std::make_unique<SFXModule>()) {}

CMagicWeaponFollow::~CMagicWeaponFollow() = default;

void CMagicWeaponFollow::init(CPlayer* owner)
{
    m_effects->Initialize(0);
    m_owner = owner;
    if (owner)
        setPosition(sum(owner->getPosition(), eng::Point(kOffset, kOffset)));
}

void CMagicWeaponFollow::showSprite(int sprite)
{
    // Only the first sprite creates the effect and adds it to the module; a later one just loads
    // another sprite into the same animation.
    if (!m_effect) {
        m_effect = AnimSFX::create();
        m_effect->Initialize();
        m_effects->AddSFX(m_effect);
    }
    Animation* anim = m_effect->GetAnimation();
    // The follower is the animation's host, so a sprite whose textures wait for memory
    // shows its replacement and gets them when they arrive.
    anim->SetHostEventHandler(this);
    anim->LoadASprite(sprite, kArtifactSprite, 0, 1, false, false);
    anim->setAnim(3, 0, -1, 0);
    m_effect->SetSFXLocation(eSFXLocation_Front);
    m_effect->SetLifeStyle(eLifeStyle_Permanent);
    m_effect->SetPosition(0, 0);
    m_sprite = sprite;
}

void CMagicWeaponFollow::reset_magic_weapon_level(int level)
{
    // Stored even while a fashion is shown, so that clearing the fashion brings back the newest
    // level and not the one from before it.
    m_level = level;
    if (m_fashion != 0)
        return;
    // A level without a record leaves the current sprite in place.
    if (const CMagicWeaponData* rec = CMagicWeaponConfig::instance()->getDataByLevel(level))
        showSprite(rec->icon);
}

void CMagicWeaponFollow::set_fashion(int fashionId)
{
    if (fashionId < 1) {
        // Zeroed before the call, because reset_magic_weapon_level returns without touching the
        // sprite while a fashion is set.
        m_fashion = 0;
        reset_magic_weapon_level(m_level);
        return;
    }
    if (fashionId == m_fashion)
        return;
    const SMagicFashion* rec = CMagicFashionConfig::instance()->getDataByID(fashionId);
    if (!rec) {
        // An unknown fashion shows the level look and lets level changes through.
        Log::GetInstance()->debug_out("CMagicWeaponFollow fashion %d not in the table", fashionId);
        m_fashion = 0;
        reset_magic_weapon_level(m_level);
        return;
    }
    m_fashion = fashionId;
    showSprite(rec->moId);
}

void CMagicWeaponFollow::update(float dt)
{
    // The remembered state and direction stay untouched here, so a change made meanwhile is
    // noticed by the first update that gets past this test.
    if (m_owner && m_owner->isSheild())
        return;
    m_effects->Update(dt);
    if (!m_owner)
        return;
    const int state = static_cast<int>(m_owner->getStateFlag());
    if (state != m_lastState) {
        update_state(state);
        m_lastState = state;
    }
    const int dir = m_owner->getDir();
    if (dir != m_lastDir) {
        update_dir(dir);
        m_lastDir = dir;
    }
    const float d = length(difference(m_owner->getPosition(), getPosition()));
    const float width = eng::Director::getInstance()->getWinSize().width;
    // Past one window width the follower jumps instead of gliding. It lands 160 off on both axes,
    // about 226 from the owner, which is more than kFollowDistance, so a glide normally starts on
    // the next update even if the owner stands still.
    if (d > width) {
        setPosition(sum(m_owner->getPosition(), eng::Point(kOffset, kOffset)));
        move_down();
    } else if (d > kFollowDistance && !m_moving) {
        // Target and velocity are fixed when the glide starts; the owner's later steps do not bend
        // it. The velocity is the whole gap per unit of dt, so a longer gap is flown faster: a gap
        // of 200 ends within 32 of the target, after 168 covered, at a dt total of about 0.84.
        m_moveTarget = m_owner->getPosition();
        m_moveVelocity = difference(m_moveTarget, getPosition());
        m_moving = true;
    }
    if (m_moving)
        update_position(dt);
}

void CMagicWeaponFollow::update_position(float dt)
{
    // One step, never past the target: a long frame lands on it.
    const eng::Point left = difference(m_moveTarget, getPosition());
    eng::Point step = times(m_moveVelocity, dt);
    if (length(step) >= length(left))
        step = left;
    setPosition(sum(getPosition(), step));
    if (length(difference(m_moveTarget, getPosition())) < kArriveDistance)
        move_down();
}

// The flags themselves are not used: a state change may have switched flying on or off, so the
// animation is picked again for the same direction. In the first update that direction is still -1
// and takes the default case, until the direction check right after it corrects it.
void CMagicWeaponFollow::update_state(int) { update_dir(m_lastDir); }

// Directions go in pairs that share an animation, and 0 to 3 are mirrored by a negative scale.
// Flying uses animations 0 to 2, otherwise 3 to 5: direction 2 in flight is animation 1 mirrored,
// direction 6 in flight the same one unmirrored. Direction 8 takes 3 in both cases.
void CMagicWeaponFollow::update_dir(int dir)
{
    if (!m_owner)
        return;
    const bool fly = m_owner->isStateFlag(kFlyFlag);
    int anim = 0;
    float scaleX = 1.f;
    switch (dir) {
    case 0:
    case 1:
        anim = fly ? 0 : 3;
        scaleX = -1.f;
        break;
    case 2:
    case 3:
        anim = fly ? 1 : 4;
        scaleX = -1.f;
        break;
    case 4:
    case 5: anim = fly ? 2 : 5; break;
    case 6:
    case 7: anim = fly ? 1 : 4; break;
    case 8: anim = 3; break;
    default: break;
    }
    // No sprite has been shown yet, so there is nothing to turn.
    if (!m_effect)
        return;
    if (Animation* animation = m_effect->GetAnimation()) {
        animation->setAnim(anim, 0, -1, 0);
        animation->setScaleX(scaleX);
    }
}

void CMagicWeaponFollow::draw()
{
    if (m_owner && m_owner->isSheild())
        return;
    m_effects->RenderBack();
    Actor::draw();
    m_effects->RenderFront();
}
