#include "gameui/practice/PracticeUI.h"

PracticeUI* PracticeUI::getInstance()
{
    static PracticeUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void PracticeUI::init()
{
    // TODO: filled in with the practice hub: build the window.
    m_bInit = true;
}

void PracticeUI::unInit()
{
    // TODO: filled in with the practice hub.
}
