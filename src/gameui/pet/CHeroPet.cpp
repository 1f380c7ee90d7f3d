/*
 * Keeps the client's copy of the hero's pets and stored pet skills in step with the server. Each
 * server answer enters through its own handler, which usually finds the pet by id, changes that
 * record and then has the pet screen redraw, or shows the tip that belongs to the result code.
 * Whole records pass through copyProperty, which also recomputes the fighting power. Handlers
 * whose request opened the waiting window close it before they look at the message. The meaning of
 * a result code differs between handlers: success is 1 in some and 0 in others.
 */
#include "gameui/pet/CHeroPet.h"

#include <algorithm>

#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/SkillCfg.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/mall/CBazzarItem.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/pet/PetCfg.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_pets.h"

namespace {

// Goes through CPetUI::instance, so a pet message that arrives before the screen was ever used
// builds the screen first.
CPetUI* screen() { return CPetUI::instance(); }

// The record a result names, or null with a log line: a message about a pet
// the hero does not have changes nothing.
PlayerPetData* petOf(CHeroPet* pets, const char* handler, long long petId)
{
    PlayerPetData* pet = pets->FindPlayerPetData(petId);
    if (!pet)
        handlers::dropped(handler, "pet", petId);
    return pet;
}

// The quick-buy dialog on an item the page counts, refreshing the page's count after a purchase.
void quickBuy(int itemId, UI* countLabel, UI* shortMark, int needed)
{
    CBazzarItem* dialog = CBazzarItem::instance();
    dialog->setIsUpdataUI(true);
    dialog->setNumberChangeData(countLabel, shortMark, needed, itemId, false);
    dialog->Open(itemId, 0);
}

// Shared by the single and the one-key soul answers, which both report a lack of the soul item as
// -3.
void quickBuySoulItem()
{
    const GlobalSetup* g = GlobalSetup::instance()->geGlobalSetupData();
    quickBuy(g->Pet_Soul_Item, screen()->getSUItemNumUI(), screen()->getSUItemFrameUI(), g->Pet_Soul_ItemNum);
}

// Message value n (1-based) of the fighting pet's property answer for each attribute index.
constexpr int kOutFightValueOf[PlayerPetData::kAttributes] = {20, 1,  2,  7,  5,  3,  4,  6,  10, 8,
                                                              9,  11, 12, 13, 14, 15, 16, 17, 18, 19};

// The pointer goes into the pet's skill vector, so it holds only until a skill is added or erased.
PetSkillData* firstSkill(PlayerPetData& pet, int32_t skillId)
{
    for (PetSkillData& s : pet.skills)
        if (s.skillId == skillId)
            return &s;
    return nullptr;
}

// Removes one entry at most: with the same id stored twice, the second stays. An id the pet does
// not have changes nothing.
void eraseFirstSkill(PlayerPetData& pet, int32_t skillId)
{
    const auto it =
        std::find_if(pet.skills.begin(), pet.skills.end(), [&](const PetSkillData& s) { return s.skillId == skillId; });
    // Erasing at end() is undefined, so a failed search must stop here.
    if (it != pet.skills.end())
        pet.skills.erase(it);
}

}  // namespace

CHeroPet* CHeroPet::instance() { return &Singleton<CHeroPet>::instance(); }

// The result points into m_pets. Adding, erasing or clearing pets can leave it dangling, so
// callers look the pet up again by id instead of keeping the pointer.
PlayerPetData* CHeroPet::FindPlayerPetData(long long petId)
{
    for (PlayerPetData& pet : m_pets)
        if (pet.petId == petId)
            return &pet;
    return nullptr;
}

// Runs when the hero leaves the world, through the step at the end of this file. The front pet's
// id and the rest flag survive it; reset clears those as well.
void CHeroPet::unInit()
{
    m_pets.clear();
    m_petStoreInfo.clear();
    m_outFightPetId = 0;
}

