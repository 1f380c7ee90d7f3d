/*
 * Shows a map window with two views: the scene of one map, with an object list, markers and the
 * hero's path, and a world map of two pages whose buttons choose a map. load opens the window on
 * the hero's map, and updateBasePanel builds each view when first needed and fills it.
 * m_selectedMapId is the map being viewed, which may not be the hero's; the list, the markers,
 * clicks and the teleport all depend on it. The scene is drawn at a quarter of the map's size, and
 * clicks are scaled back up before they become routes or navigation tasks.
 */
#include "gameui/map/CWorldMiniMap.h"

#include <cstdio>
#include <string>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIDrawable.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/actor/MonsterCfg.h"
#include "game/actor/MotionManager.h"
#include "game/actor/NpcCfg.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapCfg.h"
#include "game/map/MapSettingCfg.h"
#include "game/task/CTaskMgr.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/servicefight/HideFunction.h"
#include "gameui/team/CTeam_logicCfg.h"

namespace {

// Two more than the row height, which leaves a gap of 2 between rows.
constexpr int kRowStep = 70;
constexpr int kRowWidth = 204;
constexpr int kRowHeight = 68;
constexpr const char* kWorldPicture1 = "UI/Minimap/WorldMap.wen";
constexpr const char* kWorldPicture2 = "UI/Minimap/WorldMap2.wen";

using uiparts::part;
// The layout names its buttons by map id, so a null result also tells that a map is not on this
// page. Negative ids work too: -3 looks for "MapScence-3".
UI* mapButton(UI* page, int mapId)
{
    char name[32];
    std::snprintf(name, sizeof name, "MapScence%d", mapId);
    return part(page, name);
}

void setVisible(UI* ui, bool visible)
{
    if (ui)
        ui->setVisible(visible);
}

Map* currentMap() { return RootScene::GetMap(); }

// Returns 0 when no map is loaded.
int currentMapId()
{
    Map* map = currentMap();
    return map ? map->getMapID() : 0;
}

const MapSettingData* currentSetting()
{
    Map* map = currentMap();
    return map ? map->getMapSettingData() : nullptr;
}

const MapSettingData* settingOf(int mapId) { return MapSettingCfg::instance()->getMapSettingCfgData(mapId); }

// "UI/Minimap/<name>.wen" into a path buffer; a name too long for it leaves
// the buffer empty (no picture) with a log line.
void formatMinimap(char (&out)[CWorldMiniMap::kPathSize], const std::string& name)
{
    const int n = std::snprintf(out, sizeof out, "UI/Minimap/%s.wen", name.c_str());
    // snprintf returns the length it needed without the terminator, so a value equal to the buffer
    // size already means the path was cut.
    if (n < 0 || n >= static_cast<int>(sizeof out)) {
        Log::GetInstance()->error_out("CWorldMiniMap: minimap name %s is too long", name.c_str());
        out[0] = '\0';
    }
}

// A new autoreleased element of a layout type, at (x, y).
UI* newElement(int type, const char* name, int width, int height)
{
    UIData data;
    data.m_type = static_cast<int16_t>(type);
    if (name)
        data.m_strName = name;
    data.m_width = width;
    data.m_height = height;
    UI* ui = data.createUI();
    // New elements start at the origin; callers move them afterwards.
    if (ui)
        ui->setPosition(0.f, 0.f);
    return ui;
}

// A plain element showing a picture by full path, sized to it.
UI* pictureElement(int type, const char* name, const std::string& path)
{
    UI* ui = newElement(type, name, 0, 0);
    if (ui)
        ui->setImageByFullPath(path, true);
    return ui;
}

void stopHeroWalking()
{
    if (CHero* h = game::hero())
        if (RoutingModule* routing = h->GetRoutingModule())
            routing->ClientStopMove();
}

void cancelNavigation()
{
    if (NavigationModule* navigation = RootScene::GetHeroNavigation())
        navigation->CancelNavigation();
}

// Queues a walk-and-act task on the hero's navigation.
void startTask(PositionFirstTask* task, int firstMap, const eng::Point& at, int actorKind, int dataId, bool withMap)
{
    // Takes over the task: it is deleted here when there is no navigation and handed to AddTask
    // otherwise, so callers must not touch it again.
    NavigationModule* navigation = RootScene::GetHeroNavigation();
    if (!navigation) {
        delete task;
        return;
    }
    // Without withMap the task keeps the map it was constructed with, and firstMap is ignored.
    if (withMap)
        task->SetFirstMapID(firstMap);
    task->SetFirstTaskPosition(at);
    task->SetActorType(static_cast<ACTORTYPE>(actorKind));
    task->SetDataID(dataId);
    navigation->AddTask(task);
}

// Content point of a map point on the scene view: V + (-H) div 4 + y div 4.
int sceneY(int y, int mapHeight, int viewHeight) { return viewHeight + (-mapHeight) / 4 + y / 4; }

std::string monsterCaption(int dataId, const char* format)
{
    const MonsterData* monster = MonsterCfg::instance()->getMonsterCfgData(dataId);
    return monster ? checkedFormat(format, monster->name, monster->level) : std::string();
}

}  // namespace

CWorldMiniMap* CWorldMiniMap::instance() { return &Singleton<CWorldMiniMap>::instance(); }

// Looked up by name on each call instead of being stored, so callers must be ready for null.
UI* CWorldMiniMap::getWindow() const { return UIManager::Instance()->findUI(kLayout); }

// ---- panel --------------------------------------------------------------------------------

