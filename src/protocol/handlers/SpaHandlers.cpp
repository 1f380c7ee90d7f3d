// The hot-spring activity: its start, the hero's interaction timers, the
// result of the hero's own interaction, and interactions between players.
// Player names go into the text-table formats escaped, through the checked
// formatter, into a 2048-byte text.
#include "BaseModule/Combat/CombatModule.h"
#include "UI/UIMarkup.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/main/CIconRemindPage.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_spa.h"

namespace {

// The map on which OnGS2U_SpaActiveStart offers no icon, because the hero is already there.
constexpr int kSpaMap = 146;
constexpr Icon_Type kSpaIcon = Icon_SpaBoss;

// The animation loops, so it is the timed life style with its lifetime of 5 that ends it. The
// effect is created only when the character has an effect module to take it, so there is none left
// over to release.
void attachSpaEffect(Charactor* character)
{
    if (SFXModule* effects = character->GetSFXModule()) {
        AnimSFX* effect = AnimSFX::createLooping(21, 4, 1.f, eSFXLocation_Back, eLifeStyle_Timed);
        effect->SetLifeTime(5.f);
        effects->AddSFX(effect);
    }
}

// Text, and which names fill it: 0 none, 1 acting then target, 2 acting, 3 target.
struct SpaLine {
    // kind and variant together are the key, compared with the message's effect and variant.
    int kind;
    int variant;
    int text;
    int names;
};

// Each pair of kind and variant appears once. For example, effect 2 with variant 5 finds {2, 5,
// 1776, 3}: text 1776, filled with the target's name alone.
constexpr SpaLine kSpaLines[] = {
    {1, 1, 1769, 1}, {1, 2, 1770, 1}, {1, 3, 1771, 1},  {2, 1, 1772, 1}, {2, 2, 1773, 1},
    {2, 3, 1774, 0}, {2, 4, 1775, 0}, {2, 5, 1776, 3},  {2, 6, 1777, 0}, {2, 7, 1778, 1},
    {2, 8, 1779, 2}, {2, 9, 1780, 3}, {2, 10, 1781, 0}, {3, 1, 1782, 0}, {3, 2, 1783, 3},
};

// The speech-bubble text of the interaction; empty for a variant without one.
std::string spaText(const pk::GS2U_usehotspringEffectBroadCast& msg)
{
    for (const SpaLine& line : kSpaLines) {
        if (line.kind != msg.effect || line.variant != msg.variant)
            continue;
        const std::string format = CText::Instance()->GetText(line.text);
        const std::string acting = MarkupEscape(msg.name);
        const std::string target = MarkupEscape(msg.targetName);
        char text[2048];
        // The names value of a row has to agree with the placeholders in that row's text, in
        // number and order; change the table and the text together.
        switch (line.names) {
        case 1: checkedFormatTo(text, sizeof text, format.c_str(), acting, target); break;
        case 2: checkedFormatTo(text, sizeof text, format.c_str(), acting); break;
        case 3: checkedFormatTo(text, sizeof text, format.c_str(), target); break;
        default: checkedFormatTo(text, sizeof text, format.c_str()); break;
        }
        // The array is copied into the returned string, so no pointer to the local buffer gets
        // out.
        return text;
    }
    return {};
}

// acting must not be null; both callers test it first.
void say(Charactor* acting, const std::string& text)
{
    if (!text.empty())
        acting->ShowChatDialog(text);
}

// The timers of one interaction: its cool-down and what remains of it.
struct SpaTimer {
    // Pointers to member functions, so one piece of code can serve the three interactions, each
    // with its own getter and setter on the hero.
    float (CHero::*cooldown)() const;
    void (CHero::*setRemain)(float);
};

// Interactions 1 to 3 map to entries 0 to 2, so 2 gives the spoof pair; any other number gives
// null. The table is static, so the pointer stays valid and the caller must not free it.
const SpaTimer* spaTimer(int interaction)
{
    static const SpaTimer timers[3] = {{&CHero::getflyKissCDTime, &CHero::setflyKissRemainTime},
                                       {&CHero::getSpoofCDTime, &CHero::setSpoofRemainTime},
                                       {&CHero::getTeaseCDTime, &CHero::setTeaseRemainTime}};
    return interaction >= 1 && interaction <= 3 ? &timers[interaction - 1] : nullptr;
}

}  // namespace

namespace pk {

void OnGS2U_SpaActiveStart(GS2U_SpaActiveStart*)
{
    CHero* hero = game::hero();
    Map* map = RootScene::GetScene() ? RootScene::GetMap() : nullptr;
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    // The icon needs a hero of level 45 or more, a map with settings other than the spa map, and
    // no such icon yet. The log gives only the level, so a level 60 hero already at the spa logs
    // 60.
    if (!hero || hero->getLevel() <= 44 || !setting || setting->id == kSpaMap ||
        CIconRemindPage::instance()->isHaveIcon(kSpaIcon)) {
        handlers::dropped("OnGS2U_SpaActiveStart", "not eligible, level", hero ? hero->getLevel() : 0);
        return;
    }
    CIconRemindPage::instance()->addIcon(kSpaIcon, nullptr);
}

void OnGS2U_hotspringRemainTime(GS2U_hotspringRemainTime* msg)
{
    if (CHero* hero = game::hero())
        hero->onSpaInfo(msg);
}

void OnGS2U_resultUseHotspringEffect(GS2U_resultUseHotspringEffect* msg)
{
    CHero* hero = game::hero();
    if (!hero)
        return;
    const SpaTimer* timer = spaTimer(msg->effect);
    switch (msg->result) {
    // Success starts the full cool-down: effect 2 calls setSpoofRemainTime with the value of
    // getSpoofCDTime.
    case 1:
        if (timer)
            (hero->*timer->setRemain)((hero->*timer->cooldown)());
        break;
    // Code -2 adds a tip and then shares the clearing below with -1 and -3, so the hero can try
    // again at once.
    case -2: game::showTextTip(1751); [[fallthrough]];
    case -1:
    case -3:
        if (timer)
            (hero->*timer->setRemain)(0.f);
        break;
    default: break;
    }
    // Logged whatever the result was, since an unknown interaction has no timer to set.
    if (!timer)
        handlers::dropped("OnGS2U_resultUseHotspringEffect", "interaction", msg->effect);
}

void OnGS2U_usehotspringEffectBroadCast(GS2U_usehotspringEffectBroadCast* msg)
{
    Charactor* acting = dynamic_cast<Charactor*>(handlers::findActor(msg->actorId));
    Charactor* target = dynamic_cast<Charactor*>(handlers::findActor(msg->targetId));
    // Kind 1 works for each side separately: a player who is not found is skipped, and the other
    // still gets the effect.
    if (msg->effect == 1) {
        if (acting) {
            say(acting, spaText(*msg));
            attachSpaEffect(acting);
        }
        if (target)
            attachSpaEffect(target);
        return;
    }
    if (msg->effect != 2 && msg->effect != 3) {
        handlers::dropped("OnGS2U_usehotspringEffectBroadCast", "kind", msg->effect);
        return;
    }
    // Kinds 2 and 3 fly from one player to the other, drawn with skill 5646 or 5647. They
    // therefore need both players and the skill record; if one is missing, the text is not said
    // either.
    const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(msg->effect == 2 ? 5646 : 5647);
    if (!acting || !target || !skill)
        return;
    say(acting, spaText(*msg));
    eng::Point offset(0.f, 0.f);
    Singleton<CombatModule, Tag_Singleton_Auto>::instance().PlayFlyEffect(acting, target, skill, 0, offset, 300.f);
}

}  // namespace pk