// The full reset: what unInit drops, and also the two values that outlive a stay in the world.
void CHeroPet::reset()
{
    unInit();
    m_frontFightPetId = 0;
    m_restFromPetScreen = false;
}

// Asks the server for the next behaviour state of the fighting pet. The record keeps its old
// aiState until a pet update brings the new one through copyProperty, so a second press before
// that asks for the same state again.
void CHeroPet::onChangePetState()
{
    const PlayerPetData* pet = FindPlayerPetData(m_outFightPetId);
    if (!pet)
        return;
    pk::ChangePetAIState change{};
    // The cycle is 1 to 2, 2 to 3, 3 to 1; a state outside 1 to 3 enters it at 2.
    change.state = pet->aiState == 1 ? 2 : pet->aiState == 2 ? 3 : pet->aiState == 3 ? 1 : 2;
    change.Send();
}

// ---- fighting power and records ------------------------------------------------------------

void CHeroPet::computationPetFighting(PlayerPetData* pet)
{
    // The power is the level's base points times the growth, scaled by the kind's and the soul's
    // factors in ten-thousandths, plus the skills' points. With Base_Point 200, attack growth
    // 5000, defence and life growth 5000 each, a kind factor of 12000 and a soul factor of 11000:
    // half is 5000, the product 2000000, then 200, 240 and 264 before skills.
    if (!pet)
        return;
    // Zeroed before the table lookups, so a pet with a missing row shows 0 and not the power of
    // its earlier state.
    pet->fightingPower = 0;
    const PetData* kind = PetCfg::instance()->getPetCfgData(pet->petCfgId);
    const PetLevelPropetryData* level = PetLevelPropetryCfg::instance()->getPetLevelCfgData(pet->level);
    const PetSoulData* soul = PetSoulCfg::instance()->getPetSoulCfgData(pet->soulLevel);
    if (!kind || !level || !soul)
        return;
    // Defence and life growth count half as much as attack growth. The division is in integers:
    // 301 and 200 give 250.
    const int32_t half = (pet->defGrowUp + pet->hpGrowUp) / 2;
    const int32_t product = level->Base_Point * (pet->atkGrowUp + half);
    float f = float(product) / 10000.f;
    f = f * float(kind->point_factor);
    f = f / 10000.f;
    f = f * float(soul->point_factor);
    f = f / 10000.f;
    // The cast cuts off the fraction, and the skill points are added afterwards, so no factor
    // scales them.
    int32_t total = static_cast<int32_t>(f);
    // A skill without a table row adds nothing and does not spoil the total.
    for (const PetSkillData& s : pet->skills)
        if (const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(s.skillId))
            total += row->Base_point;
    pet->fightingPower = total;
}

// Overwrites the whole record, whether it is new or already in the list. Local changes, such as
// the default name the base info page fills in, last only until the next call.
void CHeroPet::copyProperty(const pk::PetProperty& p, PlayerPetData& to)
{
    to.petId = p.petId;
    to.petCfgId = p.petDataId;
    to.propertyExtra1 = static_cast<int32_t>(p.unused3);
    to.level = p.level;
    to.exp = p.exp;
    to.name = p.name;
    to.propertyExtra2 = p.unused7;
    to.aiState = p.aiState;
    to.useAltModel = p.modelFlag;
    to.altPetCfgId = p.modelPetDataId;
    to.soulLevel = p.soulLevel;
    to.soulStep = p.soulStep;
    to.atkGrowUp = p.growth1;
    to.defGrowUp = p.growth2;
    to.hpGrowUp = p.growth3;
    to.hasPendingGrowUp = p.pending;
    to.pendingAtkGrowUp = p.pendingGrowth1;
    to.pendingDefGrowUp = p.pendingGrowth2;
    to.pendingHpGrowUp = p.pendingGrowth3;
    to.shareRate = p.shareRate;
    to.propertyExtra3 = p.fuseValue;
    to.propertyExtra4 = p.unused22;
    to.propertyExtra5 = p.unused23;
    to.openSkillCells = p.openSkillCells;
    // A known pet's record is reused here, so without the clear its skills would pile up with each
    // update.
    to.skills.clear();
    for (const pk::PetSkill& s : p.skills)
        to.skills.push_back(PetSkillData{static_cast<int32_t>(s.skillId), s.unused2});
    to.propertyExtra6 = p.unused26;
    to.attributes[0] = p.maxLife;
    to.attributes[1] = p.attack;
    to.attributes[2] = p.defence;
    // The first three attributes have fields of their own in the message; the rest follow in
    // combat, shifted by three, so attribute 3 is combat[0].
    for (int i = 3; i < PlayerPetData::kAttributes; ++i)
        to.attributes[i] = p.combat[i - 3];
    to.maxAtkGrowUp = p.growthLimit1;
    to.maxDefGrowUp = p.growthLimit2;
    to.maxHpGrowUp = p.growthLimit3;
    to.soulBenison = p.soulBless;
    to.addedMaxAtkGrowUp = p.limitAttack;
    to.addedMaxDefGrowUp = p.limitDefence;
    to.addedMaxHpGrowUp = p.limitLife;
    to.isGuardian = p.guardian;
    // Must stay last: the power is computed from the kind, level, soul level, growth and skills
    // copied above.
    computationPetFighting(&to);
}