void CWorldMiniMap::show(bool open)
{
    load();
    UI* window = getWindow();
    if (!window)
        return;
    if (open) {
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
        return;
    }
    CMainUIOpenCloseHandle::instance()->CloseUI(window);
    // Both pictures are released on closing, except that releaseScenePicture keeps the one
    // belonging to the hero's current map.
    unloadWorldPicture();
    releaseScenePicture();
}

bool CWorldMiniMap::isShow() const
{
    UI* window = getWindow();
    return window && window->isVisible();
}

void CWorldMiniMap::load()
{
    UI* window = getWindow();
    if (window) {
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
    } else {
        window = loadPanelWindow(
            kLayout,
            {.open = true,
             .close = {
                 .name = "WorldScenceClose", .fun = OnBtnWorldMiniMapClose, .data = this, .sound = UI_EFFECT_CLOSE}});
    }
    UI* sceneTab = part(window, "SceneCurScene");
    UI* worldTab = part(window, "SceneWorldMap");
    if (sceneTab && worldTab) {
        sceneTab->setEvent(TE_TOUCH_DOWN, selectMiniMapType, this);
        worldTab->setEvent(TE_TOUCH_DOWN, selectMiniMapType, this);
        // The tags are the panel types that selectMiniMapType reads back: 0 for the scene, 1 for
        // the world map.
        sceneTab->setTag(0);
        sceneTab->setSelected(true);
        worldTab->setTag(1);
        worldTab->setSelected(false);
        m_panelType = 0;
    }
    // Each load shows the hero's current map, whatever map was viewed before.
    updateBasePanel(m_panelType, currentMapId());
    setPanelLabel(m_panelType);
}

// Forgets the panels without deleting them. updateBasePanel builds a panel only where its pointer
// is null, so a pointer left over from an old window would keep the new one from being filled.
void CWorldMiniMap::Uninitialize()
{
    m_pathPoints.clear();
    m_scenePanel = nullptr;
    m_curWorldPage = m_worldPage1 = m_worldPage2 = nullptr;
    m_curFlag = m_flag1 = m_flag2 = nullptr;
    m_listedNpcs.clear();
    m_listedObjects.clear();
    m_listedMonsters.clear();
    m_tranPos.unInit();
    m_panelType = 0;
    m_selectType = 0;
    m_selectedMapId = 0;
}

void CWorldMiniMap::setPanelLabel(int type)
{
    UI* window = getWindow();
    // The labels are numbered from 1 and the types from 0: type 0 shows SelectedLabel1 and Label2
    // and hides the other two.
    for (int i = 1; i <= 2; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "SelectedLabel%d", i);
        if (UI* selected = part(window, name)) {
            selected->setVisible(i == type + 1);
            selected->setIgnoreTouch(true);
        }
        std::snprintf(name, sizeof name, "Label%d", i);
        if (UI* plain = part(window, name)) {
            plain->setVisible(i != type + 1);
            plain->setIgnoreTouch(true);
        }
    }
    UI* sceneTab = part(window, "SceneCurScene");
    UI* worldTab = part(window, "SceneWorldMap");
    if (type == 0 || type == 1) {
        if (sceneTab)
            sceneTab->setSelected(type == 0);
        if (worldTab)
            worldTab->setSelected(type == 1);
    }
}

void CWorldMiniMap::updateBasePanel(int type, int mapId)
{
    UI* window = getWindow();
    if (!window)
        return;
    if (HideFunction::isServiceFight() && m_scenePanel)
        setVisible(part(m_scenePanel, "ReturnWorldMap"), false);
    UI* base = part(window, "MiniMapBasePanel");
    if (!base)
        return;
    if (type == 0) {
        // Built once and then reused, so the handlers below are set a single time for each window.
        if (!m_scenePanel) {
            m_scenePanel = base->loadChild("Map_Sence.ui");
            if (m_scenePanel) {
                m_scenePanel->setPosition(static_cast<float>(base->getWidth() / 2),
                                          static_cast<float>(base->getHeight() / 2));
                UI* back = part(m_scenePanel, "ReturnWorldMap");
                UI* teleport = part(m_scenePanel, "Map_Teleporter1");
                if (back && teleport) {
                    back->setEvent(TE_CLICK, OnBtnReturnWorldMap, this);
                    teleport->setEvent(TE_CLICK, OnBtnMapTeleporter, this);
                }
                UI* npc = part(m_scenePanel, "ChooseButtonNpc");
                UI* monster = part(m_scenePanel, "ChooseButtonMonster");
                UI* transport = part(m_scenePanel, "ChooseButtonTransport");
                if (npc && monster && transport) {
                    npc->setEvent(TE_CLICK, _chooseTypeNpc, this);
                    monster->setEvent(TE_CLICK, _chooseTypeMonster, this);
                    transport->setEvent(TE_CLICK, _chooseTypeTransport, this);
                }
            }
        }
        if (auto* list = uiparts::find<UIScrollView>(m_scenePanel, "SceneObjectList"))
            list->resetStartPos();
        // Has to come before the two updates: updateMiniScene compares it with the hero's map and
        // the team markers are filtered by it. The team update comes last because updateMiniScene
        // creates the markers it moves.
        m_selectedMapId = mapId;
        updateWorldScence(mapId);
        updateTeamMemberScenePos();
    } else if (type == 1) {
        // mapId is not used for this view. updateWorldMap works from m_selectedMapId, so the page
        // follows the map last viewed.
        if (!m_worldPage1) {
            m_worldPage1 = createWorldPage("Map_World.ui", true);
            m_curWorldPage = m_worldPage1;
            // createWorldPage stores the flag in m_flag1, so this copy has to follow it.
            m_curFlag = m_flag1;
        }
        if (!m_worldPage2)
            m_worldPage2 = createWorldPage("Map_World2.ui", false);
        updateWorldMap();
    }
}

