#include "engine/ProgressTimer.h"

#include "engine/Sprite.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (sprite == nullptr)
        return nullptr;
    ProgressTimer* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        timer->release();
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() = default;

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!init())
        return false;
    m_fullRect = sprite->getTextureRect();
    m_sprite = Sprite::createWithTexture(sprite->getTexture(), m_fullRect);
    if (m_sprite == nullptr)
        return false;
    m_sprite->setAnchorPoint(Point(0.f, 0.f));
    addChild(m_sprite);
    setContentSize(Size(m_fullRect.size.width, m_fullRect.size.height));
    setAnchorPoint(Point(0.5f, 0.5f));
    refresh();
    return true;
}

void ProgressTimer::setMidpoint(const Point& midpoint)
{
    m_midpoint = midpoint;
    refresh();
}

void ProgressTimer::setBarChangeRate(const Point& rate)
{
    m_rate = rate;
    refresh();
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = percentage < 0.f ? 0.f : percentage > 100.f ? 100.f : percentage;
    refresh();
}

void ProgressTimer::refresh()
{
    if (m_sprite == nullptr)
        return;
    const float f = m_percentage / 100.f;
    const float fullW = m_fullRect.size.width, fullH = m_fullRect.size.height;
    // Along an axis with a change rate the shown part grows from the
    // midpoint's side; without one the axis shows whole.
    const float w = m_rate.x > 0.f ? fullW * f : fullW;
    const float h = m_rate.y > 0.f ? fullH * f : fullH;
    const float x = m_midpoint.x >= 1.f ? fullW - w : m_midpoint.x <= 0.f ? 0.f : (fullW - w) * m_midpoint.x;
    const float y = m_midpoint.y >= 1.f ? fullH - h : m_midpoint.y <= 0.f ? 0.f : (fullH - h) * m_midpoint.y;
    m_sprite->setVisible(w > 0.f && h > 0.f);
    // Texel rows count down from the texture's top: the node's y from the bottom.
    m_sprite->setTextureRect(Rect(m_fullRect.origin.x + x, m_fullRect.origin.y + (fullH - y - h), w, h));
    m_sprite->setPosition(x, y);
}

} // namespace eng