// Plays two effects on the pet's actor, one at the back and one at the front. The old and new
// levels are not used, and a pet that has no actor in the scene shows nothing.
void CHeroPet::onPetLevelChange(long long petId, int, int)
{
    // The actor manager is asked for only while a scene exists.
    ActorManager* actors = RootScene::GetScene() ? RootScene::GetActorManager() : nullptr;
    Actor* actor = actors ? actors->FindActor(petId) : nullptr;
    SFXModule* effects = actor ? actor->GetSFXModule() : nullptr;
    if (!effects)
        return;
    effects->AddSFX(AnimSFX::createLooping(6, 13, 1.5f, eSFXLocation_Back, eLifeStyle_Timed));
    effects->AddSFX(AnimSFX::createLooping(6, 14, 1.5f, eSFXLocation_Front, eLifeStyle_Timed));
}

// ---- the list ------------------------------------------------------------------------------

void CHeroPet::onPlayerAllPetInfo(pk::PlayerPetInfo* msg)
{
    if (!msg)
        return;
    // The message is the complete list, so pets it does not name are gone afterwards. The stored
    // skills are replaced in the same way.
    m_pets.clear();
    m_petStoreInfo = msg->storeSkills;
    for (const pk::PetProperty& p : msg->pets) {
        PlayerPetData pet;
        copyProperty(p, pet);
        m_pets.push_back(pet);
    }
    screen()->UpdatePetList(m_pets);
}

void CHeroPet::onPlayerPetInfo(pk::UpdatePetProerty* msg)
{
    if (!msg)
        return;
    // A known pet is updated in place and keeps its position, which is also its row on the screen;
    // an unknown one goes to the end.
    if (PlayerPetData* known = FindPlayerPetData(msg->pet.petId)) {
        // Compared before copyProperty runs, since that overwrites the old level. A drop in level
        // counts as a change too.
        if (known->level != msg->pet.level)
            onPetLevelChange(known->petId, known->level, msg->pet.level);
        copyProperty(msg->pet, *known);
    } else {
        PlayerPetData pet;
        copyProperty(msg->pet, pet);
        m_pets.push_back(pet);
    }
    screen()->UpdatePetList(m_pets);
}

void CHeroPet::onPlayerDelPet(pk::DelPet* msg)
{
    if (!msg)
        return;
    const auto it =
        std::find_if(m_pets.begin(), m_pets.end(), [&](const PlayerPetData& p) { return p.petId == msg->petId; });
    if (it == m_pets.end()) {
        handlers::dropped("onPlayerDelPet", "pet", msg->petId);
        return;
    }
    // The pets behind the erased one move up a place. The screen remembers its selection by row,
    // so the same row then shows the next pet, or none if it was the last.
    m_pets.erase(it);
    screen()->UpdatePetList(m_pets);
}

