#include "gameui/welfare/CGrowUpUI.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player.h"

CGrowUpUI* CGrowUpUI::instance() { return initOnce(Singleton<CGrowUpUI>::instance()); }

void CGrowUpUI::init()
{
    // TODO: filled in with the welfare screens: build the window.
    m_bInit = true;
}

void CGrowUpUI::unInit()
{
    // TODO: filled in with the welfare screens.
}

void CGrowUpUI::ReceivedStateData(std::vector<pk::GrowUpWayData>&)
{
    // TODO: filled in with the grow-up goals window.
}

void CGrowUpUI::ReceivedRewardData(int, int)
{
    // TODO: filled in with the grow-up goals window.
}

void CGrowUpUI::Open()
{
    // TODO: filled in with the grow-up goals.
}
