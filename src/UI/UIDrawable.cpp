/*
 * Draws the element as usual and then, if a callback is set, lets it draw on top.
 */
#include "UI/UIDrawable.h"

UIDrawable::UIDrawable() { m_type = UI_TYPE_DRAWABLE; }

void UIDrawable::draw()
{
    UI::draw();
    if (m_drawCallBack)
        m_drawCallBack(this);
}