UI* CWorldMiniMap::createWorldPage(const char* layout, bool page1)
{
    UI* base = part(getWindow(), "MiniMapBasePanel");
    UI* page = base ? base->loadChild(layout) : nullptr;
    if (!page)
        return nullptr;
    page->setPosition(static_cast<float>(base->getWidth() / 2), static_cast<float>(base->getHeight() / 2));
    page->setVisible(page1);
    auto bind = [&](int number) {
        // Numbers without a button in the layout are skipped, so the ranges below may be wider
        // than what a page holds.
        if (UI* button = mapButton(page, number)) {
            // The tag carries the map id to _selectedAScence.
            button->setTag(number);
            button->setEvent(TE_CLICK, _selectedAScence, this);
        }
    };
    if (page1) {
        for (int n = 1; n <= 128; ++n)
            bind(n);
    } else {
        for (int n = -1; n >= -9; --n)
            bind(n);
        // Overlaps the first page's range from 110 to 128; the button is bound on whichever page
        // has it.
        for (int n = 110; n <= 130; ++n)
            bind(n);
    }
    UI* flag = pictureElement(UI_TYPE_NORMAL, nullptr, "UI/Res/Flag.png");
    if (flag) {
        flag->setIgnoreTouch(true);
        page->addChild(flag);
    }
    (page1 ? m_flag1 : m_flag2) = flag;
    if (UI* change = part(page, "Change1"))
        change->setEvent(TE_CLICK, OnBtn_switchWorldMap, this);
    return page;
}

void CWorldMiniMap::switchWorldMap()
{
    // Flips between the two pages. With no current page the result is the first one.
    const bool toPage2 = m_curWorldPage && m_curWorldPage != m_worldPage2;
    m_curWorldPage = toPage2 ? m_worldPage2 : m_worldPage1;
    m_curFlag = toPage2 ? m_flag2 : m_flag1;
    setVisible(m_worldPage2, toPage2);
    setVisible(m_flag2, toPage2);
    setVisible(m_worldPage1, !toPage2);
    setVisible(m_flag1, !toPage2);
    // Must run before showWorldPicture, which overwrites m_worldRes, the record of which picture
    // is loaded.
    unloadWorldPicture();
    showWorldPicture();
    setVisible(m_curFlag, mapButton(m_curWorldPage, currentMapId()) != nullptr);
}

void CWorldMiniMap::updateWorldMap()
{
    setVisible(m_curWorldPage, true);
    setVisible(m_scenePanel, false);
    if (!m_curWorldPage)
        return;
    // When the viewed map has no button on this page, the other page is shown instead.
    if (!mapButton(m_curWorldPage, m_selectedMapId))
        switchWorldMap();
    // The flag marks the hero's map, not the viewed one, and is hidden when this page has no
    // button for it.
    UI* button = mapButton(m_curWorldPage, currentMapId());
    if (button && m_curFlag)
        m_curFlag->setPosition(button->getPositionX(),
                               button->getPositionY() + button->getHeight() - m_curFlag->getHeight() / 2);
    setVisible(m_curFlag, button != nullptr);
    showWorldPicture();
}

void CWorldMiniMap::showWorldPicture()
{
    // The path is copied into the member so that unloadWorldPicture can later name the same
    // picture.
    std::snprintf(m_worldRes, sizeof m_worldRes, "%s",
                  m_curWorldPage && m_curWorldPage == m_worldPage2 ? kWorldPicture2 : kWorldPicture1);
    ImageCenter::instance().LoadResource(m_worldRes);
    if (UI* land = part(m_curWorldPage, "LandScenePanel"))
        land->setImageByFullPath(m_worldRes, false);
}

void CWorldMiniMap::unloadWorldPicture()
{
    if (m_worldRes[0])
        ImageCenter::instance().UnLoadResource(m_worldRes);
}

// Unloads the scene picture unless it belongs to the map the hero is on. After viewing another map
// its picture goes; after viewing the hero's own map the two paths match and it stays. Without a
// setting for the current map it is unloaded in any case.
void CWorldMiniMap::releaseScenePicture()
{
    const MapSettingData* setting = currentSetting();
    char path[kPathSize] = {};
    if (setting)
        formatMinimap(path, setting->MiniMap);
    if ((!setting || std::string(path) != m_sceneRes) && m_sceneRes[0])
        ImageCenter::instance().UnLoadResource(m_sceneRes);
}

// Turns a window that is already loaded to the world map. It does not load one itself, and
// updateBasePanel does nothing without a window.
void OpenSceneMiniMap()
{
    CWorldMiniMap* panel = CWorldMiniMap::instance();
    panel->setMiniMapPanelType(1);
    panel->setPanelLabel(1);
    panel->releaseScenePicture();
    panel->updateBasePanel(1, currentMapId());
}

// ---- panel callbacks ----------------------------------------------------------------------

void CWorldMiniMap::OnBtnWorldMiniMapClose(UI*, void*) { instance()->show(false); }

void CWorldMiniMap::selectMiniMapType(UI* tab, void*)
{
    if (!tab)
        return;
    CWorldMiniMap* self = instance();
    self->m_panelType = tab->getTag();
    self->setPanelLabel(self->m_panelType);
    if (self->m_panelType == 1) {
        if (HideFunction::isServiceFight()) {
            HideFunction::noticeServiceFightCannotOpenWorldMap();
            return;
        }
        self->releaseScenePicture();
    }
    // Going to the scene drops the world picture, just as going to the world map drops the scene
    // picture above. updateBasePanel then loads what the new view needs.
    if (self->m_panelType == 0)
        self->unloadWorldPicture();
    self->updateBasePanel(self->m_panelType, currentMapId());
}

