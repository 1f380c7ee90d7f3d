/*
 * Makes animation elements that loop a shared UI effect, either free-standing with no size or
 * fitted to a host and added to it.
 */
#include "gameui/main/HudAnimation.h"

#include "UI/UI.h"
#include "UI/UIData.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/main/HudElements.h"

QVUIAnimation* createEffectAnimation(const std::string& name, int anim)
{
    QVUIAnimation* animation = hud::animation(name, 0, 0);
    animation->setAnimationInfo(0, 6, anim, 1.f, -1, 0, 1);
    return animation;
}

QVUIAnimation* addFittedFocusAnimation(UI* host, int anim)
{
    UIData record;
    record.m_type = 7;
    record.m_strName = "FocusRectAnimation";
    auto* frame = dynamic_cast<QVUIAnimation*>(record.createUI());
    if (!frame)
        return nullptr;
    frame->setAnimationInfo(0, 6, anim, 1.f, -1, 0, 1);
    // The fit needs the animation set first, and the host then holds the frame as its child.
    frame->fitToHost(host, anim);
    host->addChild(frame);
    return frame;
}