void CHeroPet::onPetExpChanged(pk::PetExpChanged* msg)
{
    if (!msg)
        return;
    if (PlayerPetData* pet = petOf(this, "onPetExpChanged", msg->petId))
        pet->exp = msg->exp;
}

// ---- calling out, resting, releasing, looks --------------------------------------------------

void CHeroPet::onPetOutFight_Result(pk::PetOutFight_Result* msg)
{
    if (!msg)
        return;
    // Raised before the result is read, so a refused call-out raises it as well.
    if (CHero* h = game::hero())
        h->setFightChangeFlag(true);
    // Neither the ids, the tip nor the refresh needs the pet's record: an answer
    // that comes before the pet list sets them too.
    if (msg->result == 1) {
        // Both ids take the new pet here, but resting clears only the fighting one, so the front
        // id still names the pet that was last called out.
        m_outFightPetId = m_frontFightPetId = msg->petId;
        game::showTextTip(300);
        screen()->UpdatePage();
        return;
    }
    game::showCodeTip("onPetOutFight_Result", {{-1, 301}, {-2, 302}, {-3, 303}, {-4, 304}, {-5, 1388}}, msg->result);
}

void CHeroPet::onPetTakeRest_Result(pk::PetTakeRest_Result* msg)
{
    if (!msg)
        return;
    // CPetUI::OnTakeRest sets m_restFromPetScreen before it sends its request. The flag is used up
    // here, so a later rest that did not start on that screen passes false. Without a hero it
    // stays set.
    if (CHero* h = game::hero()) {
        h->setFightChangeFlag(m_restFromPetScreen);
        m_restFromPetScreen = false;
    }
    if (msg->result == 1) {
        m_outFightPetId = 0;
        game::showTextTip(297);
        screen()->UpdatePage();
        return;
    }
    game::showCodeTip("onPetTakeRest_Result", {{-1, 298}, {-2, 299}, {-3, 303}}, msg->result);
}

void CHeroPet::onPetFreeCaptiveAnimals_Result(pk::PetFreeCaptiveAnimals_Result* msg)
{
    if (!msg)
        return;
    // Success is 0 in this answer, unlike the call-out and rest answers above, where it is 1.
    if (msg->result == 0) {
        const auto it =
            std::find_if(m_pets.begin(), m_pets.end(), [&](const PlayerPetData& p) { return p.petId == msg->petId; });
        if (it == m_pets.end()) {
            handlers::dropped("onPetFreeCaptiveAnimals_Result", "pet", msg->petId);
            return;
        }
        m_pets.erase(it);
        game::showTextTip(277);
        screen()->UpdatePetList(m_pets);
        return;
    }
    game::showCodeTip("onPetFreeCaptiveAnimals_Result", {{-1, 278}, {-2, 279}, {-3, 1386}}, msg->result);
}

void CHeroPet::onPetCompoundModel_Result(pk::PetCompoundModel_Result* msg)
{
    // Closed before the null check, so an empty message still ends the wait that
    // CPetUI::OnCompoundModel began. The new look itself is not set here; it comes with a pet
    // update.
    handlers::closeWaiting();
    if (msg)
        game::showCodeTip("onPetCompoundModel_Result", {{0, 604}, {-1, 605}, {-2, 606}}, msg->result);
}

void CHeroPet::onPetChangeName_Result(pk::PetChangeName_Result* msg)
{
    // A refusal ends here without a tip. On success the name comes from the answer, not from the
    // input box.
    if (!msg || msg->result != 1)
        return;
    if (PlayerPetData* pet = petOf(this, "onPetChangeName_Result", msg->petId)) {
        pet->name = msg->name;
        screen()->UpdatePage();
    }
}

// ---- grow-up and soul --------------------------------------------------------------------

