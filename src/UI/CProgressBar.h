// A bar or radial fill over the engine's progress timer, with an optional
// timed fill that advances by itself each frame.
#pragma once

#include <cstdint>
#include <string>

#include "UI/UI.h"

namespace eng {
class ProgressTimer;
}

class CProgressBar : public UI {
public:
    CProgressBar();
    explicit CProgressBar(const char* name);
    ~CProgressBar() override;

    // A bar of the size whose timer shows the picture scaled to it;
    // direction 0 fills up, 1 drains; autoreleased.
    static CProgressBar* initPB(const std::string& timerImage, const eng::Size& size, int direction, bool autoFill);
    // A bar that takes the frame picture's size, the timer picture centred in it.
    static CProgressBar* initPBHasBaseFrame(const std::string& frameImage, const std::string& timerImage, int direction,
                                            bool autoFill);

    // 0 radial, 1 bar.
    void setType(int type);
    void setPercentage(float percentage);
    float getPercentage() const;
    // Shows the bar: a fill from 0 to 100 % takes `duration` seconds.
    void startProgress(float duration, float percentage);
    // Moves the percentage by t x 100 / duration: up for direction 0, else down.
    void updatePercentage(float t, int direction);
    void completeProgress(int64_t, int);
    void interruptProgress();
    void setDisplayText(const std::string& text);

    void update(float dt) override;
    void draw() override;

    eng::ProgressTimer* getTimer() const { return m_pTimer; }
    float getDuration() const { return m_duration; }
    int getDirection() const { return m_direction; }
    bool isAuto() const { return m_bAuto; }

private:
    // An empty bar element: autoreleased, ignoring touches.
    static CProgressBar* makeBar(int direction, bool autoFill);
    // Adds the timer of the picture, as a bar.
    void addTimer(const std::string& image);

    eng::ProgressTimer* m_pTimer = nullptr;
    float m_duration = 0.f;
    float m_percentage = 0.f;
    int m_direction = 0;
    bool m_bAuto = false;
};
