/*
 * Fills one list row for a soul and sends the hero to it. The constructor loads the row under the
 * scroll view, setData writes the texts and hands the soul's pointer to both buttons, and the
 * click handlers use that pointer to walk or fly. The soul is not copied, so it has to outlive the
 * row's buttons. In both handlers its NPC field decides the goal: below 1 the monster's own place,
 * otherwise the NPC's place from MapCfg.
 */
#include "gameui/spirit/CSoulCollectItem.h"

#include <algorithm>
#include <cstdio>

#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/UI.h"
#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapCfg.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/acupoint/AcupointParts.h"
#include "gameui/spirit/CSpiriteCfg.h"

namespace {

constexpr int kFontSize = 20;
constexpr int kAlign = 18;

// Walking and flying are refused on maps of type 2 (tip 554).
bool mapRefuses()
{
    Map* map = RootScene::GetMap();
    // Without a map or a setting record the trip is allowed.
    const MapSettingData* setting = map ? MapSettingCfg::instance()->getMapSettingCfgData(map->getMapID()) : nullptr;
    if (setting && setting->type == 2) {
        game::showTextTip(554);
        return true;
    }
    return false;
}

// Checks the map, cancels the hero's navigation; false when refused or without a soul.
bool startTrip(const SSoulMonster* soul)
{
    // The map is checked before anything is cancelled, so a refused trip leaves the hero's present
    // navigation running.
    if (mapRefuses() || !soul)
        return false;
    if (NavigationModule* navigation = RootScene::GetHeroNavigation())
        navigation->CancelNavigation();
    return true;
}

// Uses the hero's navigation without a test, so the caller has to make sure it exists. The task
// gets its goal before it is queued.
void addTask(PositionFirstTask* task, int mapId, int x, int y, int actorType, int dataId)
{
    task->SetFirstMapID(mapId);
    task->SetFirstTaskPosition(eng::Point(float(x), float(y)));
    task->SetActorType(static_cast<ACTORTYPE>(actorType));
    task->SetDataID(dataId);
    RootScene::GetHeroNavigation()->AddTask(task);
}

}  // namespace

CSoulCollectItem::CSoulCollectItem(UI* scrollView) { initUI(scrollView); }

void CSoulCollectItem::initUI(UI* parent)
{
    // A second call keeps the row already loaded. With a null parent there is no row, and setData
    // then stops at its assert.
    if (m_pRoot || !parent)
        return;
    m_pRoot = parent->loadChild("GodSecretInfo.ui");
    if (!m_pRoot)
        return;
    if (UI* panel = m_pRoot->findUI("PanelType21")) {
        m_pRoot->setWidth(panel->getWidth());
        m_pRoot->setHeight(panel->getHeight());
    }
}

void CSoulCollectItem::setData(const SSoulMonster* soul, int collected, int needed)
{
    if (!m_pRoot) {
        acupoint::assertBox("gameui/SpiritMainUI", "setData", 1304);
        return;
    }
    m_pSoul = soul;
    m_collected = collected;
    m_needed = needed;
    if (!soul)
        return;
    if (UI* name = m_pRoot->findUI("MonsterText"))
        name->setText(soul->name, kFontSize, kAlign);
    if (UI* number = m_pRoot->findUI("NumberText")) {
        char line[32];
        std::snprintf(line, sizeof line, "%d/%d", collected, needed);
        number->setText(line, kFontSize, kAlign);
    }
    if (UI* bar = m_pRoot->findUI("NumberSlot")) {
        // Nothing needed shows a full bar.
        const float share = needed > 0 ? std::min(1.f, float(collected) / float(needed)) : 1.f;
        // Keeps the bar between empty and full: 3 of 10 gives 0.3 and 12 of 10 gives 1, while the
        // text still reads "12/10".
        bar->setScaleX(std::max(0.f, share));
        bar->setVisible(true);
    }
    // The cast only fits the callback's void pointer; both handlers turn it back into a const
    // soul.
    void* data = const_cast<SSoulMonster*>(soul);
    acupoint::onClick(m_pRoot->findUI("WalkButton"), onBtnWalkToSoul, data);
    acupoint::onClick(m_pRoot->findUI("FlyButton"), onBtnFlyToSoul, data);
}

void onBtnWalkToSoul(UI*, void* data)
{
    const auto* soul = static_cast<const SSoulMonster*>(data);
    if (!startTrip(soul) || !RootScene::GetHeroNavigation())
        return;
    NavigationModule* navigation = RootScene::GetHeroNavigation();
    if (soul->NPC < 1) {
        addTask(new AutoFightTask(navigation), soul->map, soul->map_X, soul->map_Y, 3, soul->monster);
        return;
    }
    // For an NPC without a known position no task is added, though startTrip has already cancelled
    // the old navigation.
    if (const ObjectPos* npc = MapCfg::instance()->getNpcPosByID(soul->NPC))
        addTask(new AutoDialogTask(navigation), npc->mapId, npc->x, npc->y, 2, soul->NPC);
}

void onBtnFlyToSoul(UI*, void* data)
{
    const auto* soul = static_cast<const SSoulMonster*>(data);
    if (!startTrip(soul))
        return;
    // Flying goes through CRouting and queues no task, so unlike walking it works without a
    // navigation module.
    if (soul->NPC <= 0) {
        CRouting::instance().flyTo(soul->map, soul->map_X, soul->map_Y);
        return;
    }
    if (const ObjectPos* npc = MapCfg::instance()->getNpcPosByID(soul->NPC))
        CRouting::instance().flyTo(npc->mapId, npc->x, npc->y);
}
