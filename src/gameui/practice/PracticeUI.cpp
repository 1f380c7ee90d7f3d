#include "gameui/practice/PracticeUI.h"

#include "common/util/Singleton.h"

PracticeUI* PracticeUI::getInstance() { return initOnce(Singleton<PracticeUI>::instance()); }

void PracticeUI::init()
{
    // TODO: filled in with the practice hub: build the window.
    m_bInit = true;
}

void PracticeUI::unInit()
{
    // TODO: filled in with the practice hub.
}
