/*
 * Turns a touch on the track into a value and shows it with a thumb and a clipped fill. Touch-down
 * and drag go through locationFromTouch and valueForLocation to setValue, which clamps, lays out
 * through needsLayout and then tells the handler. The range setters end in setValue too, so the
 * value, the picture and the handler stay in step.
 */
#include "UI/UISlider.h"

#include <algorithm>

#include "UI/UIData.h"

namespace {

// A nameless plain part of the size, without image or text.
UI* makePart(const eng::Size& size)
{
    UIData record;
    record.m_type = UI_TYPE_NORMAL;
    record.m_width = UIFloatToInt(size.width);
    record.m_height = UIFloatToInt(size.height);
    return record.createUI();
}

bool isZero(const eng::Size& size) { return size.width == 0.f && size.height == 0.f; }

}  // namespace

UISlider* UISlider::createSlider(const std::string& backImage, const std::string& progressImage,
                                 const std::string& thumbImage, const eng::Size& size, const eng::Size& progressSize,
                                 ISliderEventHandler* handler)
{
    auto* slider = new UISlider();
    slider->UI::init();
    // Set before initWithFile, whose closing setValue already reports to the handler, before the
    // caller has the slider.
    slider->m_pHandler = handler;
    slider->m_type = UI_TYPE_NORMAL;
    slider->setIsEnlarge(true);
    if (!isZero(size)) {
        slider->setSize(UIFloatToInt(size.width), UIFloatToInt(size.height));
        slider->setImage(backImage, false);
    } else {
        slider->setImage(backImage, true);
    }
    slider->setContentSize(eng::Size(float(slider->m_width), float(slider->m_height)));
    // The parts are centred from m_width and m_height, so the size has to be settled by now.
    slider->initWithFile(backImage, progressImage, thumbImage, progressSize);
    slider->autorelease();
    return slider;
}

UISlider::~UISlider() = default;

void UISlider::initWithFile(const std::string&, const std::string& progressImage, const std::string& thumbImage,
                            const eng::Size& progressSize)
{
    const int W = m_width, H = m_height;
    m_pProgress = makePart(progressSize);
    m_pProgress->setImage(progressImage, isZero(progressSize));
    m_pProgress->setPosition(float(W / 2 - m_pProgress->getWidth() / 2), float(H / 2 - m_pProgress->getHeight() / 2));
    m_pProgress->setIgnoreTouch(true);

    m_pThumb = makePart(progressSize);
    m_pThumb->setImage(thumbImage, true);
    m_pThumb->setPosition(float(-m_pThumb->getWidth() / 2), float(H / 2 - m_pThumb->getHeight() / 2));
    m_pThumb->setIgnoreTouch(true);

    addChild(m_pProgress, 0);
    addChild(m_pThumb, 2);
    m_minimumValue = 0.f;
    m_maximumValue = 1.f;
    setValue(m_minimumValue);
}

void UISlider::setValue(float value)
{
    // The handler is told on each call, even when the value stays the same; one that calls
    // setValue from its event re-enters this method.
    m_value = std::max(m_minimumValue, std::min(value, m_maximumValue));
    needsLayout();
    if (m_pHandler)
        m_pHandler->HandleSliderEvent(this, SLIDER_VALUE_CHANGED);
}

void UISlider::setMinimumValue(float value)
{
    m_minimumValue = m_minimumAllowedValue = value;
    // Keeps the span above zero: with a range of 0 to 1, a minimum of 5 makes the maximum 6 and
    // the value 5.
    if (m_minimumValue >= m_maximumValue)
        m_maximumValue = m_minimumValue + 1.f;
    setValue(m_value);
}

void UISlider::setMaximumValue(float value)
{
    m_maximumValue = m_maximumAllowedValue = value;
    if (m_maximumValue <= m_minimumValue)
        m_minimumValue = m_maximumValue - 1.f;
    setValue(m_value);
}

void UISlider::needsLayout()
{
    if (!m_pProgress || !m_pThumb)
        return;
    const float span = m_maximumValue - m_minimumValue;
    const float r = span != 0.f ? (m_value - m_minimumValue) / span : 0.f;
    const float W = float(m_width);
    // The thumb's centre sits at the share, and the fill is cut, not resized. With width 200,
    // range 0 to 50 and value 20, r is 0.4: a thumb 30 wide goes to x 65 and the clip is 80 wide.
    m_pThumb->setPositionX(W * r - float(m_pThumb->getWidth() / 2));
    m_pProgress->SetClip(eng::Rect(0.f, 0.f, W * r, float(m_height)));
}

eng::Point UISlider::locationFromTouch(eng::Touch* touch) const
{
    if (!touch)
        return eng::Point();
    eng::Point at = convertTouchToNodeSpace(touch);
    at.x = std::max(0.f, std::min(at.x, float(m_width)));
    return at;
}

float UISlider::valueForLocation(const eng::Point& at) const
{
    const float share = m_width > 0 ? at.x / float(m_width) : 0.f;
    float value = m_minimumValue + (m_maximumValue - m_minimumValue) * share;
    // The allowed bounds apply here, on the way from a touch; setValue itself checks the range
    // alone. At x 150 of 200 in a range of 0 to 100 the value is 75, and an allowed maximum of 60
    // makes it 60.
    value = std::min(value, m_maximumAllowedValue);
    return std::max(value, m_minimumAllowedValue);
}

void UISlider::sliderBegan(const eng::Point& at) { setValue(valueForLocation(at)); }

void UISlider::sliderMoved(const eng::Point& at) { setValue(valueForLocation(at)); }

// The value stays as the last down or drag left it.
void UISlider::sliderEnded(const eng::Point&) {}

void UISlider::OnEvent(TEventType kind, eng::Touch* touch)
{
    switch (kind) {
    case TE_TOUCH_DOWN: sliderBegan(locationFromTouch(touch)); break;
    case TE_DRAG: sliderMoved(locationFromTouch(touch)); break;
    case TE_CLICK: sliderEnded(locationFromTouch(touch)); break;
    default: break;
    }
    UI::OnEvent(kind, touch);
}
