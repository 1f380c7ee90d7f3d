// The map panel ("Map_Base.ui"): the scene view of one map at a quarter of
// its size ("Map_Sence.ui": picture, objects, hero, team members, walking
// path and an object list) or the world map (two pages, "Map_World.ui" and
// "Map_World2.ui", with one button per map). Taps on it become walks,
// navigation tasks and teleport requests.
//
// The elements belong to the UI manager's tree; the panel only keeps
// pointers to them and forgets them in Uninitialize.
#pragma once

#include <list>
#include <vector>

#include "common/util/Singleton.h"
#include "engine/Geometry.h"

class UI;
class UIScrollView;
struct MapObject;

// A remembered teleport target (map id and map pixels).
struct TransPos {
    int mapId = 0;
    int x = 0;
    int y = 0;
    void unInit() { mapId = x = y = 0; }
};

class CWorldMiniMap {
public:
    static constexpr const char* kLayout = "Map_Base.ui";
    static constexpr int kPathSize = 128;

    // The one CWorldMiniMap, created on first use.
    static CWorldMiniMap* instance();

    virtual int getMiniMapPanelType() { return m_panelType; }
    virtual void setMiniMapPanelType(int type) { m_panelType = type; }
    virtual int getSelectType() { return m_selectType; }
    virtual void setSelectType(int type) { m_selectType = type; }
    virtual int getSelectedMapID() { return m_selectedMapId; }
    virtual void setSelectedMapID(int id) { m_selectedMapId = id; }
    virtual ~CWorldMiniMap() = default;

    // Loads the window when needed; true opens it, false closes it and
    // releases its pictures.
    void show(bool open);
    bool isShow() const;
    void load();
    // Back to the constructed state (the picture paths keep their text).
    void Uninitialize();
    void setPanelLabel(int type);
    // Type 0: the scene view of the map; type 1: the world map.
    void updateBasePanel(int type, int mapId);
    void switchWorldMap();
    void updateWorldMap();

    // Scene view.
    void updateWorldScence(int mapId);
    void updateObjectList(int filter, int mapId);
    bool objectFilter(int filter, int kind, int dataId, int mapId);
    void setCurSelect(int filter);
    void updateMiniScene(int filter, int mapId);
    void updateHeroScenePos();
    void updateTeamMemberScenePos();
    void cleanPathLine() { m_pathPoints.clear(); }

    void setTranPos(int mapId, int x, int y)
    {
        m_tranPos.mapId = mapId;
        m_tranPos.x = x;
        m_tranPos.y = y;
    }
    TransPos* getTranPos() { return &m_tranPos; }
    const char* getScenceMapRes() const { return m_sceneRes; }
    const char* getWorldMapRes() const { return m_worldRes; }
    const std::list<eng::Point>& getPathPoints() const { return m_pathPoints; }
    UI* getScenePanel() const { return m_scenePanel; }
    UI* getCurWorldPage() const { return m_curWorldPage; }
    UI* getWorldPage(int page) const { return page == 2 ? m_worldPage2 : m_worldPage1; }
    UI* getCurFlag() const { return m_curFlag; }
    UI* getTeamMarker(int slot) const { return slot >= 0 && slot < 4 ? m_teamMarkers[slot] : nullptr; }
    UI* getWindow() const;

    // Button callbacks of the panel.
    static void OnBtnWorldMiniMapClose(UI* ui, void* user);
    static void selectMiniMapType(UI* ui, void* user);
    static void _selectedAScence(UI* ui, void* user);
    static void OnBtn_switchWorldMap(UI* ui, void* user);
    static void OnBtnReturnWorldMap(UI* ui, void* user);
    static void OnBtnMapTeleporter(UI* ui, void* user);
    // Callbacks of the scene view.
    static void _chooseTypeNpc(UI* ui, void* user);
    static void _chooseTypeMonster(UI* ui, void* user);
    static void _chooseTypeTransport(UI* ui, void* user);
    static void _chooseAObject(UI* ui, void* user);
    static void _clickObjectOnScene(UI* ui, void* user);
    static void _clickScene(UI* ui, void* user);
    static void pathLineDraw(UI* layer);

    // Unloads the scene picture unless it is the hero's current map's.
    void releaseScenePicture();

private:
    CWorldMiniMap() = default;
    friend class Singleton<CWorldMiniMap>;
    void unloadWorldPicture();
    // Sets and loads the world picture of the current page and shows it.
    void showWorldPicture();
    UI* createWorldPage(const char* layout, bool page1);
    void chooseFilter(int filter);
    void addObjectRow(UIScrollView* list, MapObject* object, int tag, int& rowY, bool gather, int filter);
    void addObjectMarker(UI* view, MapObject* object, int mapHeight, int viewHeight, bool gather);

    int m_panelType = 0;
    int m_selectType = 0;
    int m_selectedMapId = 0;
    std::list<eng::Point> m_pathPoints;
    UI* m_scenePanel = nullptr;
    UI* m_curWorldPage = nullptr;
    UI* m_worldPage1 = nullptr;
    UI* m_worldPage2 = nullptr;
    std::vector<int> m_listedNpcs;
    std::vector<int> m_listedObjects;
    std::vector<int> m_listedMonsters;
    TransPos m_tranPos;
    char m_sceneRes[kPathSize] = {};
    char m_worldRes[kPathSize] = {};
    UI* m_teamMarkers[4] = {};
    UI* m_curFlag = nullptr;
    UI* m_flag1 = nullptr;
    UI* m_flag2 = nullptr;
};

// Switches the open map panel to the world map tab.
void OpenSceneMiniMap();
