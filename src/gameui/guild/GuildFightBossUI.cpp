#include "gameui/guild/GuildFightBossUI.h"

#include "common/util/Singleton.h"

GuildFightBossUI* GuildFightBossUI::instance() { return initOnce(Singleton<GuildFightBossUI>::instance()); }

void GuildFightBossUI::init()
{
    // TODO: filled in with the boss panel: its window, call buttons, clock and rewards.
    bossCD = 999999.f;
    inited = true;
}

void GuildFightBossUI::setCfgData(const GuildFeedData& row, int beastLevel, float cd)
{
    feedData = row;
    level = beastLevel;
    bossCD = cd;
}

void GuildFightBossUI::show(bool)
{
    // TODO: filled in with the boss panel.
}
