#include "game/sprite/QVUIAnimation.h"

#include "UI/UIBatchRenderer.h"
#include "common/sprite/ASprite.h"
#include "game/sprite/Animation.h"

QVUIAnimation::QVUIAnimation() { m_type = UI_TYPE_ANIMATION; }

QVUIAnimation::~QVUIAnimation() = default;

bool QVUIAnimation::init()
{
    if (!m_animation) {
        m_animation = new Animation();
        m_animation->init();
        addChild(m_animation);
        m_animation->release();
    }
    m_animation->setPosition(float(m_width / 2), float(m_height / 2));
    return true;
}

void QVUIAnimation::draw()
{
    // The element's own picture joins the queued pictures, and all of them
    // go out before the animation node (a child) paints over them.
    UI::draw();
    UIBatchRenderer::instance()->flush();
}

void QVUIAnimation::setAnimationInfo(int id, int actorType, int anim, float scale, int loops, int sex, int variant)
{
    if (!m_animation)
        init();
    m_animation->LoadASprite(id, actorType, sex, variant, false, false);
    // The sprite's data loads on the resource worker: until it has come, its
    // count says nothing, and the animation itself waits for it and plays
    // nothing for an index the loaded sprite lacks.
    ASprite* body = m_animation->GetSprite(0);
    if (body && body->IsDataLoaded() && anim >= body->GetAnimNumber())
        return;
    m_animation->setAnim(anim, 0, loops, 0);
    m_animation->setScale(scale);
}

void QVUIAnimation::setAnimScaleX(float x)
{
    if (m_animation)
        m_animation->setScaleX(x);
}

void QVUIAnimation::setAnimScaleY(float y)
{
    if (m_animation)
        m_animation->setScaleY(y);
}
