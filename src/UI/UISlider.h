// A slider over a float range: a back picture, a fill that shows the chosen
// share of the track and a thumb. A touch picks the value under the finger,
// kept within the allowed sub-range; every change of the value is reported
// to the handler.
#pragma once

#include <string>

#include "UI/UI.h"

enum SliderEventType : int {
    SLIDER_VALUE_CHANGED = 1,
};

class ISliderEventHandler {
public:
    virtual ~ISliderEventHandler() = default;
    virtual void HandleSliderEvent(UI* slider, SliderEventType kind) = 0;
};

class UISlider : public UI {
public:
    // The slider of size `size` (the back image's size when zero) with its
    // fill of `progressSize` (the image's size when zero); autoreleased.
    static UISlider* createSlider(const std::string& backImage, const std::string& progressImage,
                                  const std::string& thumbImage, const eng::Size& size, const eng::Size& progressSize,
                                  ISliderEventHandler* handler);
    ~UISlider() override;

    // Builds the fill (centred) and the thumb; the range becomes 0 to 1.
    void initWithFile(const std::string& backImage, const std::string& progressImage, const std::string& thumbImage,
                      const eng::Size& progressSize);

    virtual float getValue() const { return m_value; }
    // Clamped to the range, laid out, then reported.
    virtual void setValue(float value);
    virtual float getMinimumValue() const { return m_minimumValue; }
    // Also the lowest allowed value; a minimum not below the maximum moves
    // the maximum to it + 1.
    virtual void setMinimumValue(float value);
    virtual float getMaximumValue() const { return m_maximumValue; }
    // Also the highest allowed value; a maximum not above the minimum moves
    // the minimum to it - 1.
    virtual void setMaximumValue(float value);
    virtual float getMinimumAllowedValue() const { return m_minimumAllowedValue; }
    virtual void setMinimumAllowedValue(float value) { m_minimumAllowedValue = value; }
    virtual float getMaximumAllowedValue() const { return m_maximumAllowedValue; }
    virtual void setMaximumAllowedValue(float value) { m_maximumAllowedValue = value; }
    // Thumb and fill at the value's place.
    virtual void needsLayout();

    // The touch in the slider's space, x within [0, width].
    eng::Point locationFromTouch(eng::Touch* touch) const;
    // The value at a point, within the allowed range.
    float valueForLocation(const eng::Point& at) const;
    void sliderBegan(const eng::Point& at);
    void sliderMoved(const eng::Point& at);
    void sliderEnded(const eng::Point& at);
    // Down and drag move the value; then the element's own events.
    void OnEvent(TEventType kind, eng::Touch* touch) override;

    UI* getProgress() const { return m_pProgress; }
    UI* getThumb() const { return m_pThumb; }

private:
    UISlider() = default;

    float m_value = 0.f;
    float m_minimumValue = 0.f;
    float m_maximumValue = 0.f;
    float m_minimumAllowedValue = 0.f;
    float m_maximumAllowedValue = 0.f;
    UI* m_pProgress = nullptr;
    UI* m_pThumb = nullptr;
    ISliderEventHandler* m_pHandler = nullptr;
};
