/*
 * Wraps a progress timer in a UI element and can move its percentage over time. The two factories
 * build the element, add the timer as a child and fit it, either scaled to a given size or centred
 * in a frame picture. startProgress sets the duration and the starting percentage; update then
 * advances bars made with autoFill through updatePercentage until they reach the end of their
 * direction. A duration of 0 means that no timed movement is running.
 */
#include "UI/CProgressBar.h"

#include "UI/UIBatchRenderer.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

CProgressBar::CProgressBar() = default;

CProgressBar::CProgressBar(const char*) {}

CProgressBar::~CProgressBar() = default;

CProgressBar* CProgressBar::makeBar(int direction, bool autoFill)
{
    auto* bar = new CProgressBar();
    bar->UI::init();
    bar->m_type = UI_TYPE_NORMAL;
    bar->autorelease();
    bar->setIgnoreTouch(true);
    bar->m_direction = direction;
    bar->m_bAuto = autoFill;
    return bar;
}

void CProgressBar::addTimer(const std::string& image)
{
    eng::Sprite* sprite = eng::Sprite::create(image);
    // A picture that does not load leaves the bar without a timer; the other methods test for that
    // and go by m_percentage.
    m_pTimer = sprite ? eng::ProgressTimer::create(sprite) : nullptr;
    if (!m_pTimer)
        return;
    m_pTimer->setType(eng::ProgressTimerType::Bar);
    addChild(m_pTimer);
}

CProgressBar* CProgressBar::initPB(const std::string& timerImage, const eng::Size& size, int direction, bool autoFill)
{
    CProgressBar* bar = makeBar(direction, autoFill);
    bar->setSize(UIFloatToInt(size.width), UIFloatToInt(size.height));
    bar->setContentSize(eng::Size(float(bar->m_width), float(bar->m_height)));
    bar->addTimer(timerImage);
    if (eng::ProgressTimer* timer = bar->m_pTimer) {
        const eng::Size picture = timer->getContentSize();
        // Guards the division by the picture's size. A picture of 100 x 10 in a bar of 200 x 20 is
        // scaled by 2 both ways.
        if (picture.width > 0.f && picture.height > 0.f)
            timer->setScale(size.width / picture.width, size.height / picture.height);
        timer->setPosition(float(bar->m_width / 2), float(bar->m_height / 2));
    }
    return bar;
}

CProgressBar* CProgressBar::initPBHasBaseFrame(const std::string& frameImage, const std::string& timerImage,
                                               int direction, bool autoFill)
{
    CProgressBar* bar = makeBar(direction, autoFill);
    // The frame has to be set first, since the bar's width and height used below come from it.
    bar->setImageByFullPath(frameImage, true);
    bar->setContentSize(eng::Size(float(bar->m_width), float(bar->m_height)));
    bar->addTimer(timerImage);
    if (eng::ProgressTimer* timer = bar->m_pTimer) {
        const eng::Size picture = timer->getContentSize();
        // With the anchor in the corner, half the size difference centres the picture: a 180 wide
        // timer in a 200 wide frame starts at x 10.
        timer->setAnchorPoint(eng::Point(0.f, 0.f));
        timer->setPosition((float(bar->m_width) - picture.width) / 2.f, (float(bar->m_height) - picture.height) / 2.f);
    }
    return bar;
}

void CProgressBar::setType(int type)
{
    if (m_pTimer)
        m_pTimer->setType(type == 0 ? eng::ProgressTimerType::Radial : eng::ProgressTimerType::Bar);
}

void CProgressBar::setPercentage(float percentage)
{
    // Kept without a picture too, so a timed fill still runs to its end.
    m_percentage = percentage < 0.f ? 0.f : percentage > 100.f ? 100.f : percentage;
    if (m_pTimer)
        m_pTimer->setPercentage(percentage);
}

// The timer's own value wins when there is one; m_percentage answers only for a bar without a
// picture.
float CProgressBar::getPercentage() const { return m_pTimer ? m_pTimer->getPercentage() : m_percentage; }

// The percentage is where the movement starts, so a draining bar is normally given 100. Without
// autoFill the bar stays there until someone calls updatePercentage or setPercentage.
void CProgressBar::startProgress(float duration, float percentage)
{
    setVisible(true);
    m_duration = duration;
    setPercentage(percentage);
}

void CProgressBar::updatePercentage(float t, int direction)
{
    // Without a duration there is no rate to fill at.
    if (m_duration <= 0.f)
        return;
    // For a duration of 4 seconds, a frame of 0.5 moves the bar by 12.5 points.
    const float step = t * 100.f / m_duration;
    setPercentage(getPercentage() + (direction == 0 ? step : -step));
}

void CProgressBar::completeProgress(int64_t, int)
{
    setVisible(false);
    // Zeroing the duration is what stops the timed movement, as update does not look at
    // visibility. The percentage stays where it was.
    m_duration = 0.f;
}

void CProgressBar::interruptProgress()
{
    setVisible(false);
    m_duration = 0.f;
}

void CProgressBar::setDisplayText(const std::string& text) { setText(text); }

void CProgressBar::update(float dt)
{
    if (!m_bAuto)
        return;
    // Each direction stops at its own end, 100 for filling and 0 for draining; other direction
    // values do not move by themselves.
    if (m_direction == 0 && getPercentage() < 100.f)
        updatePercentage(dt, 0);
    else if (m_direction == 1 && getPercentage() > 0.f)
        updatePercentage(dt, 1);
}

void CProgressBar::draw()
{
    UIBatchRenderer* renderer = UIBatchRenderer::instance();
    const bool filling = getPercentage() != 0.f;
    // What earlier elements left in the batch goes out before this bar is drawn. At 0 percent both
    // flushes are skipped.
    if (filling)
        renderer->flush();
    UI::draw();
    // The timer draws straight to GL: the element's own picture goes first.
    if (filling)
        renderer->flush();
}
