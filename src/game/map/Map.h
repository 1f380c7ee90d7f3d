// The node that shows the current map: it streams the map's 256 x 256
// picture tiles around the camera (a tile whose picture has not arrived shows
// its stretched part of the minimap), holds the layers that actors and
// ground effects go into, plays the map's music and answers walkability
// questions from the walk grid. Touches on the map walk, dash or re-target
// the hero, and the hero's walks on the map are planned here. It is also the
// delegate of the bus-station path search.
//
// Units are map pixels with y up; a cell is 32 x 32 units; tile (i, j) has
// column i from the left and row j from the top.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "game/map/CCamera.h"
#include "game/map/PathSeeker.h"

namespace eng {
class Event;
class Sprite;
class Image;
class Texture2D;
class TexturePage;
}  // namespace eng
class Actor;
class ActorManager;
class CBusPathSeeker;
class CPlayer;
class MapData;
struct MapSettingData;

// One picture tile of the map.
class MapTile : public eng::Node {
public:
    static MapTile* create();
    ~MapTile() override;

    // Reads the picture in the background; the tile lives until the answer
    // has come. With a page the picture goes into one of its slots (so the
    // tiles draw in one call); without one, or when the page refuses it, the
    // texture cache gives it a texture of its own.
    void Load(const char* path, const eng::Rect& rect, std::shared_ptr<eng::TexturePage> page = nullptr);
    void onAsyncLoadedTexture(eng::Texture2D* texture);
    // Back to the placeholder; the picture's texture is freed.
    void unLoad();
    void releaseSprite();
    void setUsingTextureWhenUnloaded(RenderBatchData* batch);
    void setIndexingData(int i, int j, int cols, int rows);
    void draw() override;

    bool isLoaded() const { return m_loaded; }
    const std::string& getPath() const { return m_path; }
    // The page slot holding the picture, or -1.
    int getPageSlot() const { return m_slot; }
    // The streaming dropped the tile: a late picture is not kept.
    void setDropped() { m_dropped = true; }

private:
    void loadOwnTexture();
    bool takePageSlot(const eng::Image& image);

    RenderBatchData m_batchData;
    eng::Sprite* m_sprite = nullptr;
    std::shared_ptr<eng::TexturePage> m_page;
    int m_slot = -1;
    bool m_loaded = false;
    bool m_dropped = false;
    eng::Rect m_rect{0.f, 0.f, 256.f, 256.f};
    float m_tileX = 0.f, m_tileY = 0.f, m_tilesX = 1.f, m_tilesY = 1.f;
    std::string m_path;
    static eng::Sprite* _RenderSprite;
};

class Map : public eng::Node, public CPathSeekerDelegate {
public:
    static constexpr int kCellSize = 32;
    static constexpr int kTileSize = 256;
    static constexpr float kHoldRepeatSeconds = 0.3f;
    static constexpr float kSwipeSeconds = 0.5f;
    static constexpr float kSwipeDistance = 50.f;
    static constexpr float kDashDistance = 300.f;

    // The window grown by one tile on every side (window units).
    static eng::Rect m_cunRectInWindow;

    Map();
    ~Map() override;
    bool init() override;

    virtual int getMapID() const { return m_mapId; }
    virtual void setMapID(int id) { m_mapId = id; }
    virtual const std::string& getMapName() const { return m_mapName; }
    virtual void setMapName(const std::string& name) { m_mapName = name; }

    // Switches to a map; ignored for a null record or a map without data.
    void initialize(const MapSettingData* setting);
    // Removes the current map's tiles and the ground layer's children.
    void unInitialize();

    void addActorToMap(Actor* actor);
    void delActorFromMap(Actor* actor);
    // Empties the actor layer (with clean-up).
    void clearActorLayer();

