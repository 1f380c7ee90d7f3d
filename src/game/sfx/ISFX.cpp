/*
 * Holds the base effect, the sprite animation effect and the character rush, with the helper that
 * draws a node by hand. AnimSFX embeds its animation node, so each new position is copied into
 * that node before drawing. SprintSFX has no picture: SetData() fixes start, direction and
 * distance, each Update() moves the character one step, and end() marks the effect as over through
 * a negative life time.
 */
#include "game/sfx/ISFX.h"

#include <cmath>

#include "app/RootScene.h"
#include "common/sprite/ASprite.h"
#include "engine/Director.h"
#include "engine/RenderBackend.h"
#include "game/actor/Charactor.h"
#include "game/map/Map.h"
#include "game/sprite/Animation.h"

void DrawNodeTransformed(eng::Node* node)
{
    if (!node)
        return;
    // A node in its parent's place (an actor's own figure) draws under the parent's matrix as it is.
    if (node->isInParentPlace()) {
        node->draw();
        return;
    }
    eng::RenderBackend* backend = eng::Director::getInstance()->getRenderBackend();
    // Push and pop must stay paired, or the matrix would leak into later drawing; without a
    // backend the node still gets its draw call.
    if (backend)
        backend->pushTransform(node->nodeToParentTransform());
    node->draw();
    if (backend)
        backend->popTransform();
}

// ---- ISFX ------------------------------------------------------------------------------

ISFX::ISFX() = default;
ISFX::~ISFX() = default;

void ISFX::Update(float dt)
{
    if (m_lifeStyle == eLifeStyle_Timed)
        m_lifeTime -= dt;
}

void ISFX::SetPosition(const eng::Point& position)  // NOLINT(bugprone-virtual-near-miss): see ISFX.h
{
    SetPosition(static_cast<int>(position.x), static_cast<int>(position.y));
}

void ISFX::SetPosition(int x, int y)
{
    m_sfxPosition = eng::Point(float(x), float(y));
    setPosition(m_sfxPosition);
}

// ---- AnimSFX ---------------------------------------------------------------------------

AnimSFX::AnimSFX()
{
    m_animation.init();
    setPrefetchSize(sizeof(AnimSFX));
}

AnimSFX::~AnimSFX() = default;

AnimSFX* AnimSFX::create()
{
    auto* sfx = new AnimSFX();
    sfx->init();
    return sfx;
}

AnimSFX* AnimSFX::createLooping(int kind, int anim, float scale, SFXLocation location, LifeStyle style)
{
    AnimSFX* sfx = create();
    sfx->Initialize();
    Animation* animation = sfx->GetAnimation();
    animation->LoadASprite(0, kind, 0, 1, false, false);
    animation->setAnim(anim, 0, -1, 0);
    animation->setScale(scale);
    sfx->SetSFXLocation(location);
    sfx->SetLifeStyle(style);
    sfx->SetLifeTime(animation->getAnimTime(anim));
    return sfx;
}

void AnimSFX::WidenTo(float width, int anim)
{
    m_widenWidth = width;
    m_widenAnim = anim;
    // Tried at once; if the sprite data is still loading, Update() repeats it until applyWiden()
    // returns true.
    m_widenPending = !applyWiden();
}

bool AnimSFX::applyWiden()
{
    const ASprite* body = m_animation.GetSprite(0);
    // Only a sprite still loading is waited for; with no sprite at all the attempt counts as done.
    if (body && !body->IsDataLoaded())
        return false;
    eng::Rect own;
    if (m_animation.GetAnimRect(own, m_widenAnim, 0) && own.size.width > 0.f) {
        const float ratio = m_widenWidth / own.size.width;
        // For a width of 120, a frame 80 wide gives scale 1.5, while one 160 wide gives 0.75 and
        // is held at 1.
        m_animation.setScale(ratio > 1.f ? ratio : 1.f);
    }
    return true;
}

void AnimSFX::Update(float dt)
{
    if (m_widenPending)
        m_widenPending = !applyWiden();
    ISFX::Update(dt);
    m_animation.update(dt);
}

void AnimSFX::SetPosition(int x, int y)
{
    ISFX::SetPosition(x, y);
    m_animation.setPosition(GetPosition());
}

void AnimSFX::draw()
{
    if (isVisible())
        DrawNodeTransformed(&m_animation);
}

// ---- SprintSFX -------------------------------------------------------------------------

SprintSFX::SprintSFX()
{
    SetLifeStyle(eLifeStyle_Timed);
    SetLifeTime(1.f);
}

SprintSFX* SprintSFX::create()
{
    auto* sfx = new SprintSFX();
    sfx->init();
    return sfx;
}

void SprintSFX::SetData(Charactor* charactor, const eng::Point& target)
{
    m_charactor = charactor;
    if (!charactor)
        return;
    m_startPos = charactor->getPosition();
    m_moveDir = target - m_startPos;
    m_distance = m_moveDir.length();
    // Makes the direction one unit long; a target at the start point gives a zero direction
    // instead of a division by zero, and the first update then ends the rush.
    m_moveDir = m_distance > 0.f ? m_moveDir * (1.f / m_distance) : eng::Point();
    m_targetPos = target;
    charactor->EnableTail(true);
    charactor->SetTailNum(15);
}

void SprintSFX::end()
{
    if (m_charactor)
        m_charactor->EnableTail(false);
    // Negative marks the rush as finished: Update() returns early from now on.
    SetLifeTime(-1.f);
}

void SprintSFX::Update(float dt)
{
    // The base Update() is not called, so the life time of 1 set in the constructor does not run
    // down; distance, not time, ends the rush.
    if (!m_charactor || GetLifeTime() < 0.f)
        return;
    const eng::Point at = m_charactor->getPosition();
    if (std::fabs(at.x - m_targetPos.x) > 1000.f || std::fabs(at.y - m_targetPos.y) > 1000.f) {
        end();
        return;
    }
    const eng::Point next = at + m_moveDir * (dt * 1000.f);
    const eng::Point run = next - m_startPos;
    // Squared lengths avoid a root. The step that would reach or pass the target is not taken:
    // over 100 units at 16 a step, the character stops at 96, since the next step gives 112.
    if (run.x * run.x + run.y * run.y >= m_distance * m_distance) {
        end();
        return;
    }
    Map* map = RootScene::GetMap();
    // Map cells are 32 units wide, so x 100 lies in column 3; a negative cost ends the rush before
    // the character enters the cell.
    if (map && map->getMapData() && map->getCost(int(next.x) / 32, int(next.y) / 32) < 0) {
        end();
        return;
    }
    m_charactor->SetNewPos(next);
}