void CWorldMiniMap::_selectedAScence(UI* button, void*)
{
    CHero* h = game::hero();
    if (!h || !button)
        return;
    const int mapId = button->getTag();
    const MapSettingData* setting = settingOf(mapId);
    if (!setting) {
        // A map without a setting can't be viewed, so the button's own caption is shown in red
        // instead.
        game::showTip(button->getText(), eng::Color3B{255, 0, 0}, false);
        return;
    }
    // Both limits are inclusive: with a range of 30 to 50, levels 30 and 50 pass, 29 gets text 576
    // and 51 gets text 577.
    if (h->getLevel() < setting->PlayerEnter_MinLevel) {
        game::showTextTip(576);
        return;
    }
    if (h->getLevel() > setting->PlayerEnter_MaxLevel) {
        game::showTextTip(577);
        return;
    }
    CWorldMiniMap* self = instance();
    // Only the view changes here; the hero moves later, through a click on the scene or the
    // teleport button.
    self->m_panelType = 0;
    self->setPanelLabel(0);
    self->updateBasePanel(0, mapId);
}

void CWorldMiniMap::OnBtn_switchWorldMap(UI*, void*) { instance()->switchWorldMap(); }

void CWorldMiniMap::OnBtnReturnWorldMap(UI*, void*)
{
    CWorldMiniMap* self = instance();
    self->releaseScenePicture();
    self->updateBasePanel(1, 0);
}

void CWorldMiniMap::OnBtnMapTeleporter(UI*, void*)
{
    CWorldMiniMap* self = instance();
    if (HideFunction::isServiceFight()) {
        HideFunction::noticeServiceFightCannotFly();
        return;
    }
    if (ConvoySystem* convoy = ConvoySystem::Instance(); convoy && convoy->getConvoyFlag()) {
        game::showTextTip(709);
        return;
    }
    const int selected = self->m_selectedMapId;
    const MapSettingData* setting = settingOf(selected);
    if (!setting)
        return;
    if (setting->Guild != 0) {
        game::showTextTip(1704);
        return;
    }
    if (setting->id == 146) {
        game::showTextTip(1809);
        return;
    }
    CHero* h = game::hero();
    // A MapFaction of -1 admits everyone. Any other value needs a hero of that same faction, so a
    // missing hero is refused.
    if (setting->MapFaction != -1 && (!h || setting->MapFaction != h->getFaction())) {
        game::showTextTip(530);
        return;
    }
    // Comes after all the refusals, so a refused teleport leaves the hero walking.
    stopHeroWalking();
    int x = setting->initPosX;
    int y = setting->initPosY;
    // A place picked on this same map replaces its starting position. A pick made on another map
    // doesn't count, because its coordinates belong there.
    if (self->m_tranPos.mapId == selected) {
        x = self->m_tranPos.x;
        y = self->m_tranPos.y;
    }
    // The routing sends 941 on the hero's own map and 940 (after the Korea
    // edition's resource check) for another.
    CRouting::instance().flyTo(selected, x, y);
}

// ---- scene view ---------------------------------------------------------------------------

void CWorldMiniMap::updateWorldScence(int mapId)
{
    setVisible(m_curWorldPage, false);
    setVisible(m_scenePanel, true);
    updateObjectList(0, mapId);
    updateMiniScene(0, mapId);
}

// Decides whether an object gets a row, and remembers it: an accepted id goes into the list for
// its filter, so ten monsters with one dataId give one row. The lists must therefore be cleared
// before each pass, and each object asked about once.
bool CWorldMiniMap::objectFilter(int filter, int kind, int dataId, int mapId)
{
    auto accept = [dataId](std::vector<int>& listed) {
        for (int id : listed)
            if (id == dataId)
                return false;
        listed.push_back(dataId);
        return true;
    };
    switch (filter) {
    // The kind is tested first, so objects of other kinds never reach the remembered ids.
    case 0: return kind == 2 && accept(m_listedNpcs);
    case 1: return kind == 3 && accept(m_listedMonsters);
    case 2: {
        const MapSettingData* setting = settingOf(mapId);
        // Maps of type 4 list no objects of kind 9.
        if (kind != 9 || (setting && setting->type == 4))
            return false;
        return accept(m_listedObjects);
    }
    default: return false;
    }
}

void CWorldMiniMap::setCurSelect(int filter)
{
    UI* marks[3] = {part(m_scenePanel, "ChooseUI11"), part(m_scenePanel, "ChooseUI12"),
                    part(m_scenePanel, "ChooseUI13")};
    // The three marks are switched together or not at all; the index of each mark is its filter
    // number.
    if (!marks[0] || !marks[1] || !marks[2])
        return;
    for (int i = 0; i < 3; ++i)
        marks[i]->setVisible(i == filter);
}