    const MapSettingData* getMapSettingData() const { return m_mapSettingData; }
    MapData* getMapData() const { return m_pMapCfgData; }
    CCamera* GetCamera() { return m_camera; }
    void setActorManager(ActorManager* actors) { m_actorManager = actors; }
    ActorManager* getActorManager() const { return m_actorManager; }
    long long getServerMapID() const { return m_serverMapId; }
    void setServerMapID(long long id) { m_serverMapId = id; }
    int getWidthInPixel() const;
    int getHeightInPixel() const;
    bool isRangeHangUp() const;
    bool isMapPackgeNeedUpdate() const;
    void SetCameraType(int type) { m_camera->setCameraType(type); }
    void SetCameraTarget(const eng::Point& target) { m_camera->setTargetPos(target); }
    void UpdateAllNpcIcon();
    // Loaded tiles go back to their placeholder.
    void doReleaseMemory();

    // Cells, y from the bottom; false outside the grid.
    bool CanWalkThrough(int x, int y) const;
    bool CanWalkThrough(float x, float y) const;
    bool IsTransparent(int x, int y) const;
    bool IsWater(int x, int y) const;

    // The bus-station search's delegate.
    BusStationMap* getStations() override;
    int getCost(int x, int y) override { return CanWalkThrough(x, y) ? 1 : -1; }
    void getTileSize(int* w, int* h) override
    {
        *w = kCellSize;
        *h = kCellSize;
    }
    int getUseBusPathMinDis() override { return 0; }
    int getMaxStationId() override;

    // ---- touches (forwarded by the game scene in the world) ---------------------
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event);
    bool ccTouchMoved(eng::Touch* touch, eng::Event* event);
    // A tap walks the hero (or goes to the actors), a quick swipe dashes;
    // `released` is false for the hold repeat.
    bool ccTouchEnd(eng::Touch* touch, eng::Event* event, bool released);
    float getHoldTime() const { return m_holdTime; }
    void restHoldTime();

    // ---- walk planning -------------------------------------------------------------
    // The first walkable point stepping from `to` back toward `from`, 32
    // units per step (the first step is always taken).
    eng::Point GetAccessPosByStep(const eng::Point& from, const eng::Point& to) const;
    // Seeks a route for the player and hands its cell centres to the
    // player's routing module, one routing command per point.
    void GetPlayerPath(CPlayer* player, const eng::Point& from, const eng::Point& to);

    // Per frame (camera, tiles, touch timers) while map data is loaded.
    void update(float dt) override;
    void UpdateCamera(float dt);
    void UpadteTileAndObjectCut();
    void updateDynamicLoad();
    void visit() override;

    eng::Node* getGroundLayer() const { return m_groundLayer; }
    eng::Node* getEffectLayer() const { return m_effectLayer; }
    eng::Node* getActorLayer() const { return m_actorLayer; }
    // The tile of column i and row j, or null.
    MapTile* getTile(int i, int j) const;
    const std::vector<MapTile*>& getTiles() const { return m_ppTiles; }
    const eng::Point& getLastCullPos() const { return m_lastCullPos; }
    RenderBatchData* getMinimapBatch() const { return m_minimapBatch; }
    const eng::TexturePage* getTilePage() const { return m_tilePage.get(); }

private:
    void removeTile(size_t index);
    eng::Point heroPosition() const;
    // The touch's view location (y down) and the map point it shows.
    eng::Point viewToMap(const eng::Point& view) const;

    int m_mapId = 0;
    std::string m_mapName;
    CCamera* m_camera = nullptr;
    CBusPathSeeker* m_busPathSeeker = nullptr;
    std::vector<MapTile*> m_ppTiles;
    eng::Point m_lastCullPos{64.f, 64.f};
    eng::Node* m_groundLayer = nullptr;
    eng::Node* m_effectLayer = nullptr;
    eng::Node* m_actorLayer = nullptr;
    ActorManager* m_actorManager = nullptr;
    MapData* m_pMapCfgData = nullptr;
    const MapSettingData* m_mapSettingData = nullptr;
    RenderBatchData* m_minimapBatch = nullptr;
    // The tiles' shared texture, as many slots as tiles the window holds.
    std::shared_ptr<eng::TexturePage> m_tilePage;
    long long m_serverMapId = 0;
    float m_repeatTimer = -1.f;
    float m_holdTime = -1.f;
    float m_touchTime = 0.f;
    eng::Touch m_lastTouch;
    eng::Point m_touchStartPos;
    // Reused by every walk plan.
    CPathSeeker::Pathway m_planPath;
};
