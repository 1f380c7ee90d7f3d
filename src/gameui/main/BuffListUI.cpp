#include "gameui/main/BuffListUI.h"

BuffListUI* BuffListUI::instance()
{
    static BuffListUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void BuffListUI::init()
{
    // TODO: filled in with the main screen: build the window.
    m_bInit = true;
}

void BuffListUI::Open(Charactor* character, int, int)
{
    if (!character)
        return;
    // TODO: filled in with the buff list popup: the window at (x, y).
    instance()->setShowBuffCharactor(character);
}

void BuffListUI::unInit()
{
    // TODO: filled in with the main screen.
}