void CWorldMiniMap::addObjectRow(UIScrollView* list, MapObject* object, int tag, int& rowY, bool gather, int filter)
{
    UI* row = newElement(UI_TYPE_BUTTON, nullptr, kRowWidth, kRowHeight);
    if (!row)
        return;
    row->setImage("ListPanel.png", false);
    row->setSize(kRowWidth, kRowHeight);
    row->setPosition(3.f, static_cast<float>(rowY));
    // The row keeps a raw pointer to the object, so callers must pass the element held in the map
    // data and not a loop copy.
    row->setEvent(TE_CLICK, _chooseAObject, object);
    // Fixed objects use their dataId as tag and dynamic ones their serverObjectId. The same tag
    // marks the chosen row further down.
    row->setTag(tag);

    std::string caption;
    // A monster or NPC without a config row gets an empty caption, not the object's own name.
    if (!gather && object->type == 3) {
        caption = monsterCaption(object->dataId, "%s\n[Lv%d]");
    } else if (!gather && object->type == 2) {
        if (const NpcData* npc = NpcCfg::instance()->getNpcCfgData(object->dataId))
            caption = checkedFormat("%s\n[%s]", npc->name, npc->title);
    } else {
        caption = object->GetName();
    }
    const float fontSize = gather ? 24.f : 18.f;
    const eng::Size bounds(gather ? 140.f : 150.f, 58.f);
    if (UIText* label = UIText::initUITextWithString(caption, fontSize, bounds, 18, true)) {
        label->setPosition(static_cast<float>(row->getWidth() - label->getWidth()), 0.f);
        row->addChild(label);
    }
    // The chosen row is found by tag because the rows are thrown away and built again after each
    // choice.
    if (list->getSelectTag() == tag) {
        UI* lock = newElement(UI_TYPE_NORMAL, nullptr, 0, 0);
        if (lock) {
            lock->setImage("TargetLock.png", false);
            lock->setIgnoreTouch(true);
            if (gather) {
                lock->setSize(row->getWidth(), row->getHeight());
            } else {
                lock->setSize(row->getWidth() + 10, row->getHeight() + 13);
                lock->setPosition(-5.f, -7.f);
            }
            row->addChild(lock);
        }
    }
    if (!gather && filter == 0) {
        const int icon = CTaskMgr::Instance()->getNpcIcon(object->dataId);
        // Icon 3 gives the completed mark and 1 the "QuestON.png" mark; any other value gives no
        // mark.
        const char* mark = icon == 3 ? "QuestComplete1.png" : icon == 1 ? "QuestON.png" : nullptr;
        if (UI* ui = mark ? newElement(UI_TYPE_NORMAL, nullptr, 0, 0) : nullptr) {
            ui->setImage(mark, true);
            ui->setIgnoreTouch(true);
            row->addChild(ui);
        }
    }
    list->addChild(row, 0, tag);
    // Moves down only for a row that was really added, so a failed row leaves no gap.
    rowY -= kRowStep;
}

void CWorldMiniMap::updateObjectList(int filter, int mapId)
{
    if (!m_scenePanel)
        return;
    setCurSelect(filter);
    auto* list = uiparts::find<UIScrollView>(m_scenePanel, "SceneObjectList");
    if (!list)
        return;
    // Emptied before the map data is looked up, so an unknown map shows an empty list and not the
    // rows of the previous one.
    list->removeAllChildrenWithCleanup(true);
    list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    // Rows are placed from the top edge down: a list of height 350 puts them at 280, 210, 140 and
    // so on.
    int rowY = list->getHeight() - kRowStep;
    MapData* data = MapCfg::instance()->getMapCfgData(mapId);
    if (!data)
        return;
    if (!data->objects.empty()) {
        // Without this, objectFilter would take every id for a duplicate on the second build and
        // the list would stay empty.
        m_listedNpcs.clear();
        m_listedObjects.clear();
        m_listedMonsters.clear();
        for (MapObject& object : data->objects)
            if (objectFilter(filter, object.type, object.dataId, mapId))
                addObjectRow(list, &object, object.dataId, rowY, false, filter);
    }
    const MapSettingData* setting = settingOf(mapId);
    // Dynamic objects belong to filter 2, but on a guild map they are added under every filter.
    if (!data->dynamicObjects.empty() && (filter == 2 || (setting && setting->Guild != 0)))
        for (DanamicMapObject& object : data->dynamicObjects)
            addObjectRow(list, &object, object.serverObjectId, rowY, true, filter);
}

void CWorldMiniMap::addObjectMarker(UI* view, MapObject* object, int mapHeight, int viewHeight, bool gather)
{
    const char* picture = nullptr;
    // Other types get a marker without a picture, which still has its click handler and name.
    switch (object->type) {
    case 3: picture = "UI/MiniMapRes/Map_Monster.png"; break;
    case 2: picture = "UI/MiniMapRes/Map_NpcIcon.png"; break;
    case 8: picture = "UI/MiniMapRes/MiniMap_Teleporter.png"; break;
    case 9: picture = "UI/MiniMapRes/Map_Pick.png"; break;
    default: break;
    }
    UI* marker = newElement(UI_TYPE_BUTTON, nullptr, 0, 0);
    if (!marker)
        return;
    if (picture)
        marker->setImageByFullPath(picture, true);
    // Whole pixels at a quarter of the map's scale: x 1203 becomes 300.
    const float mx = static_cast<float>(object->x / 4);
    const float my = static_cast<float>(sceneY(object->y, mapHeight, viewHeight));
    marker->setPosition(mx, my);
    marker->setEvent(TE_CLICK, _clickObjectOnScene, object);
    view->addChild(marker, 1, object->dataId);

    const std::string name = object->type == 3 ? monsterCaption(object->dataId, "%s[Lv%d]") : object->GetName();
    UIText* label = UIText::initUITextWithString(name);
    if (!label)
        return;
    label->setIgnoreTouch(false);
    // The name, and the title below, react to a click just like the marker.
    label->setEvent(TE_CLICK, _clickObjectOnScene, object);
    const float right = mx + static_cast<float>(marker->getWidth());
    label->setPosition(right, my);
    const NpcData* npc = object->type == 2 ? NpcCfg::instance()->getNpcCfgData(object->dataId) : nullptr;
    if (npc) {
        UIText* title = UIText::initUITextWithString(checkedFormat("[%s]", npc->title), 18.f, eng::Size(), 17, true);
        if (title) {
            const int wN = label->getWidth();
            const int wT = title->getWidth();
            // The narrower of name and title is centred against the wider one. A name of width 40
            // with a title of 100 moves 30 to the right, while the title stays at the marker's
            // edge. The two are moved half their heights apart from the marker's line.
            if (wN < wT) {
                label->setPosition(right + static_cast<float>((wT - wN) / 2),
                                   my + static_cast<float>(label->getHeight() / 2));
                title->setPosition(right, my - static_cast<float>(title->getHeight() / 2));
            } else {
                label->setPosition(right, my + static_cast<float>(label->getHeight() / 2));
                title->setPosition(right + static_cast<float>((wN - wT) / 2),
                                   my - static_cast<float>(title->getHeight() / 2));
            }
            title->setIgnoreTouch(false);
            title->setEvent(TE_CLICK, _clickObjectOnScene, object);
            view->addChild(title, 1, object->dataId);
        }
    }
    // Gather objects place their name half its width further right.
    if (gather)
        label->setPosition(right + static_cast<float>(label->getWidth() / 2), my);
    view->addChild(label, 1, object->dataId);
}

