// The guild beast feeding window: the beast's model, growth, money and the
// play, feed and challenge buttons; the entry into the boss map and the
// window shown after a won boss fight.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "gameui/guild/GuildFeedCfg.h"

class UI;

namespace pk {
struct GS2U_GodAnimalFightBossResult;
struct GS2U_guildGodAnimal;
struct GS2U_resultEnterGodAnimalFightBossMap;
struct GS2U_resultGodAnimalFightBoss;
struct GS2U_resultGodAnimalInteraction;
}  // namespace pk

class Guild_FeedingUI {
public:
    // The one Guild_FeedingUI, built on first use and again after uninit.
    static Guild_FeedingUI* instance();

    bool isInit() const { return inited; }
    void init();
    // Forgets the windows and the table (the next use builds and reads again).
    void uninit();

    // Asks the server for the beast's state and opens or closes the window.
    void show(bool open);
    void onBtnsClick(int tag);
    // Whether the hero is a guild member of a rank above 0.
    bool isAllowToCallBoss() const;

    void updateModel();
    void updateRemainCount();
    void updateMoney();
    void showResult(bool open);
    void updateResultUI(float dt);

    void OnGS2U_guildGodAnimal(pk::GS2U_guildGodAnimal* msg);
    void OnGS2U_resultGodAnimalInteraction(pk::GS2U_resultGodAnimalInteraction* msg);
    void OnGS2U_resultGodAnimalFightBoss(pk::GS2U_resultGodAnimalFightBoss* msg);
    void OnGS2U_resultEnterGodAnimalFightBossMap(pk::GS2U_resultEnterGodAnimalFightBossMap* msg);
    void OnGS2U_GodAnimalFightBossResult(pk::GS2U_GodAnimalFightBossResult* msg);

    UI* getWindow() const { return window; }
    UI* getResultWindow() const { return resultWindow; }
    int getGrowth() const { return growth; }
    int getLevel() const { return level; }
    int getPlayTimes() const { return playTimes; }
    int getFeedTimes() const { return feedTimes; }
    int getChallengeTimes() const { return challengeTimes; }
    float getResultTimer() const { return resultTimer; }
    bool isResultShown() const { return resultShown; }
    const GuildFeedData& getFeedData() const { return feedData; }

private:
    int level = 0;
    int money = 0;
    std::string playLabel, feedLabel, challengeLabel;
    bool inited = false;
    bool resultShown = false;
    UI* window = nullptr;
    UI* buttons[6] = {};
    UI* numberLabel = nullptr;
    UI* expBar = nullptr;
    UI* nameLabel = nullptr;
    UI* resultWindow = nullptr;
    float resultTimer = 0.f;
    int playNum = 0, playTimes = 0;
    int feedNum = 0, feedTimes = 0;
    int challengeNum = 0, challengeTimes = 0;
    int model = 0;
    int growth = 0;
    float bossCD = 0.f;
    float fightRemain = 0.f;
    GuildFeedData feedData;
};

void onGuild_Feeding_Btns_up(UI* ui, void* user);
void onGuildFeedingUICloseBtnUp(UI* ui, void* user);
void onMessageBoxFeedNotice(enMSG result, void* a, void* b);
void onMessageBoxFightNotice(enMSG result, void* a, void* b);
// The guild screen's "MonsterFight": asks, then enters the boss map.
void onFightBtnUp(UI* ui, void* user);
void onFightBtnConfirm(enMSG result, void* a, void* b);
bool onUpdateFuncGFUI(UI* ui, float dt);
