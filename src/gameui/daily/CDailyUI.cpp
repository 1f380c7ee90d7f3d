#include "gameui/daily/CDailyUI.h"

#include "common/util/Singleton.h"

CDailyUI* CDailyUI::instance() { return &Singleton<CDailyUI>::instance(); }

void CDailyUI::check_notify()
{
    // TODO: filled in with the daily activities screen.
}

void CDailyUI::unInit()
{
    // TODO: filled in with the daily activities screen.
}

void CDailyUI::updateAcitve(pk::GS2U_ActiveCount*)
{
    // TODO: filled in with the daily activities screen.
}

void CDailyUI::show(bool, int)
{
    // TODO: filled in with the daily activity window: open it on the panel.
}

void CDailyUI::openJoinDailyConfirm()
{
    // TODO: filled in with the daily activities.
}