void CHeroPet::onPetWashGrowUpValue_Result(pk::PetWashGrowUpValue_Result* msg)
{
    handlers::closeWaiting();
    if (!msg)
        return;
    // Result 0 offers new growth values for the player to accept, and result 1 has applied them
    // already.
    if (msg->result == 0 || msg->result == 1) {
        PlayerPetData* pet = petOf(this, "onPetWashGrowUpValue_Result", msg->petId);
        if (!pet)
            return;
        if (msg->result == 0) {
            // The offered values are kept beside the current ones, which stay in force and keep
            // counting for the fighting power.
            pet->hasPendingGrowUp = 1;
            pet->pendingAtkGrowUp = msg->growth1;
            pet->pendingDefGrowUp = msg->growth2;
            pet->pendingHpGrowUp = msg->growth3;
            screen()->UpdatePetList(m_pets);
            game::showTextTip(280);
            return;
        }
        pet->hasPendingGrowUp = 0;
        // The gains must be taken before the assignments below, or they would all be zero.
        const int atkGain = msg->growth1 - pet->atkGrowUp;
        const int defGain = msg->growth2 - pet->defGrowUp;
        const int hpGain = msg->growth3 - pet->hpGrowUp;
        pet->atkGrowUp = msg->growth1;
        pet->defGrowUp = msg->growth2;
        pet->hpGrowUp = msg->growth3;
        screen()->UpdatePetList(m_pets);
        game::showTextTip(280);
        // Growth is held in tenths and shown whole, as in CPetUI::growUpText: a gain of 57 shows
        // as 5.
        screen()->ShowSuperWashValue(atkGain / 10, defGain / 10, hpGain / 10);
        return;
    }
    // Opens the purchase for the missing item and then goes on to the tip for -3, so the player
    // gets both.
    if (msg->result == -3) {
        const GlobalSetup* g = GlobalSetup::instance()->geGlobalSetupData();
        quickBuy(g->Pet_ResetGUR_Item, screen()->getGRItemNumUI(), screen()->getGRItemFrameUI(),
                 g->Pet_ResetGUR_ItemNum);
    }
    game::showCodeTip("onPetWashGrowUpValue_Result", {{-1, 281}, {-2, 282}, {-3, 283}}, msg->result);
}

void CHeroPet::onPetReplaceGrowUpValue_Result(pk::PetReplaceGrowUpValue_Result* msg)
{
    // Only the tip is shown here. The record's growth and its pending values change when a pet
    // update arrives.
    handlers::closeWaiting();
    if (msg)
        game::showCodeTip("onPetReplaceGrowUpValue_Result", {{0, 290}, {-1, 291}, {-2, 292}}, msg->result);
}

void CHeroPet::onPetIntensifySoul_Result(pk::PetIntensifySoul_Result* msg)
{
    handlers::closeWaiting();
    if (!msg)
        return;
    // Results 0 to 2 all carry the soul's new state, so the record is updated for each; the tip
    // below tells them apart. A pet that is not in the list ends the call without a tip.
    if (msg->result >= 0 && msg->result <= 2) {
        PlayerPetData* pet = petOf(this, "onPetIntensifySoul_Result", msg->petId);
        if (!pet)
            return;
        pet->soulLevel = msg->soulLevel;
        pet->soulStep = msg->soulStep;
        pet->soulBenison = msg->soulBless;
        screen()->UpdatePetList(m_pets);
    } else if (msg->result == -3) {
        quickBuySoulItem();
    }
    game::showCodeTip("onPetIntensifySoul_Result",
                      {{0, 284}, {1, 285}, {2, 742}, {-1, 286}, {-2, 287}, {-3, 288}, {-4, 289}}, msg->result);
}

