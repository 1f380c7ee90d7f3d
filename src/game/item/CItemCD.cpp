/*
 * Keeps the running cool-downs in one map keyed by item group. The two pk handlers write server
 * records into it, and the frame step lowers the remaining times. ItemCDUpdateFun goes from a cell
 * to its item's group, reads that entry and turns it into the sweep. The leaving step empties the
 * map.
 */
#include "game/item/CItemCD.h"

#include <algorithm>
#include <cstdint>

#include "UI/UI.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "protocol/pk_player_items.h"

CItemCD* CItemCD::instance() { return &Singleton<CItemCD>::instance(); }

namespace {
ItemCDData entryOf(const pk::PlayerItemCDInfo& info)
{
    return ItemCDData{info.group, static_cast<float>(info.timeLeft), static_cast<float>(info.cooldown)};
}
}  // namespace

void CItemCD::onPlayerItemCDInit(pk::GS2U_PlayerItemCDInit* msg)
{
    if (!msg)
        return;
    m_groups.clear();
    for (const pk::PlayerItemCDInfo& info : msg->cooldowns)
        m_groups[info.group] = entryOf(info);
}

void CItemCD::onPlayerItemCDUpdate(pk::GS2U_PlayerItemCDUpdate* msg)
{
    if (!msg)
        return;
    m_groups[msg->cooldown.group] = entryOf(msg->cooldown);
}

void CItemCD::updateCD(float elapsed)
{
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        if (it->second.timeLeft > 0) {
            // The time may drop below zero here; the entry then stays until a later walk reaches
            // it, and itemCDPercent clamps it to 0 meanwhile.
            it->second.timeLeft -= elapsed;
            continue;
        }
        // Erasing invalidates the iterator, so the walk must return before the loop increments it.
        m_groups.erase(it);
        return;
    }
}

void CItemCD::unInit() { m_groups.clear(); }

const ItemCDData* CItemCD::getItemCDData(int group) const
{
    // The narrowing matches the signed 8-bit map key: 261 finds group 5 and 200 finds group -56.
    auto it = m_groups.find(static_cast<int8_t>(static_cast<uint8_t>(group & 0xff)));
    return it == m_groups.end() ? nullptr : &it->second;
}

float itemCDPercent(const ItemCDData* data)
{
    if (!data || data->totalTime <= 0)
        return 0;
    // With 3 of 12 seconds left this gives 25.
    return std::clamp(data->timeLeft / data->totalTime * 100.f, 0.f, 100.f);
}

bool ItemCDUpdateFun(UI* element, float)
{
    if (!element)
        return false;
    // The pointer value itself is the number and is not dereferenced: 0x00020005 means page 2,
    // cell 5.
    const auto value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(element->getUserData()));
    ItemPage* page = ItemBag::instance()->getItemPage(static_cast<int>(value >> 16));
    ItemCell* cell = page ? page->getCell(static_cast<int>(value & 0xffff)) : nullptr;
    if (!cell)
        return false;
    const ItemData* data = cell->getItemData();
    // A cell without an item gets 0, which wipes the sweep of an item that was there before.
    cell->setCDPercent(data ? itemCDPercent(CItemCD::instance()->getItemCDData(data->cdTypeID)) : 0.f);
    return false;
}

namespace pk {
void OnGS2U_PlayerItemCDInit(GS2U_PlayerItemCDInit* msg) { CItemCD::instance()->onPlayerItemCDInit(msg); }
void OnGS2U_PlayerItemCDUpdate(GS2U_PlayerItemCDUpdate* msg) { CItemCD::instance()->onPlayerItemCDUpdate(msg); }
}  // namespace pk

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CItemCD::updateCD", [](float dt) { CItemCD::instance()->updateCD(dt); }),
    core::step(core::Phase::Leaving, "CItemCD::unInit", [] { CItemCD::instance()->unInit(); }),
};

}  // namespace