// Builds the whole scene view again for a map: team markers, picture, path layer, object markers
// and, on the hero's own map, the hero's icon. The first parameter is unused.
void CWorldMiniMap::updateMiniScene(int, int mapId)
{
    setVisible(m_curWorldPage, false);
    setVisible(m_scenePanel, true);
    if (!m_scenePanel)
        return;
    const MapSettingData* current = currentSetting();
    if (UI* teleport = part(m_scenePanel, "Map_Teleporter1"); teleport && current)
        teleport->setVisible(!(current->type == 2 || current->Guild != 0 || mapId == 146 || mapId == 149 ||
                               HideFunction::isServiceFight()));
    if (UI* cover = part(m_scenePanel, "ScenePanel1"))
        cover->setIgnoreTouch(true);
    auto* view = uiparts::find<UIScrollView>(m_scenePanel, "ScenePanel");
    if (!view)
        return;
    view->removeAllChildrenWithCleanup(true);
    view->SetScrollType(UIScrollView::SCROLL_HORIZONTAL | UIScrollView::SCROLL_VERTICAL);
    // Another map starts from the default scroll position; the hero's own map is centred on the
    // hero further down.
    if (m_selectedMapId != currentMapId())
        view->resetStartPos();
    // The removal above took the old markers along, so each slot has to be replaced before the
    // function can return. A slot left null is skipped by updateTeamMemberScenePos.
    for (UI*& marker : m_teamMarkers) {
        marker = newElement(UI_TYPE_NORMAL, nullptr, 20, 20);
        if (!marker)
            continue;
        marker->setAlign(UIAlignFlagsFromCode(4));
        marker->setImageByFullPath("UI/MiniMapRes/Map_TeamPlayer.png", false);
        marker->setIgnoreTouch(true);
        view->addChild(marker);
    }
    const MapSettingData* setting = settingOf(mapId);
    MapData* data = MapCfg::instance()->getMapCfgData(mapId);
    if (!setting || !data)
        return;
    const int V = view->getHeight();
    const int W = data->widthInPixel;
    const int H = data->heightInPixel;
    // Kept in the member because releaseScenePicture needs the same path to unload the picture.
    formatMinimap(m_sceneRes, setting->MiniMap);
    if (m_sceneRes[0]) {
        ImageCenter::instance().LoadResource(m_sceneRes);
        if (UI* picture = pictureElement(UI_TYPE_NORMAL, nullptr, m_sceneRes)) {
            picture->setIgnoreTouch(true);
            // Bottom edge on the view's height, the same alignment sceneY gives the markers.
            picture->setPosition(0.f, static_cast<float>(V - picture->getHeight()));
            view->addChild(picture, 0);
        }
    }
    // A quarter of the map's size, so pathLineDraw can use map coordinates divided by 4 directly.
    if (auto* layer = dynamic_cast<UIDrawable*>(newElement(UI_TYPE_DRAWABLE, nullptr, W / 4, H / 4))) {
        layer->setImage("null.png", false);
        layer->setIgnoreTouch(true);
        layer->setPosition(0.f, static_cast<float>(V - layer->getHeight()));
        layer->SetDrawCallBack(pathLineDraw);
        view->addChild(layer, 1);
    }
    std::vector<int> monsters;
    std::vector<int> objects;
    auto firstTime = [](std::vector<int>& seen, int id) {
        for (int s : seen)
            if (s == id)
                return false;
        seen.push_back(id);
        return true;
    };
    for (MapObject& object : data->objects) {
        // Only the first placed monster of each dataId gets a marker. NPCs and teleporters are not
        // thinned out this way.
        if (object.type == 3 && !firstTime(monsters, object.dataId))
            continue;
        // On maps of type 4 no fixed object of type 9 is marked; elsewhere one stands for all with
        // the same dataId.
        if (object.type == 9 && (setting->type == 4 || !firstTime(objects, object.dataId)))
            continue;
        addObjectMarker(view, &object, H, V, false);
    }
    for (DanamicMapObject& object : data->dynamicObjects)
        addObjectMarker(view, &object, H, V, true);

    CHero* h = game::hero();
    Map* map = currentMap();
    if (h && map && mapId == map->getMapID()) {
        const int mapHeight = map->getHeightInPixel();
        const int hx = static_cast<int>(h->getPositionX());
        const int hy = static_cast<int>(h->getPositionY());
        if (UI* icon = pictureElement(UI_TYPE_NORMAL, "miniMapHeroIcon", "UI/MiniMapRes/Map_PlayerIcon.png")) {
            icon->setIgnoreTouch(true);
            icon->setPosition(static_cast<float>(hx / 4), static_cast<float>(sceneY(hy, mapHeight, V)));
            view->addChild(icon, 2);
        }
        // Scrolls the hero to the middle: with a view 600 wide and the hero at x 2000, the offset
        // is 300 - 500 = -200.
        view->setInitPos(eng::Point(static_cast<float>(view->getWidth() / 2 - hx / 4),
                                    static_cast<float>(mapHeight / 4 - hy / 4 - V / 2)));
        view->setEvent(TE_CLICK, _clickScene, this);
    }
}

