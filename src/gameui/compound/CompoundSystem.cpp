/*
 * Weighs a recipe against the hero and the bag, and packs the choices of the compound screen into
 * requests. The check reads only local state and changes none, and the two senders do not call it,
 * so a caller who wants the answer asks for it separately. The free functions turn experience and
 * result codes into what the screen shows.
 */
#include "gameui/compound/CompoundSystem.h"

#include <algorithm>

#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/compound/CompoundCfg.h"
#include "protocol/pk_player_items.h"

CompoundSystem* CompoundSystem::Instance() { return &Singleton<CompoundSystem>::instance(); }

int CompoundSystem::getCompoundCondition(ST_COMPOUND_BASE_INFO& recipe)
{
    const CHero* h = game::hero();
    ItemPage* bag = ItemBag::instance()->getBagPage();
    if (!h || !bag)
        return kCompoundLacking;
    // Level comes before the other requirements, so a hero short of both level and money gets
    // kCompoundLevelTooLow.
    if (m_level < recipe.mixLevel)
        return kCompoundLevelTooLow;
    if (h->gethonor() < recipe.mixHonour || h->getcredit() < recipe.mixCredit)
        return kCompoundLacking;
    // Free and bound money count together, summed in 64 bits so two large balances cannot
    // overflow: 300 and 250 cover a price of 500.
    if (static_cast<long long>(h->getmoney()) + h->getmoneyBinded() < recipe.mixMoney)
        return kCompoundLacking;
    const int materials[3][2] = {{recipe.mixMaterial1ID, recipe.material1Amount},
                                 {recipe.mixMaterial2ID, recipe.material2Amount},
                                 {recipe.mixMaterial3ID, recipe.material3Amount}};
    // An id of 0 or less marks an unused slot, whose amount is ignored.
    for (const auto& [item, amount] : materials)
        if (item > 0 && bag->getItemCount(item) < amount)
            return kCompoundLacking;
    return kCompoundReady;
}

void CompoundSystem::startCompound(int makeItemID, bool bound, bool useRule)
{
    pk::StartCompound request{};
    request.itemDataId = makeItemID;
    request.bound = bound ? 1 : 0;
    request.ruleItem = useRule ? 1 : 0;
    request.Send();
}

void CompoundSystem::startOneKeyCompound(int makeItemID, bool bound, bool useRule, int count)
{
    pk::StartCompoundOneKey request{};
    request.count = count;
    request.itemDataId = makeItemID;
    request.bound = bound ? 1 : 0;
    request.ruleItem = useRule ? 1 : 0;
    request.Send();
}

float compoundExpPercent(int exp, int level)
{
    const ST_COMPOUND_LEVEL_BASE_INFO* record = CompoundCfg::Instance()->getExpByLevel(level);
    if (!record || record->compoundExp <= 0)
        return 0;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(record->compoundExp) * 100.f, 0.f, 100.f);
}

int compoundResultText(int result)
{
    // Indexed by result, with slot 0 unused; the ids are not in order: 5 gives 835, 7 gives 834.
    static constexpr int kTexts[9] = {0, 830, 831, 832, 833, 835, 836, 834, 1987};
    return result >= 1 && result <= 8 ? kTexts[result] : 0;
}

int compoundInfoText(int exp) { return exp != 0 ? 837 : 849; }
