// The hero's money, experience, numbered properties, skills, combat id,
// shortcut bar, hatred list, PK mode, VIP record and the level-up celebration.
//
// The server's value is stored before anything else is called: a platform
// call that fails (a Java method missing on a channel) is logged and never
// loses the balance or the rest of a property list.
#include "BaseModule/Guide/GuideModule.h"
#include "PelmoFriend/PeLmoSDK_android.h"
#include "SevenStar/CSevenStarsMainUI.h"
#include "app/GameScene.h"
#include "app/SdkCalls.h"
#include "common/tables/CText.h"
#include "common/tables/PlayerLevelEXPCfg.h"
#include "engine/AudioEngine.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/bag/CItemGetUI.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/chat/CChat.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"
#include "gameui/recharge/CRechargeGiftUI.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/talent/CTalentUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "gameui/welfare/CLevelGiftUI.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_battle.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_world.h"
#include "update/updateGlobal.h"
#include <algorithm>
#include <cstdio>

namespace {

// The class name in JNI form, with slashes. Methods are looked up by name at run time, so a rename
// on the Java side shows only as an error in the log, not in the build.
constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";

// How many levels the last level change raised the hero by; the next
// experience change uses and clears it.
int g_levelsGained = 0;

// The bag page can be missing, and then there is nothing to refresh.
void refreshBagMoney()
{
    if (ItemPage* page = ItemBag::instance()->getBagPage())
        page->updateMoneyUI();
}

// The wing is shown in three places, on the hero and in two equipment windows, and all must change
// together. The level is read from the hero, so it has to be stored before this call.
void refreshWing(CHero* hero)
{
    hero->ChangeWing(hero->getWingLevel());
    PlayerEquipUI::instance()->ChangeWing();
    PlayerInfoEquipUI::instance()->ChangeWing();
}

// A platform call whose failure is only logged: what the server sent is applied already.
void callJava(const char* method, const char* signature)
{
    if (!bridge::callStaticVoid(kC2Java, method, signature))
        Log::GetInstance()->error_out("%s %s: method not found, the server's values stay applied", kC2Java, method);
}

void addLevelEffect(CHero* hero, int anim, SFXLocation location)
{
    // A hero without an effects module simply gets no effect; the rest of the celebration goes on.
    if (SFXModule* effects = hero->GetSFXModule())
        effects->AddSFX(AnimSFX::createLooping(6, anim, 1.5f, location, eLifeStyle_Timed));
}

// Step 1 of a level entry: store the level, then the platform reports.
void applyLevel(CHero* hero, int level)
{
    on_level_changed(level);
    // The old level must be read before setLevel overwrites it. From 24 to 26 this records 2; an
    // equal or lower level records 0, so a drop never adds experience.
    const int gained = level - hero->getLevel();
    g_levelsGained = gained > 0 ? gained : 0;
    hero->setLevel(level);
    onHeroLevelChanged_forTalence();
    CGameMainUI::instance()->upateLevelGiftBtnAnimation();
    // The reports below are tied to one platform and one exact level each, and come after the
    // level is stored, so a failing call cannot lose it.
    const int platform = updateGlobal::getInstance()->m_platformId;
    if (platform == 2111 && level == 25)
        setAppFlyerSendEvent("levelup25", "");
    if (platform == 337 && level == 20) {
        // The answer is not used and only a failed call is logged. It cannot go through callJava,
        // which handles methods returning nothing.
        int ignored = 0;
        if (!bridge::callStaticInt(kC2Java, "isTempUser", "()I", ignored))
            Log::GetInstance()->error_out("%s isTempUser: method not found, the server's values stay applied", kC2Java);
    }
    if (platform == 338 && level == 10)
        callJava("levelMark", "()V");
}

// Second step of a level entry, run after applyLevel has stored the value. It depends only on the
// new level, not on how many levels were gained.
void celebrateLevel(CHero* hero, int level)
{
    eng::AudioEngine::getInstance()->playEffect("Music/Levelup.spd");
    addLevelEffect(hero, 13, eSFXLocation_Back);
    addLevelEffect(hero, 14, eSFXLocation_Front);
    ChatText line;
    line.m_type = CHAT_CHANNEL_SYSTEM;
    // The number stands between two table texts, so each language can word both sides of it.
    line.m_content = CText::Instance()->GetText(240) + std::to_string(level) + CText::Instance()->GetText(241);
    CChat::instance()->AddChat(line);
    CGameMainUI::instance()->activatingMenuByPlayerLevel();
    // The guide event takes a list of values; a level-up carries just one, the new level.
    std::vector<TypeData> event(1);
    event[0].setInt(level);
    GuideModule::instance().HandleTriggerEvent(GuideTrigger_LevelUp, event);
    GameScene::GetActorManager()->updateAllNpcIcon();
    // Compared for equality, so this is done on reaching 26 itself. Each icon needs its gift to be
    // still available and must not be there already, which keeps a repeated entry from adding it
    // twice.
    if (level == 26) {
        CIconRemindPage* icons = CIconRemindPage::instance();
        if (CGiftShortUI::instance()->IsCanGetCommentGift() && !icons->isHaveIcon(Icon_Comment))
            icons->addIcon(Icon_Comment, nullptr);
        if (CGiftShortUI::instance()->IsCanFBAgree() && !icons->isHaveIcon(Icon_FBAgree))
            icons->addIcon(Icon_FBAgree, nullptr);
    }
    refreshWing(hero);
}

// Stores one property; false for an id without a setter.
bool applyProperty(CHero* hero, int id, int value)
{
    // The ids are the server's and have gaps: 21, 25, 26 and 27 reach the default and return
    // false, so the caller logs them and skips the reaction.
    switch (id) {
    // The level is not a plain setter, because the step also records the gained levels for the
    // next experience change.
    case 0: applyLevel(hero, value); return true;
    case 1: hero->setLife(value); return true;
    case 2: hero->setLifeMax(value); return true;
    case 3: hero->setPhysicAttack(value); return true;
    case 4: hero->setMagicAttack(value); return true;
    case 5: hero->setPhysicDefense(value); return true;
    case 6: hero->setHit(value); return true;
    case 7: hero->setCrit(value); return true;
    case 8: hero->setBlock(value); return true;
    case 9: hero->setTough(value); return true;
    case 10: hero->setDodge(value); return true;
    case 11: hero->setPierce(value); return true;
    case 12: hero->setmoney(value); return true;
    case 13: hero->setmoneyBinded(value); return true;
    case 14: hero->setgold(value); return true;
    case 15: hero->setgoldBinded(value); return true;
    case 16: hero->setticket(value); return true;
    case 17: hero->setguildContribute(value); return true;
    case 18: hero->sethonor(value); return true;
    case 19: hero->setcredit(value); return true;
    case 20: hero->setMagicDefense(value); return true;
    case 22: hero->setbloodpool(value); return true;
    case 23: hero->setAttackSpeed(value); return true;
    case 24: hero->setPetBloodPool(value); return true;
    case 28: hero->setLevelGiftStage(value); return true;
    case 29: hero->setLoveValue(value); return true;
    case 30: hero->setWingLevel(value); return true;
    case 31: hero->setWingExp(value); return true;
    case 32: hero->setFaction(value); return true;
    case 33: hero->setshopPoint(value); return true;
    default: return false;
    }
}

// Called only after applyProperty returned true, so what a reaction reads from the hero is already
// the new value. Ids without a case are stored silently.
void reactToProperty(CHero* hero, int id, int value)
{
    switch (id) {
    case 0: celebrateLevel(hero, value); break;
    case 12:
    case 13:
    case 14:
    // The four balances share one refresh, so a list that changes all of them refreshes the bag
    // once for each.
    case 15: refreshBagMoney(); break;
    case 28: CLevelGiftUI::instance()->updateUI(); break;
    case 30: refreshWing(hero); break;
    // A new faction recolours the name, but the PK flags decide the colour: 1 with any flag set,
    // 10 with none.
    case 32: hero->setNameColor(hero->getpkFlags() != 0 ? 1 : 10); break;
    default: break;
    }
}

}  // namespace

