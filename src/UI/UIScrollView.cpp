#include "UI/UIScrollView.h"

UIScrollView::UIScrollView() { m_type = UI_TYPE_SCROLLVIEW; }