void CHeroPet::onPetOneKeyIntensifySoul_Result(pk::PetOneKeyIntensifySoul_Result* msg)
{
    handlers::closeWaiting();
    if (!msg)
        return;
    // The record is left alone whatever the result, although the codes match those of the single
    // step. The new soul values come with a pet update.
    if (msg->result == -3)
        quickBuySoulItem();
    game::showCodeTip("onPetOneKeyIntensifySoul_Result",
                      {{0, 284}, {1, 285}, {2, 742}, {-1, 286}, {-2, 287}, {-3, 288}, {-4, 289}}, msg->result);
}

void CHeroPet::onPetFuse_Result(pk::PetFuse_Result* msg)
{
    handlers::closeWaiting();
    if (!msg)
        return;
    if (msg->result == 0) {
        game::showTextTip(293);
        screen()->ResetFusePet();
        return;
    }
    game::showCodeTip("onPetFuse_Result", {{-1, 294}, {-2, 295}, {-3, 296}, {-4, 603}, {-5, 1387}}, msg->result);
}

void CHeroPet::onU2GS_AddPetMaxGrowUPResult(pk::U2GS_AddPetMaxGrowUPResult* msg)
{
    if (!msg)
        return;
    if (msg->result == 1) {
        // The record is only checked for, not changed: the raised limits come with a pet update.
        if (!petOf(this, "onU2GS_AddPetMaxGrowUPResult", msg->petId))
            return;
        screen()->updateAddMaxGrowPage();
        game::showTextTip(1127);
        return;
    }
    game::showCodeTip("onU2GS_AddPetMaxGrowUPResult", {{-1, 1128}, {-2, 1129}, {-3, 1130}}, msg->result);
}

void CHeroPet::onGS2U_RequestOutFightPetPropetryResult(pk::GS2U_RequestOutFightPetPropetryResult* msg)
{
    if (!msg)
        return;
    PlayerPetData* pet = petOf(this, "onGS2U_RequestOutFightPetPropetryResult", msg->petId);
    if (!pet)
        return;
    // The message orders its values differently from the record, and the table turns one order
    // into the other. Attribute 0 takes value 20, which is property[19]; attribute 1 takes
    // property[0] and attribute 3 takes property[6].
    for (int i = 0; i < PlayerPetData::kAttributes; ++i)
        pet->attributes[i] = msg->property[kOutFightValueOf[i] - 1];
    screen()->UpdateBaseInfoPage();
}

// ---- skills and the store ------------------------------------------------------------------

void CHeroPet::onPetLearnSkill_Result(pk::PetLearnSkill_Result* msg)
{
    handlers::closeWaiting();
    if (!msg)
        return;
    if (msg->result == 1 || msg->result == 2) {
        PlayerPetData* pet = petOf(this, "onPetLearnSkill_Result", msg->petId);
        if (!pet)
            return;
        // With result 1, equal ids mean a skill the pet did not have, and it goes to the end.
        if (msg->result == 1 && msg->oldSkillId == msg->skillId) {
            pet->skills.push_back(PetSkillData{msg->skillId, 0});
        } else if (msg->result == 1) {
            // Different ids turn the old skill into the new one where it stands, keeping its place
            // and its second value. Skills 10 and 20 with old 10 and new 11 become 11 and 20.
            for (PetSkillData& s : pet->skills)
                if (s.skillId == msg->oldSkillId)
                    s.skillId = msg->skillId;
        } else {
            // Result 2 drops the old skill and appends the new one, so the order changes: skills
            // 10 and 20 with old 10 and new 30 become 20 and 30. A missing old skill does not stop
            // the new one from being added.
            eraseFirstSkill(*pet, msg->oldSkillId);
            pet->skills.push_back(PetSkillData{msg->skillId, 0});
        }
        screen()->UpdatePage();
        game::showTextTip(msg->result == 1 ? 334 : 335);
        return;
    }
    game::showCodeTip(
        "onPetLearnSkill_Result",
        {{-1, 336}, {-2, 337}, {-3, 338}, {-4, 339}, {-5, 340}, {-6, 341}, {-7, 342}, {-8, 343}, {-9, 344}, {-10, 635}},
        msg->result);
}

