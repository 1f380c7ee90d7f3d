// The player's own character: made once from the base-info record and kept
// as the registry's hero. It holds the hero-only state (money, fight
// properties, bag sizes, counters, the skill list with its cool-downs, the
// potion and blood-pool timers, the PK kill mode and the hatred list), runs
// the hero's per-frame duties and answers the attack rules.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "game/actor/CPlayer.h"

namespace pk {
struct PlayerBaseInfo;
struct GS2U_PK_KillOpenResult;
struct GS2U_hotspringRemainTime;
}  // namespace pk
class HeroRoutingModule;
struct MapSettingData;

// One learned skill (one per skill group).
struct Skill {
    int skillID = -1;
    int level = -1;
    float cdRemaining = 0.f;
    float clientCdRemaining = 0.f;
    int branch1 = 0;
    int branch2 = 0;
    int branch3 = 0;
    int boundBranch = 0;
    bool publicCD = false;
};

struct VIPInfo {
    int vipLevel = 0;
    int timeLeft = 0;
    int expireTime = 0;  // seconds since 1970
    int value4 = 0;
};

#define QV_HERO_VALUE(type, name, init)                                                                                \
public:                                                                                                                \
    virtual type get##name() const { return m_##name; }                                                                \
    virtual void set##name(type value) { m_##name = value; }                                                           \
                                                                                                                       \
private:                                                                                                               \
    type m_##name = init;

class CHero : public CPlayer {
public:
    CHero();
    ~CHero() override;

    // A new autoreleased hero (kind 4).
    static CHero* node();

    void update(float dt) override;
    // The hero is never hidden.
    void setVisible(bool) override;
    bool init() override;
    void setperlife(float fraction) override;
    void onStateExit(int state, int param) override { CPlayer::onStateExit(state, param); }
    void onStateEnter(int state, int param) override;
    void setIsShowWeddingDress(bool show) override;

    // Life is never above the maximum.
    virtual void setLife(int life);
    virtual void setLifeMax(int lifeMax);

    QV_HERO_VALUE(int, maxEnabledBagCells, 0)
    QV_HERO_VALUE(int, maxEnabledStorageBagCells, 0)
    QV_HERO_VALUE(std::string, storageBagPassWord, "")
    QV_HERO_VALUE(int, unlockTimes, 0)
    QV_HERO_VALUE(int, money, 0)
    QV_HERO_VALUE(int, moneyBinded, 0)
    QV_HERO_VALUE(int, gold, 0)
    QV_HERO_VALUE(int, goldBinded, 0)
    QV_HERO_VALUE(int, RechargeAmmount, 0)
    QV_HERO_VALUE(int, ticket, 0)
    QV_HERO_VALUE(int, guildContribute, 0)
    QV_HERO_VALUE(int, honor, 0)
    QV_HERO_VALUE(int, Experience, 0)
    QV_HERO_VALUE(int, credit, 0)
    QV_HERO_VALUE(int, exp, 0)
    QV_HERO_VALUE(int, lastFightPoint, 0)
    QV_HERO_VALUE(int, shopPoint, 0)
    QV_HERO_VALUE(std::string, goldPassWord, "")
    QV_HERO_VALUE(int, PhysicAttack, 0)
    QV_HERO_VALUE(int, MagicAttack, 0)
    QV_HERO_VALUE(int, PhysicDefense, 0)
    QV_HERO_VALUE(int, MagicDefense, 0)
    QV_HERO_VALUE(int, Hit, 0)
    QV_HERO_VALUE(int, Crit, 0)
    QV_HERO_VALUE(int, Block, 0)
    QV_HERO_VALUE(int, Tough, 0)
    QV_HERO_VALUE(int, Dodge, 0)
    QV_HERO_VALUE(int, Pierce, 0)
    QV_HERO_VALUE(int, LevelGiftStage, 0)
    QV_HERO_VALUE(int, NextRenameTime, 0)
    QV_HERO_VALUE(int, RenameCount, 0)
    QV_HERO_VALUE(int, LoveValue, 0)
    QV_HERO_VALUE(int, WingExp, 0)
    QV_HERO_VALUE(float, ForceReliveTime, -1.f)
    QV_HERO_VALUE(eng::Point, HangUpStartPos, eng::Point())
    QV_HERO_VALUE(int, SevenStarSkill, 0)
    QV_HERO_VALUE(int, UnReadCount, 0)
    QV_HERO_VALUE(bool, MailListFlag, false)
    QV_HERO_VALUE(int, CollectGoodsID, 0)
    QV_HERO_VALUE(bool, IsRouting, false)
    QV_HERO_VALUE(float, SpaAddExpTime, 10.f)
    QV_HERO_VALUE(int, SpaRemainTime, 1800)
    QV_HERO_VALUE(float, flyKissCDTime, 0.f)
    QV_HERO_VALUE(float, flyKissRemainTime, 0.f)
    QV_HERO_VALUE(float, SpoofCDTime, 0.f)
    QV_HERO_VALUE(float, SpoofRemainTime, 0.f)
    QV_HERO_VALUE(float, TeaseCDTime, 0.f)
    QV_HERO_VALUE(float, TeaseRemainTime, 0.f)

public:
    // Fills the hero from its base record and registers it as the hero.
    void onPlayerBaseInfo(const pk::PlayerBaseInfo* info);
    HeroRoutingModule* GetHeroRoutingModule();

