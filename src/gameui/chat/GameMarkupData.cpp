/*
 * Answers the rich-text markup's questions about the running game by asking the models and tables
 * at the time of each call, so nothing is cached here. The name, number and item lookups copy what
 * they find into the caller's out parameters; on a miss they return false and leave those
 * untouched, so the result must be tested first. The colour lookups pass on what MarkupTableColor
 * returns. A start-up step at the end hands the single instance to the toolkit.
 */
#include "gameui/chat/GameMarkupData.h"

#include "UI/UIMarkup.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/chat/CExpression.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/guild/Guild.h"
#include "gameui/pet/CHeroPet.h"
#include "protocol/pk_guild.h"

namespace {

}  // namespace

GameMarkupData& GameMarkupData::instance() { return Singleton<GameMarkupData>::instance(); }

bool GameMarkupData::heroName(std::string& name)
{
    CPlayer* h = game::heroPlayer();
    if (!h)
        return false;
    name = h->GetName();
    return true;
}

bool GameMarkupData::heroGuildName(std::string& name)
{
    CPlayer* h = game::heroPlayer();
    // Guild id 0 counts as having no guild, so the guild model is not asked for a name then.
    if (!h || h->getGuildID() == 0)
        return false;
    name = Guild::instance()->getGuildBaseInfo().guildName;
    return true;
}

bool GameMarkupData::heroFaction(int& faction)
{
    CPlayer* h = game::heroPlayer();
    if (!h)
        return false;
    faction = h->getFaction();
    return true;
}

bool GameMarkupData::heroSex(int& sex)
{
    CPlayer* h = game::heroPlayer();
    if (!h)
        return false;
    sex = h->getSex();
    return true;
}

bool GameMarkupData::fightPetName(std::string& name)
{
    CHeroPet* pets = CHeroPet::instance();
    // The pet is found through the id of the one sent out to fight; an id without pet data ends in
    // false.
    const PlayerPetData* pet = pets->FindPlayerPetData(pets->getOutFightPetId());
    if (!pet)
        return false;
    name = pet->name;
    return true;
}

bool GameMarkupData::item(int id, const std::string& requestKey, std::string& name, int& quality)
{
    const ItemData* item = ItemCfg::instance()->findItemDataByID(id, requestKey);
    if (!item)
        return false;
    name = item->name;
    quality = item->quality;
    return true;
}

bool GameMarkupData::equipmentName(int id, std::string& name)
{
    const SEquipmentItem* equipment = CEquipmentCfg::GetInstance()->GetById(id);
    if (!equipment)
        return false;
    name = equipment->name;
    return true;
}

bool GameMarkupData::mapName(int mapId, std::string& name)
{
    const MapSettingData* map = MapSettingCfg::instance()->getMapSettingCfgData(mapId);
    if (!map)
        return false;
    name = map->name;
    return true;
}

bool GameMarkupData::qualityColor(int quality, eng::Color3B& color)
{
    // Quality colours come from their own table, apart from the colours that tableColor finds by
    // id.
    return MarkupTableColor(ColorCfg::instance()->getQualityColorCfgData(quality), color);
}

bool GameMarkupData::tableColor(int id, eng::Color3B& color)
{
    return MarkupTableColor(ColorCfg::instance()->getColorCfgData(id), color);
}

// The leading :: picks the global function; without it the method would call itself.
std::string GameMarkupData::text(int id) { return ::text(id); }

bool GameMarkupData::hasChatEmoticon(int number)
{
    UI* emoticon = CExpression::intExpressionAnimation(number);
    if (!emoticon)
        return false;
    // Only asked whether it exists: the autoreleased element goes at once.
    emoticon->retain();
    emoticon->release();
    return true;
}

namespace {

// Building this object only records the step; the data source is registered when the scene-made
// phase runs the lambda.
const core::Steps coreSteps{
    core::step(core::Phase::SceneMade, "SetMarkupGameData", [] { SetMarkupGameData(&GameMarkupData::instance()); }),
};

}  // namespace
