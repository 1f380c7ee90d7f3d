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

void QVUIAnimation::update(float dt)
{
    if (m_fitHost && getParent() == m_fitHost && !waitsForSpriteData()) {
        applyFit(m_fitHost);
        m_fitHost = nullptr;
    }
    UI::update(dt);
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

bool QVUIAnimation::fitToHost(const UI* host, int anim)
{
    m_fitHost = nullptr;
    m_fitAnim = anim;
    m_fitCovers = true;
    return startFit(host);
}

bool QVUIAnimation::fitToSize(const UI* host, int anim, eng::Size size, eng::Point at)
{
    m_fitHost = nullptr;
    m_fitAnim = anim;
    m_fitCovers = false;
    m_fitSize = size;
    m_fitAt = at;
    return startFit(host);
}

bool QVUIAnimation::startFit(const UI* host)
{
    if (!host)
        return false;
    if (applyFit(host))
        return true;
    if (waitsForSpriteData())
        m_fitHost = host;
    return false;
}

bool QVUIAnimation::waitsForSpriteData() const
{
    const ASprite* body = m_animation ? m_animation->GetSprite(0) : nullptr;
    return body && !body->IsDataLoaded();
}

bool QVUIAnimation::applyFit(const UI* host)
{
    if (!m_fitCovers)
        return applySize(m_fitAnim, m_fitSize, m_fitAt);
    // The animation sits at the element's centre: of an element with a size
    // of its own, that offset is taken off, so the animation lands on the
    // host's centre and not beyond it.
    const eng::Point inside = m_animation ? m_animation->getPosition() : eng::Point();
    return applySize(m_fitAnim, eng::Size(float(host->getWidth()), float(host->getHeight())),
                     eng::Point(float(host->getWidth() / 2) - inside.x, float(host->getHeight() / 2) - inside.y));
}

bool QVUIAnimation::applySize(int anim, eng::Size size, eng::Point at)
{
    eng::Rect rect;
    if (!m_animation || !m_animation->GetAnimRect(rect, anim, 0) || rect.size.width <= 0.f || rect.size.height <= 0.f)
        return false;
    m_animation->setScaleX(size.width / rect.size.width);
    m_animation->setScaleY(size.height / rect.size.height);
    setPosition(at.x, at.y);
    return true;
}