// Moves the icon made by updateMiniScene and never creates one, so it does nothing until the
// hero's own map has been shown.
void CWorldMiniMap::updateHeroScenePos()
{
    auto* view = uiparts::find<UIScrollView>(m_scenePanel, "ScenePanel");
    UI* icon = part(view, "miniMapHeroIcon");
    CHero* h = game::hero();
    Map* map = currentMap();
    if (!icon)
        return;
    if (!h || !map || m_selectedMapId != map->getMapID()) {
        // Hidden rather than removed; the next updateMiniScene builds the view's children again.
        icon->setVisible(false);
        return;
    }
    const int hx = static_cast<int>(h->getPositionX());
    const int hy = static_cast<int>(h->getPositionY());
    // Takes off half the icon's size, so its centre and not its corner marks the hero.
    icon->setPosition(
        static_cast<float>(hx / 4 - icon->getWidth() / 2),
        static_cast<float>(view->getHeight() - map->getHeightInPixel() / 4 + hy / 4 - icon->getHeight() / 2));
}

void CWorldMiniMap::updateTeamMemberScenePos()
{
    if (!m_scenePanel)
        return;
    auto* view = part(m_scenePanel, "ScenePanel");
    const std::vector<TeamMemberData>& members = CTeam_logicCfg::Instance()->getMemberDatas();
    CHero* h = game::hero();
    Map* map = currentMap();
    // Marker i stands for member i, so the hero's own entry leaves its marker hidden. Members past
    // the fourth are not drawn.
    for (size_t i = 0; i < 4; ++i) {
        UI* marker = m_teamMarkers[i];
        if (!marker)
            continue;
        const bool shown = view && map && members.size() > i && members[i].mapId == m_selectedMapId &&
                           (!h || members[i].playerId != h->getActorID());
        if (!shown) {
            marker->setVisible(false);
            continue;
        }
        const float H = static_cast<float>(map->getHeightInPixel());
        // A member at x 800 with a marker 20 wide is placed at 200 - 10 = 190.
        marker->setPosition(static_cast<float>(members[i].posX) / 4.f - static_cast<float>(marker->getWidth() / 2),
                            static_cast<float>(view->getHeight() + static_cast<int>(-H) / 4) +
                                static_cast<float>(members[i].posY) / 4.f -
                                static_cast<float>(marker->getHeight() / 2));
        marker->setVisible(true);
        // The markers were added before the map picture, so each visible one is brought in front
        // of it.
        UIBringToFront(marker);
    }
}

// ---- scene view callbacks -----------------------------------------------------------------

void CWorldMiniMap::chooseFilter(int filter)
{
    // Remembered because _chooseAObject picks the kind of task from it.
    m_selectType = filter;
    updateObjectList(filter, m_selectedMapId);
}

void CWorldMiniMap::_chooseTypeNpc(UI*, void*) { instance()->chooseFilter(0); }
void CWorldMiniMap::_chooseTypeMonster(UI*, void*) { instance()->chooseFilter(1); }
void CWorldMiniMap::_chooseTypeTransport(UI*, void*) { instance()->chooseFilter(2); }

namespace {

// Maps where the hero may not walk off to another map from the scene view.
bool refusedForOtherMap(int selected, bool listRow)
{
    const MapSettingData* current = currentSetting();
    if (!current || selected == currentMapId())
        return false;
    // Type 2 maps refuse every move to another map. Type 4 and guild maps refuse it only for a
    // list row, so clicks on the scene still pass there.
    const bool refused = current->type == 2 || (listRow && (current->type == 4 || current->Guild != 0));
    if (refused)
        game::showTextTip(554);
    return refused;
}

}  // namespace

void CWorldMiniMap::_chooseAObject(UI* row, void* user)
{
    auto* list = row ? dynamic_cast<UIScrollView*>(row->getParent()) : nullptr;
    if (!list)
        return;
    CWorldMiniMap* self = instance();
    const int selected = self->m_selectedMapId;
    if (refusedForOtherMap(selected, true))
        return;
    stopHeroWalking();
    cancelNavigation();
    // Set before the list is rebuilt at the end, which draws the lock on the row with this tag.
    list->setSelectTag(row->getTag());
    if (auto* object = static_cast<MapObject*>(user)) {
        // Also lets the teleport button land at this object, as long as the same map stays
        // selected.
        self->setTranPos(selected, object->x, object->y);
        cancelNavigation();
        const eng::Point at(static_cast<float>(object->x), static_cast<float>(object->y));
        switch (self->m_selectType) {
        case 0:
            // The NPC's map comes from the position table but the point from the clicked object.
            // An NPC missing from that table gets no task, though the hero has already been
            // stopped.
            if (const ObjectPos* pos = MapCfg::instance()->getNpcPosByID(object->dataId))
                startTask(new AutoDialogTask(RootScene::GetHeroNavigation()), pos->mapId, at, 2, object->dataId, true);
            break;
        case 1:
            startTask(new AutoFightTask(RootScene::GetHeroNavigation()), currentMapId(), at, 3, object->dataId, true);
            break;
        default:
            startTask(new AutoCollectTask(RootScene::GetHeroNavigation()), currentMapId(), at, 9, object->dataId, true);
            break;
        }
    }
    // Rebuilding removes the clicked row from the list, so row must not be used after this.
    self->updateObjectList(self->m_selectType, selected);
}

