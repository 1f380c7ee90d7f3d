#include "UI/QVUIAnimation.h"

#include "UI/UIBatchRenderer.h"

QVUIAnimation::QVUIAnimation() { m_type = UI_TYPE_ANIMATION; }

void QVUIAnimation::draw()
{
    UIBatchRenderer::instance()->flush();
    UI::draw();
    // TODO: the animation view draws its actor animation here.
}
