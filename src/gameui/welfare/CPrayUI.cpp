#include "gameui/welfare/CPrayUI.h"

#include "common/util/Singleton.h"

CPrayUI* CPrayUI::instance() { return &Singleton<CPrayUI>::instance(); }

void CPrayUI::update(float)
{
    // TODO: filled in with the welfare screens.
}

void CPrayUI::uninit()
{
    // TODO: filled in with the welfare screens.
}

void CPrayUI::show(bool)
{
    // TODO: filled in with the pray window.
}
