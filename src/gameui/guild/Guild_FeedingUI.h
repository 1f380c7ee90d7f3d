// The guild beast feeding window.
#pragma once

namespace pk {
struct GS2U_GodAnimalFightBossResult;
struct GS2U_guildGodAnimal;
struct GS2U_resultEnterGodAnimalFightBossMap;
struct GS2U_resultGodAnimalFightBoss;
struct GS2U_resultGodAnimalInteraction;
}  // namespace pk

class Guild_FeedingUI {
public:
    // The one Guild_FeedingUI, created on first use and initialised then.
    static Guild_FeedingUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void uninit();
    // The guild beast's state.
    void OnGS2U_guildGodAnimal(pk::GS2U_guildGodAnimal*);
    // A feeding result.
    void OnGS2U_resultGodAnimalInteraction(pk::GS2U_resultGodAnimalInteraction*);
    // A boss fight result.
    void OnGS2U_resultGodAnimalFightBoss(pk::GS2U_resultGodAnimalFightBoss*);
    // The answer to entering the boss map.
    void OnGS2U_resultEnterGodAnimalFightBossMap(pk::GS2U_resultEnterGodAnimalFightBossMap*);
    // The end of a boss fight.
    void OnGS2U_GodAnimalFightBossResult(pk::GS2U_GodAnimalFightBossResult*);

private:
    bool m_bInit = false;
};
