#include "gameui/main/HudAnimation.h"

#include "UI/UI.h"
#include "UI/UIData.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/main/HudElements.h"

QVUIAnimation* createEffectAnimation(const std::string& name, int anim)
{
    QVUIAnimation* animation = hud::animation(name, 0, 0);
    animation->setAnimationInfo(0, 6, anim, 1.f, -1, 0, 1);
    return animation;
}

bool fitHudAnimation(QVUIAnimation* animation, int anim, const UI* host)
{
    if (!animation || !host)
        return false;
    eng::Rect rect;
    Animation* a = animation->getAnimation();
    if (!a || !a->GetAnimRect(rect, anim, 0) || rect.size.width <= 0.f || rect.size.height <= 0.f)
        return false;
    animation->setAnimScaleX(float(host->getWidth()) / rect.size.width);
    animation->setAnimScaleY(float(host->getHeight()) / rect.size.height);
    // The animation sits at the element's centre: of an element with a size
    // of its own, that offset is taken off, so the animation lands on the
    // host's centre and not beyond it.
    const eng::Point inside = a->getPosition();
    animation->setPosition(float(host->getWidth() / 2) - inside.x, float(host->getHeight() / 2) - inside.y);
    return true;
}

void addFittedFocusAnimation(UI* host, int anim)
{
    UIData record;
    record.m_type = 7;
    record.m_strName = "FocusRectAnimation";
    auto* frame = dynamic_cast<QVUIAnimation*>(record.createUI());
    if (!frame)
        return;
    frame->setAnimationInfo(0, 6, anim, 1.f, -1, 0, 1);
    fitHudAnimation(frame, anim, host);
    host->addChild(frame);
}
