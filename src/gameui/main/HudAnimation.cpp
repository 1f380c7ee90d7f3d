#include "gameui/main/HudAnimation.h"

#include "UI/UI.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"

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
    animation->setPosition(float(host->getWidth() / 2), float(host->getHeight() / 2));
    return true;
}