namespace handlers {

int levelsGained() { return g_levelsGained; }
void resetLevelsGained() { g_levelsGained = 0; }

// At level 10 with 100 experience, a rise to 11 with 20 left gives 20 - 100 = -80. If level 10
// takes 500, adding it gives 420. With two levels gained up to 12, those of 11 and 10 are both
// added.
int experienceGain(int oldExp, int newExp, int level, int levels)
{
    // 64 bits: several whole levels of experience do not overflow.
    long long gained = static_cast<long long>(newExp) - oldExp;
    // The table is fetched only when levels were gained. Otherwise it is null, and the loop below
    // does not run, so the pointer is not used.
    PlayerLevelEXPCfg* table = levels > 0 ? PlayerLevelEXPCfg::instance() : nullptr;
    for (int i = 1; i <= levels; ++i)
        gained += table->getPlayerLevelEXP(level - i);
    // Limited on both sides, since the difference can also be negative when experience falls.
    return gained > 0x7FFFFFFF ? 0x7FFFFFFF : gained < -0x7FFFFFFF ? -0x7FFFFFFF : static_cast<int>(gained);
}

}  // namespace handlers

namespace pk {

void OnPlayerMoneyChanged(PlayerMoneyChanged* msg)
{
    CHero* hero = game::hero();
    if (!hero) {
        handlers::dropped("OnPlayerMoneyChanged", "no hero, kind", msg->kind);
        return;
    }
    const int kind = msg->kind;
    const int amount = msg->amount;
    // Kinds 0 to 3 index the two tables below, so this range must match their four entries.
    if (kind >= 0 && kind <= 3) {
        // Getters and setters stand in the same order, and the position is the kind: 0 and 1 for
        // money and bound money, 2 and 3 for gold and bound gold. Swapping entries in one table
        // alone would read one balance and write another.
        static int (CHero::*const getters[4])()
            const = {&CHero::getmoney, &CHero::getmoneyBinded, &CHero::getgold, &CHero::getgoldBinded};
        static void (CHero::*const setters[4])(int) = {&CHero::setmoney, &CHero::setmoneyBinded, &CHero::setgold,
                                                       &CHero::setgoldBinded};
        // Taken before the setter runs, or it would come out as 0. From 500 to 800 it is 300;
        // spending makes it negative.
        const int delta = amount - (hero->*getters[kind])();
        (hero->*setters[kind])(amount);
        // Reported only for an increase of unbound gold on this one platform, and after the
        // balance is stored.
        if (kind == 2 && delta > 0 && GameScene::GetScene()->getPlatformID() == 37)
            callJava("postMoneyAdd", "()V");
        CItemGetUI::instance()->addExpAndMoney(522, delta, kind);
        // Kinds 2 and 3 are the gold balances, the only ones that refresh the mall.
        if (kind >= 2)
            CBazzar::instance()->UpdataGold();
    } else if (kind == 4) {
        // Kind 4 is a recharge total and not a balance, so no difference is worked out and no gain
        // line appears.
        hero->setRechargeAmmount(amount);
        CRechargeGiftUI::instance()->updateUI();
        CGameMainUI::instance()->updateRechargeGift();
    } else {
        handlers::dropped("OnPlayerMoneyChanged", "kind", kind);
    }
    refreshBagMoney();
}

void OnPlayerEXPChanged(PlayerEXPChanged* msg)
{
    CHero* hero = game::hero();
    if (!hero) {
        handlers::dropped("OnPlayerEXPChanged", "no hero, exp", msg->exp);
        return;
    }
    // Uses the level already stored on the hero, together with the gained levels. A rise is
    // therefore counted in full only if the level property came before this message.
    const int gained = handlers::experienceGain(hero->getexp(), msg->exp, hero->getLevel(), g_levelsGained);
    CItemGetUI::instance()->addExpAndMoney(546, gained, 546);
    // Stored after the gain is worked out, which needs the old value.
    hero->setexp(msg->exp);
    // Cleared once used, or the next ordinary gain would add the same levels again.
    g_levelsGained = 0;
    CGameMainUI::instance()->setMainUIExp();
}

void OnPlayerPropertyChanged(PlayerPropertyChanged* msg)
{
    CHero* hero = game::hero();
    if (!hero) {
        handlers::dropped("OnPlayerPropertyChanged", "no hero, entries", static_cast<long long>(msg->values.size()));
        return;
    }
    for (const PlayerPropertyChangeValue& entry : msg->values) {
        // Each entry is stored and then reacted to before the next one is read, in the order the
        // server sent them. An unknown id skips only itself, and the rest of the list still
        // applies.
        if (!applyProperty(hero, entry.index, entry.value)) {
            handlers::dropped("OnPlayerPropertyChanged", "property", entry.index);
            continue;
        }
        reactToProperty(hero, entry.index, entry.value);
    }
}

void OnGS2U_VipInfo(GS2U_VipInfo* msg)
{
    CHero* hero = game::hero();
    if (!hero) {
        handlers::dropped("OnGS2U_VipInfo", "no hero, level", msg->vipLevel);
        return;
    }
    VIPInfo info;
    info.vipLevel = msg->vipLevel;
    info.timeLeft = msg->timeLeft;
    info.expireTime = msg->expiry;
    info.value4 = msg->value4;
    // The record and the level are both stored before either icon is updated, so the icons can
    // draw from the new values.
    hero->setVIPInfo(info);
    hero->setVIPLevel(static_cast<int8_t>(msg->vipLevel));
    hero->updateVIPIcon();
    CGameMainUI::instance()->updateVIPIcon();
}

void OnPlayerSkillInitInfo(PlayerSkillInitInfo* msg)
{
    CHero* hero = game::hero();
    if (!hero || !msg)
        return;
    for (const PlayerSkillInitData& s : msg->skills) {
        hero->addHeroSkill(s.skillId, s.cooldown, s.branch1, s.branch2, s.branch3, s.boundBranch);
        // Such a skill is an ordinary hero skill as well: it is added with its cooldown and
        // branches like the others, then also set as the seven-star skill.
        if (isSevenStarSkill(s.skillId)) {
            hero->setSevenStarSkill(s.skillId);
            Log::GetInstance()->info_out("Set seven star skill as %d", s.skillId);
        }
    }
    // Once after the loop, so the bar is refreshed with all the skills in place and not once per
    // skill.
    CShortPage::instance()->updateShortPage();
}

void OnPlayerCombatIDInit(PlayerCombatIDInit* msg)
{
    if (CHero* hero = game::hero(); hero && msg)
        hero->setCombatIDBegin(msg->combatId);
}

void OnGS2U_AddOrRemoveHatred(GS2U_AddOrRemoveHatred* msg)
{
    CHero* hero = game::hero();
    if (!hero || !msg)
        return;
    // Any value other than 0 adds the actor to the hatred list, and 0 removes it.
    if (msg->add)
        hero->addHatred(msg->actorId);
    else
        hero->removeHatred(msg->actorId);
}

void OnGS2U_PK_KillOpenResult(GS2U_PK_KillOpenResult* msg)
{
    // The hero itself judges the result; without a hero the message is let go without a log line.
    if (CHero* hero = game::hero())
        hero->onGS2U_PK_KillOpenResult(msg);
}
}  // namespace pk

// The whole shortcut list goes to the same page that OnPlayerSkillInitInfo refreshes, and no hero
// is needed for it here.
void pk::OnPlayerAllShortcut(pk::PlayerAllShortcut* msg) { CShortPage::instance()->onInitShortData(msg); }
