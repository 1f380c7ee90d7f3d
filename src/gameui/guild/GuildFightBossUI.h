// The guild beast's boss panel: calls the boss of level 2, 3 or 4 once the
// beast has reached that level and the call's cool-down has run out; shows
// the cool-down as a clock and the boss rewards as item icons with tips.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "gameui/guild/GuildFeedCfg.h"

class UI;

class GuildFightBossUI {
public:
    static constexpr int kGifts = 5;

    // The one panel; built on first use and again after uninit.
    static GuildFightBossUI* instance();

    bool isInit() const { return inited; }
    void init();
    // The next instance() builds the panel again.
    void uninit();
    // The beast's table row, level and boss cool-down from its state message.
    void setCfgData(const GuildFeedData& row, int beastLevel, float cd);
    // Asks for the beast's state, then opens or closes the panel.
    void show(bool open);
    // The cool-down clock, every frame while the panel is shown.
    void updateCDTime(float dt);
    void initRewardUI();
    // A call button (tag 0-2: boss level 2-4): checks, then asks.
    void onBtnsClick(int tag);

    // The clock's text for a number of seconds.
    static std::string clockText(float seconds);

    UI* getWindow() const { return window; }
    UI* getGift(int i) const { return i >= 0 && i < kGifts ? gifts[i] : nullptr; }
    // The item icon inside a gift slot.
    UI* getGiftIcon(int i) const { return i >= 0 && i < kGifts ? giftIcons[i] : nullptr; }
    int getLevel() const { return level; }
    int getCalledLevel() const { return calledLevel; }
    float getBossCD() const { return bossCD; }
    const GuildFeedData& getFeedData() const { return feedData; }

private:
    bool inited = false;
    UI* callButtons[3] = {};
    UI* window = nullptr;
    UI* cdLabel = nullptr;
    UI* gifts[kGifts] = {};
    UI* giftIcons[kGifts] = {};
    int level = 0;
    int calledLevel = 0;
    float bossCD = 0.f;
    GuildFeedData feedData;
};

void onGFBU_Btns_up(UI* ui, void*);
void onGFBUCloseBtnUp(UI*, void*);
void OnGFAwardItemChick(UI* ui, void*);
bool onUpdateFunc(UI*, float dt);
void onMessageBoxBossCallNotice(enMSG answer, void*, void* level);
