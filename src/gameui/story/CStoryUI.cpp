#include "gameui/story/CStoryUI.h"

CStoryUI* CStoryUI::instance()
{
    static CStoryUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CStoryUI::init()
{
    // TODO: filled in with the story book: build the window.
    m_bInit = true;
}

void CStoryUI::unInit()
{
    // TODO: filled in with the story book.
}

void CStoryUI::setShowPage()
{
    // TODO: filled in with the story book.
}

void CStoryUI::setStoryFirstPage(int)
{
    // TODO: filled in with the story book.
}

void CStoryUI::setCurPage(int)
{
    // TODO: filled in with the story book.
}
