// The guild beast's boss panel: calls the boss of the beast's level once its
// cool-down has run out.
#pragma once

#include "gameui/guild/GuildFeedCfg.h"

class GuildFightBossUI {
public:
    static GuildFightBossUI* instance();

    bool isInit() const { return inited; }
    void init();
    void uninit() { inited = false; }
    // The beast's table row, level and boss cool-down from its state message.
    void setCfgData(const GuildFeedData& row, int beastLevel, float cd);
    void show(bool open);

    int getLevel() const { return level; }
    float getBossCD() const { return bossCD; }
    const GuildFeedData& getFeedData() const { return feedData; }

private:
    bool inited = false;
    int level = 0;
    float bossCD = 0.f;
    GuildFeedData feedData;
};
