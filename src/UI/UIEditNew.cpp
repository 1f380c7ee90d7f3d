#include "UI/UIEditNew.h"

UIEditNew::UIEditNew() { m_type = UI_TYPE_EDIT; }

bool UIEditNew::attachWithIME()
{
    // TODO: the edit box attaches the engine's text-input field here.
    m_bAttached = true;
    return true;
}

bool UIEditNew::detachWithIME()
{
    // TODO: the edit box detaches the engine's text-input field here.
    m_bAttached = false;
    return true;
}