    bool IsHangUp() const { return m_hangUp; }
    void SetHangUp(bool hangUp);
    int getAttackSpeed() const { return m_attackSpeed; }
    void setAttackSpeed(int ms) { m_attackSpeed = ms; }
    const VIPInfo& getVIPInfo() const { return m_vipInfo; }
    void setVIPInfo(const VIPInfo& info) { m_vipInfo = info; }
    void setQieCuoPlayerID(long long id) { m_duelPartner = id; }
    long long getQieCuoPlayerID() const { return m_duelPartner; }
    bool isFlyKissCDIng() const { return m_flyKissRemainTime > 0.f; }
    bool isSpoofCDIng() const { return m_SpoofRemainTime > 0.f; }
    bool isTeaseCDIng() const { return m_TeaseRemainTime > 0.f; }
    // While clear, a change of the hero's fight power is not announced.
    bool getFightChangeFlag() const { return m_showFightChange; }
    void setFightChangeFlag(bool on) { m_showFightChange = on; }
    // Whether the storage has a password; the password itself is not kept.
    bool isStorageBagPassWordSet() const { return !m_storageBagPassWord.empty(); }
    void setStorageBagPassWordSet(bool set) { m_storageBagPassWord.assign(set ? 1 : 0, '*'); }

    // Death, killer, fight power, combat ids.
    bool isCanOpenDeahUI() const;
    void setKiller(Actor* killer);
    const std::string& getKillerName() const { return m_killerName; }
    int calculatePlayerFight();
    int getFightPoint();
    void showChangeFight();
    void setCombatIDBegin(int base);
    int getNewCombatID();
    bool canUseBindedMoney(int amount) const;
    void refreshMagicWeaponFollow();
    void reloadMagicWeaponFollow();
    void onSpaInfo(const pk::GS2U_hotspringRemainTime* record);
    void UpdateSpa(float dt);

    // Skills and cool-downs.
    void addHeroSkill(int id, int cd, int branch1, int branch2, int branch3, int bound);
    Skill* getHeroSkill(int id);
    Skill* getHeroSkillByGroupID(int group);
    bool isLearnedSkill(int group);
    int getCurSkillMaxLvl(int group);
    int getSkillBranch1(int id);
    int getSkillBranch2(int id);
    int getSkillBranch3(int id);
    int getCurBindedBranch(int id);
    void activeSkillBranch(int which, int id, int branchId);
    void addSkillBranch(int id, int branchId);
    void removeLowerSkill(int id);
    void SetSkillCDBegin(int id, int cdMs);
    void setSkillClientCDBegin(int id);
    bool IsSkillCDing(int id);
    float lookforCD(int id);
    int getCommonAttack();
    int calculateSkillFight(const Skill* skill);
    std::vector<Skill*>& getHeroSkillContainer() { return m_skills; }

    // Potions, blood pools and PK rules.
    void BloodPoolAddLife();
    void useDrug();
    int getbloodpool() const { return m_bloodpool; }
    void setbloodpool(int value) { m_bloodpool = value; }
    int getPetBoolPoll() const { return m_petBloodPool; }
    void setPetBloodPool(int value) { m_petBloodPool = value; }
    void addHatred(long long id);
    void removeHatred(long long id);
    bool isActorInHatred(long long id) const;
    static bool IsNowBanPK();
    bool getPK_KillOpen() const { return m_pkKillOpen; }
    void setPK_Kill_Value(int value) { m_pkKillValue = value; }
    int getPK_Kill_Value() const { return m_pkKillValue; }
    void setPK_Kill_RemainTime(int seconds);
    int getPK_Kill_EndTime() const { return m_pkKillEndTime; }
    void checkPKKillTime();
    void onGS2U_PK_KillOpenResult(const pk::GS2U_PK_KillOpenResult* result);
    bool canAttackTarget(Actor* target);
    bool canAttackTargetForNameColor(Charactor* target);

private:
    // The steps of automatic healing.
    void autoHeal(float dt);
    // Player rules shared by both attack questions (steps 5 to 8).
    int playerMiddleRules(CPlayer* target) const;
    // The service-fight map's and the duel's rules before them: 1 yes, 0 no, -1 undecided.
    int playerMapRules(CPlayer* target, const MapSettingData& setting) const;
    // The pet case of both attack questions.
    bool canAttackPet(Actor* target);
    // The effective row of a skill record: its bound branch's, else its own.
    int effectiveId(const Skill* skill) const { return skill->boundBranch != 0 ? skill->boundBranch : skill->skillID; }

    long long m_duelPartner = 0;
    std::vector<Skill*> m_skills;
    std::list<long long> m_hatred;
    int m_pkKillRemain = 0;
    int m_pkKillEndTime = 0;
    bool m_pkCloseRequested = false;
    bool m_pkKillOpen = false;
    int m_pkKillValue = 0;
    bool m_hangUp = false;
    int m_attackSpeed = 1200;
    float m_bloodPoolTimer = 0.f;
    float m_noDrugTipTimer = 0.f;
    float m_bloodPoolDrugPause = 0.f;
    float m_drugInterval = 0.f;
    int m_bloodpool = 0;
    float m_petBloodPoolTimer = 0.f;
    int m_petBloodPool = 0;
    VIPInfo m_vipInfo;
    bool m_showFightChange = true;
    int m_combatCounter = 0;
    int m_combatBase = 0;
    ASprite* m_heroCampEffect = nullptr;
    std::string m_killerName;
};

#undef QV_HERO_VALUE