void CWorldMiniMap::_clickObjectOnScene(UI*, void* user)
{
    auto* object = static_cast<MapObject*>(user);
    if (!object)
        return;
    if (refusedForOtherMap(instance()->m_selectedMapId, false))
        return;
    stopHeroWalking();
    cancelNavigation();
    // Clicking anything but an NPC just stops the hero and cancels the running navigation.
    if (object->type != 2)
        return;
    cancelNavigation();
    // withMap is false here, so the 0 given as the map is not used.
    startTask(new AutoDialogTask(RootScene::GetHeroNavigation()), 0,
              eng::Point(static_cast<float>(object->x), static_cast<float>(object->y)), 2, object->dataId, false);
}

void CWorldMiniMap::_clickScene(UI* sender, void*)
{
    auto* view = dynamic_cast<UIScrollView*>(sender);
    if (!view)
        return;
    CWorldMiniMap* self = instance();
    const int selected = self->m_selectedMapId;
    if (refusedForOtherMap(selected, false))
        return;
    stopHeroWalking();
    cancelNavigation();
    int mapHeight = 0;
    Map* map = currentMap();
    // The loaded map's height is used when it is the one being viewed, otherwise the height from
    // the map data. With neither, a click can't be turned into a map position.
    if (map && selected == map->getMapID()) {
        mapHeight = map->getHeightInPixel();
    } else if (MapData* data = MapCfg::instance()->getMapCfgData(selected)) {
        mapHeight = data->heightInPixel;
    } else {
        self->cleanPathLine();
        return;
    }
    const eng::Point P = view->getCurPos();
    const eng::Point realPos = view->getRealPos();
    const float Rx = static_cast<float>(static_cast<int>(realPos.x));
    const float Ry = static_cast<float>(static_cast<int>(realPos.y));
    const eng::Point S = view->getStartPos();
    const float WH = eng::Director::getInstance()->getWinSize().height;
    const float V = static_cast<float>(view->getHeight());
    const float H4 = static_cast<float>(mapHeight / 4);
    // Turns the click into a map point by undoing the view's position, the scrolling and the scale
    // of a quarter. With the view at (100, 100), V 400, WH 640, no scrolling and H4 600, a click
    // at (250, 240) gives qx 150 and qy 600 - 100 = 500, so the hero heads for (600, 2000).
    // Targets are therefore multiples of 4.
    const int qx = static_cast<int>(P.x - Rx - S.x);
    const int qy = static_cast<int>(H4 - (S.y + (P.y - (WH - (V + Ry)))));
    CRouting::instance().runNavigation(selected, eng::Point(static_cast<float>(4 * qx), static_cast<float>(4 * qy)));
    self->setTranPos(selected, 4 * qx, 4 * qy);
    self->cleanPathLine();
}

// Draw callback of the layer made in updateMiniScene. It draws only while the viewed map is the
// one the hero is on, because the route's points belong to that map.
void CWorldMiniMap::pathLineDraw(UI*)
{
    CWorldMiniMap* self = instance();
    CHero* h = game::hero();
    Map* map = currentMap();
    if (!h || !map || self->m_selectedMapId != map->getMapID())
        return;
    std::list<eng::Point>& cache = self->m_pathPoints;
    // A hero who has stopped drops the remembered points, so an old route is not drawn on.
    if (!h->getIsRouting())
        cache.clear();
    RoutingModule* routing = h->GetRoutingModule();
    const PathSegments* segments = routing ? routing->GetPathList() : nullptr;
    const size_t segmentCount = segments ? segments->size() : 0;
    // Drops at most one point per draw as the route's segments are used up: 5 points with 3
    // segments left loses one, 4 with 3 does not. The subtraction is unsigned, so fewer points
    // than segments wraps to a huge number and also drops one.
    if (!cache.empty() && static_cast<unsigned>(cache.size() - segmentCount) >= 2u)
        cache.pop_front();
    // Refilled only when empty, so points already dropped don't come back while others remain.
    if (cache.empty() && segments) {
        for (const PathToServer& segment : *segments)
            for (const eng::Point& p : segment.points)
                cache.push_back(p);
    }
    if (cache.empty())
        return;
    eng::draw::setColor(eng::Color4B{255, 230, 80, 255});
    eng::draw::setLineWidth(2.f);
    // The line starts at the hero's present position and not at the route's first point, so it
    // follows the hero between points.
    eng::Point from(static_cast<float>(static_cast<int>(h->getPositionX())) / 4.f,
                    static_cast<float>(static_cast<int>(h->getPositionY())) / 4.f);
    for (const eng::Point& p : cache) {
        const eng::Point to(p.x / 4.f, p.y / 4.f);
        eng::draw::drawLine(from, to);
        from = to;
    }
}

namespace {

// Registers Uninitialize for the Leaving phase, so the panel pointers are forgotten there without
// a direct call from this class.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CWorldMiniMap::Uninitialize", [] { CWorldMiniMap::instance()->Uninitialize(); }),
};

}  // namespace