void CHeroPet::onPetDelSkill_Result(pk::PetDelSkill_Result* msg)
{
    handlers::closeWaiting();
    if (!msg)
        return;
    if (msg->result == 1) {
        PlayerPetData* pet = petOf(this, "onPetDelSkill_Result", msg->petId);
        if (!pet)
            return;
        eraseFirstSkill(*pet, msg->skillId);
        screen()->UpdatePage();
        game::showTextTip(345);
        return;
    }
    game::showCodeTip("onPetDelSkill_Result", {{-1, 346}, {-2, 347}, {-3, 775}}, msg->result);
}

void CHeroPet::onPetUnLoctSkillCell_Result(pk::PetUnLoctSkillCell_Result* msg)
{
    handlers::closeWaiting();
    if (!msg)
        return;
    if (msg->result == 1) {
        PlayerPetData* pet = petOf(this, "onPetUnLoctSkillCell_Result", msg->petId);
        if (!pet)
            return;
        // The message holds the number of open cells after the unlock, so it is assigned and not
        // added.
        pet->openSkillCells = msg->cells;
        screen()->UpdatePage();
        game::showTextTip(348);
        return;
    }
    game::showCodeTip("onPetUnLoctSkillCell_Result", {{-1, 349}, {-2, 350}, {-3, 351}, {-4, 352}, {-5, 670}},
                      msg->result);
}

void CHeroPet::onPetSkillSealAhs_Result(pk::PetSkillSealAhs_Result* msg)
{
    handlers::closeWaiting();
    if (!msg)
        return;
    if (msg->result == 1) {
        // Only the hero's store changes below, yet an answer about an unknown pet is still dropped
        // whole.
        if (!petOf(this, "onPetSkillSealAhs_Result", msg->petId))
            return;
        m_petStoreInfo.push_back(msg->skillId);
        screen()->UpdatePage();
        game::showTextTip(353);
        return;
    }
    // The missing item depends on the skill, so its id comes from the skill's row. Without a row
    // no purchase opens, but the tip still shows.
    if (msg->result == -4) {
        if (const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(msg->skillId))
            CBazzarItem::instance()->Open(row->SealAhsItem, 0);
        game::showTextTip(357);
        return;
    }
    game::showCodeTip("onPetSkillSealAhs_Result", {{-1, 354}, {-2, 355}, {-3, 356}, {-5, 776}}, msg->result);
}

void CHeroPet::onPetlearnSealAhsSkill_Result(pk::PetlearnSealAhsSkill_Result* msg)
{
    handlers::closeWaiting();
    if (!msg)
        return;
    if (msg->result == 1) {
        PlayerPetData* pet = petOf(this, "onPetlearnSealAhsSkill_Result", msg->petId);
        if (!pet)
            return;
        // A replaced skill gives its place to the new one, with the second value back at 0. If the
        // pet does not have the replaced id, the new skill is appended.
        if (PetSkillData* old = firstSkill(*pet, msg->replacedSkillId))
            *old = PetSkillData{msg->skillId, 0};
        else
            pet->skills.push_back(PetSkillData{msg->skillId, 0});
        // One copy leaves the store. If the same skill was stored twice, the other remains for a
        // later use.
        const auto stored = std::find(m_petStoreInfo.begin(), m_petStoreInfo.end(), msg->skillId);
        if (stored != m_petStoreInfo.end())
            m_petStoreInfo.erase(stored);
        screen()->UpdatePage();
        game::showTextTip(358);
        return;
    }
    game::showCodeTip(
        "onPetlearnSealAhsSkill_Result",
        {{-1, 359}, {-2, 360}, {-3, 361}, {-4, 362}, {-5, 363}, {-6, 364}, {-7, 365}, {-8, 366}, {-9, 636}},
        msg->result);
}

namespace {

// Built at program start; the function inside it runs later, in the Leaving phase.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CHeroPet::unInit", [] { CHeroPet::instance()->unInit(); }),
};

}  // namespace
