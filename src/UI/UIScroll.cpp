#include "UI/UIScroll.h"

UIScroll::UIScroll() { m_type = UI_TYPE_SCROLL; }
