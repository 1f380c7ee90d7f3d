/*
 * Draws the ground of the current map as a moving window of picture tiles, answers questions about
 * cells, and turns touches into walks and dashes. initialize swaps the map data after unInitialize
 * has dropped the former map's tiles; each frame, update moves the camera, shifts the map and then
 * loads or removes tiles. Pictures come back through callbacks, so a tile holds itself until its
 * answer and draws its piece of the minimap meanwhile. Taps go through GetAccessPosByStep to
 * CRouting, while GetPlayerPath turns the path seeker's cells into queued commands.
 */
#include "game/map/Map.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "BaseModule/Combat/SkillFilterModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "app/Variant.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ResourceLoader.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/TexturePage.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/actor/CShake.h"
#include "game/actor/Click.h"
#include "game/map/CBusPathSeeker.h"
#include "game/map/CRouting.h"
#include "game/map/MapCfg.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/battle/CBattleUI.h"
#include "gameui/gangwar/MFGangWarUI.h"
#include "gameui/guild/TerritoryUI.h"
#include "gameui/main/BuffListUI.h"
#include "gameui/main/CDirectHandleUI.h"
#include "gameui/main/CGameMainUI.h"
#include "update/UpdateMessage.h"

eng::Sprite* MapTile::_RenderSprite = nullptr;
eng::Rect Map::m_cunRectInWindow;

namespace {

// Frees the cache's entry of a picture nobody else holds, so that the next
// load reads the file again.
void dropCachedPicture(const std::string& path)
{
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    // A count of one means that only the cache still holds the texture. Callers must give up their
    // own reference first, or the entry stays.
    if (eng::Texture2D* kept = cache->textureForKey(path); kept && kept->getReferenceCount() == 1)
        cache->removeTextureForKey(path);
}

}  // namespace

// ---- MapTile -----------------------------------------------------------------------------

MapTile* MapTile::create()
{
    auto* tile = new MapTile();
    tile->init();
    tile->autorelease();
    return tile;
}

MapTile::~MapTile() { releaseSprite(); }

// With a page the picture is decoded and copied into a shared slot; without one the tile gets a
// texture of its own through the cache. A null path sets only the rectangle and size.
void MapTile::Load(const char* path, const eng::Rect& rect, std::shared_ptr<eng::TexturePage> page)
{
    m_rect = rect;
    setContentSize(rect.size);
    if (!path)
        return;
    m_path = path;
    m_page = std::move(page);
    if (!m_page) {
        loadOwnTexture();
        return;
    }
    retain();  // until the picture's answer has come
    // Shared by the two callbacks below: the first decodes the bytes, the second reads the result.
    // The shared pointers keep both values alive until the last callback is gone.
    auto image = std::make_shared<eng::Image>();
    auto decoded = std::make_shared<bool>(false);
    eng::ResourceLoader::getInstance()->post(
        m_path, nullptr,
        [image, decoded, name = m_path](std::vector<char>& bytes) {
            *decoded = image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name);
        },
        [this, image, decoded](bool loaded) {
            // A dropped tile, or one that already has its sprite, ignores the answer. A picture
            // that failed to decode here also goes to loadOwnTexture.
            if (!loaded)
                m_loaded = false;
            else if (!m_dropped && !m_sprite && !(*decoded && takePageSlot(*image)))
                loadOwnTexture();  // a picture the page cannot hold
            release();
        });
}

// Has its own retain because Load's answer releases the tile right after calling this, while the
// second answer is still to come.
void MapTile::loadOwnTexture()
{
    retain();  // until the picture's answer has come
    eng::TextureCache::getInstance()->addImageAsync(m_path, [this](eng::Texture2D* texture) {
        onAsyncLoadedTexture(texture);
        release();
    });
}

// On false no sprite and no slot stay behind, so the caller can go on to loadOwnTexture. The
// tile's rectangle must lie wholly inside the picture.
bool MapTile::takePageSlot(const eng::Image& image)
{
    if (m_rect.origin.x < 0.f || m_rect.origin.y < 0.f || m_rect.getMaxX() > float(image.width()) ||
        m_rect.getMaxY() > float(image.height()))
        return false;
    const int slot = m_page->add(image, m_path);
    if (slot < 0)
        return false;
    const eng::Rect inPage = m_page->rectOf(slot);
    m_sprite = new eng::Sprite();
    // The tile's rectangle is shifted to its slot: a slot at (256, 512) and a tile origin of (0,
    // 0) show the page from (256, 512).
    if (!m_sprite->initWithTexture(m_page->getTexture(),
                                   eng::Rect(inPage.origin.x + m_rect.origin.x, inPage.origin.y + m_rect.origin.y,
                                             m_rect.size.width, m_rect.size.height))) {
        m_sprite->release();
        m_sprite = nullptr;
        // m_slot is not set yet, so releaseSprite would not find this slot; it has to be given
        // back here.
        m_page->remove(slot);
        return false;
    }
    m_slot = slot;
    m_sprite->setAnchorPoint(eng::Point(0.f, 0.f));
    m_sprite->setBlendFunc(eng::kBlendDisable);
    m_loaded = true;
    setContentSize(m_sprite->getContentSize());
    return true;
}

// The texture arrives with a reference that this method must give up: every path that gets a
// texture releases it once. On null the tile goes on drawing its piece of the minimap.
void MapTile::onAsyncLoadedTexture(eng::Texture2D* texture)
{
    if (!texture) {
        m_loaded = false;
        return;
    }
    if (m_dropped || m_sprite) {
        // Released before the cache is asked, since dropCachedPicture acts only when the cache is
        // the last holder.
        texture->release();
        dropCachedPicture(m_path);
        return;
    }
    // Owned outright (not autoreleased): releasing it frees the texture at once.
    m_sprite = new eng::Sprite();
    const bool made = m_sprite->initWithTexture(texture, m_rect);
    texture->release();  // the sprite holds its own reference
    if (!made) {
        // The sprite holds the texture too, so it must go before the cache entry can be dropped.
        m_sprite->release();
        m_sprite = nullptr;
        m_loaded = false;
        dropCachedPicture(m_path);
        return;
    }
    m_sprite->setAnchorPoint(eng::Point(0.f, 0.f));
    m_sprite->setBlendFunc(eng::kBlendDisable);
    m_loaded = true;
    setContentSize(m_sprite->getContentSize());
}

void MapTile::unLoad()
{
    if (m_loaded)
        releaseSprite();
    m_loaded = false;
}

// The sprite goes first because it uses the texture that is given up next. m_slot then tells where
// the picture came from: a slot in the shared page, or an entry of its own in the cache. A second
// call finds no sprite and does nothing.
void MapTile::releaseSprite()
{
    if (!m_sprite)
        return;
    m_sprite->release();
    m_sprite = nullptr;
    m_loaded = false;
    if (m_slot >= 0) {
        m_page->remove(m_slot);
        m_slot = -1;
    } else {
        dropCachedPicture(m_path);
    }
}

void MapTile::setUsingTextureWhenUnloaded(RenderBatchData* batch)
{
    // Copied, so the tile does not depend on the caller's pointer later. Null leaves the former
    // data in place.
    if (batch)
        m_batchData = *batch;
}

void MapTile::setIndexingData(int i, int j, int cols, int rows)
{
    m_tileX = float(i);
    m_tileY = float(j);
    // At least one, because draw divides by both counts.
    m_tilesX = float(cols > 0 ? cols : 1);
    m_tilesY = float(rows > 0 ? rows : 1);
}

void MapTile::draw()
{
    if (m_loaded && m_sprite) {
        m_sprite->draw();
        return;
    }
    if (!m_batchData.texture)
        return;
    // One sprite serves every tile that has no picture yet; it is made at the first such draw and
    // set up anew for each tile.
    if (!_RenderSprite) {
        _RenderSprite = new eng::Sprite();
        _RenderSprite->init();
        _RenderSprite->setAnchorPoint(eng::Point(0.f, 0.f));
    }
    // The tile's share of the minimap, stretched to full tile size. A 512 x 256 minimap over 8 x 4
    // tiles gives tile (3, 1) the 64 x 64 piece at (192, 64).
    const float w = float(m_batchData.untrimmedWidth), h = float(m_batchData.untrimmedHeight);
    _RenderSprite->setTexture(m_batchData.texture);
    _RenderSprite->setTextureRect(
        eng::Rect(m_tileX / m_tilesX * w, m_tileY / m_tilesY * h, w / m_tilesX, h / m_tilesY));
    _RenderSprite->setContentSize(eng::Size(float(Map::kTileSize), float(Map::kTileSize)));
    _RenderSprite->draw();
    // Taken off again so that the shared sprite does not hold on to a minimap texture between
    // draws.
    _RenderSprite->setTexture(nullptr);
}

// ---- Map: construction and map switch ------------------------------------------------------

Map::Map()
{
    m_camera = new CCamera();
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // The window grown by 256 on each side, used to decide which tiles are visible: 1280 x 720
    // becomes 1792 x 1232 starting at (-256, -256).
    m_cunRectInWindow = eng::Rect(-256.f, -256.f, window.width + 2 * 256.f, window.height + 2 * 256.f);
    m_groundLayer = new eng::Node();
    m_effectLayer = new eng::Node();
    m_actorLayer = new eng::Node();
    int order = 0;
    for (eng::Node* layer : {m_groundLayer, m_effectLayer, m_actorLayer}) {
        layer->init();
        addChild(layer, order++);
        // The parent holds the layer from here on; this gives back the reference from new. The
        // member pointers stay valid as long as the layers remain children.
        layer->release();
    }
    m_actorLayer->setGathersLaterNodes(true);  // the actors' names, after every body
    m_busPathSeeker = &CBusPathSeeker::instance();
    m_busPathSeeker->setDelegate(this);
}

Map::~Map()
{
    // Gives back the reference that each entry of the tile table owns.
    for (MapTile* tile : m_ppTiles)
        if (tile)
            tile->release();
    m_ppTiles.clear();
    // The seeker is shared by the whole program, so another map may have become its delegate
    // meanwhile; that one must not be cleared.
    if (m_busPathSeeker->getDelegate() == this)
        m_busPathSeeker->setDelegate(nullptr);
    delete m_camera;
}

bool Map::init() { return eng::Node::init(); }

void Map::initialize(const MapSettingData* setting)
{
    if (!setting)
        return;
    // Both lookups come before any change, so an unknown map leaves the current one running.
    MapData* data = MapCfg::instance()->getMapCfgData(setting->id);
    if (!data)
        return;

    CBattleUI* battle = CBattleUI::instance();
    // m_mapSettingData still describes the map being left. Leaving a type 4 map turns battle state
    // 3 into 2 and other states into 0; at the first map a state of 2 is kept.
    if (m_mapSettingData) {
        if (m_mapSettingData->type == 4)
            battle->ChangeState(battle->getState() == 3 ? 2 : 0);
        if (m_mapSettingData->Guild != 0) {
            TerritoryUI::ShareInstance()->ShowHoverBtn(false);
            MFGangWarUI::ShareInstance()->ShowHoverBtn(false);
        }
    } else if (battle->getState() != 2) {
        battle->ChangeState(0);
    }

    // Must run before the members below change: it needs the old map's tile counts and the old
    // minimap name.
    unInitialize();
    m_mapSettingData = setting;
    setMapID(setting->id);
    setMapName(setting->name);
    m_pMapCfgData = data;

    if (setting->type == 4)
        battle->ChangeState(3);
    if (setting->Guild != 0) {
        if (setting->id == 136)
            MFGangWarUI::ShareInstance()->ShowHoverBtn(true);
        else
            TerritoryUI::ShareInstance()->ShowHoverBtn(true);
    }
    m_busPathSeeker->setSeekSize(data->widthInCell, data->heightInCell);
    // One empty entry per tile, row after row; updateDynamicLoad fills those near the view.
    m_ppTiles.assign(size_t(data->widthInTile) * size_t(data->heightInTile), nullptr);

    char path[512];
    std::snprintf(path, sizeof path, "UI/Minimap/%s.wen", setting->MiniMap.c_str());
    ImageCenter::instance().LoadResource(path);
    m_minimapBatch = ImageCenter::instance().GetRenderBatch(path);
    m_lastCullPos = eng::Point(64.f, 64.f);

    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::snprintf(path, sizeof path, "Music/%s.spd", setting->Music.c_str());
    std::string music = files->fullPathForFilename(path);
    if (!files->isFileExist(music))
        music = files->fullPathForFilename("Music/guigucun.spd");
    eng::AudioEngine::getInstance()->playBackgroundMusic(music, true);

    // Far off the map on purpose: with a 1280 wide window the dead zone ends at x -300, so a
    // target on the map lies beyond it and the first update of a type 0 camera jumps straight
    // there.
    m_camera->setCurPos(eng::Point(-1000.f, -1000.f));
    if (isMapPackgeNeedUpdate() && !Variant::instance().getWorldVariantFlag(1, 6))
        UpdateMessage::instance()->show(true);
}

// Gives up the parent's and the table's references. The tile may live on until a pending load
// answers; the dropped mark makes it ignore that picture. An empty entry is skipped.
void Map::removeTile(size_t index)
{
    MapTile* tile = m_ppTiles[index];
    if (!tile)
        return;
    m_ppTiles[index] = nullptr;
    tile->setDropped();
    tile->releaseSprite();  // the picture goes now, even while a late answer keeps the tile
    removeChild(tile, true);
    tile->release();
}

void Map::unInitialize()
{
    // After one call the table is empty, so a second call does not unload the minimap again.
    if (m_pMapCfgData && !m_ppTiles.empty()) {
        assert(m_ppTiles.size() == size_t(m_pMapCfgData->widthInTile) * size_t(m_pMapCfgData->heightInTile) &&
               "m_ppTiles.size() == m_pMapCfgData->widthInTile * m_pMapCfgData->heightInTile");
        if (m_mapSettingData)
            ImageCenter::instance().UnLoadResource(m_mapSettingData->MiniMap.c_str());
        for (size_t i = 0; i < m_ppTiles.size(); ++i)
            removeTile(i);
    }
    m_minimapBatch = nullptr;
    m_tilePage.reset();  // tiles still loading keep theirs
    m_groundLayer->removeAllChildrenWithCleanup(true);
    m_ppTiles.clear();
    // Stops a hold that is still running, which would otherwise repeat its tap on the next map.
    restHoldTime();
    if (m_actorManager)
        m_actorManager->cleartimeNonce();
}

// ---- layers and questions ------------------------------------------------------------------

void Map::addActorToMap(Actor* actor)
{
    if (actor)
        m_actorLayer->addChild(actor, actor->GetZOrder());
}

void Map::delActorFromMap(Actor* actor)
{
    if (!actor)
        return;
    BuffListUI* buffs = BuffListUI::instance();
    // The buff list must not go on pointing at an actor that is leaving the map.
    if (buffs->getShowBuffCharactor() && static_cast<Actor*>(buffs->getShowBuffCharactor()) == actor)
        buffs->setShowBuffCharactor(nullptr);
    if (actor->getParent() == m_actorLayer)
        m_actorLayer->removeChild(actor, true);
}

void Map::clearActorLayer() { m_actorLayer->removeAllChildrenWithCleanup(true); }

int Map::getWidthInPixel() const { return m_pMapCfgData ? m_pMapCfgData->widthInPixel : 0; }
int Map::getHeightInPixel() const { return m_pMapCfgData ? m_pMapCfgData->heightInPixel : 0; }
bool Map::isRangeHangUp() const { return m_mapSettingData && m_mapSettingData->rangeHangUp != 0; }

bool Map::isMapPackgeNeedUpdate() const
{
    if (!m_pMapCfgData)
        return false;
    char path[512];
    std::snprintf(path, sizeof path, "Map/%s/0_0.wen", m_pMapCfgData->resName.c_str());
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // The first tile's picture stands for the whole map package: if it is absent, the package
    // counts as not yet downloaded.
    return !files->isFileExist(files->fullPathForFilename(path));
}

void Map::UpdateAllNpcIcon()
{
    if (ActorManager* actors = RootScene::GetActorManager())
        actors->updateAllNpcIcon();
}

void Map::doReleaseMemory()
{
    if (!m_pMapCfgData)
        return;
    // Only the pictures go; the tiles keep their places in the table and draw from the minimap.
    for (MapTile* tile : m_ppTiles)
        if (tile)
            tile->unLoad();
}

bool Map::CanWalkThrough(int x, int y) const
{
    // Cells outside the map count as blocked, as does every cell while no map is loaded.
    if (!m_pMapCfgData || x < 0 || y < 0 || x >= m_pMapCfgData->widthInCell || y >= m_pMapCfgData->heightInCell)
        return false;
    return (m_pMapCfgData->cellFlags(x, y) & CELL_BLOCKED) == 0;
}

bool Map::CanWalkThrough(float x, float y) const
{
    // Truncated toward zero: -0.5 is cell 0.
    return CanWalkThrough(static_cast<int>(x), static_cast<int>(y));
}

bool Map::IsTransparent(int x, int y) const
{
    return m_pMapCfgData && (m_pMapCfgData->cellFlags(x, y) & CELL_TRANSPARENT) != 0;
}

bool Map::IsWater(int x, int y) const { return m_pMapCfgData && (m_pMapCfgData->cellFlags(x, y) & CELL_WATER) != 0; }

BusStationMap* Map::getStations() { return m_pMapCfgData ? &m_pMapCfgData->busStations : nullptr; }

int Map::getMaxStationId() { return m_pMapCfgData ? m_pMapCfgData->maxStationId : 0; }

MapTile* Map::getTile(int i, int j) const
{
    if (!m_pMapCfgData || i < 0 || j < 0 || i >= m_pMapCfgData->widthInTile || j >= m_pMapCfgData->heightInTile)
        return nullptr;
    // Column plus row times width, the same order in which updateDynamicLoad fills the table.
    const size_t index = size_t(i) + size_t(j) * size_t(m_pMapCfgData->widthInTile);
    return index < m_ppTiles.size() ? m_ppTiles[index] : nullptr;
}

// ---- per frame -----------------------------------------------------------------------------

void Map::update(float dt)
{
    if (!m_pMapCfgData)
        return;
    // The camera goes first, since the tile window is worked out from its new position.
    UpdateCamera(dt);
    updateDynamicLoad();
    m_touchTime += dt;
    // Negative means that no touch is being held; restHoldTime sets that value.
    if (m_repeatTimer >= 0.f) {
        m_repeatTimer += dt;
        if (m_repeatTimer >= kHoldRepeatSeconds) {
            // A held finger repeats its tap at the last known place. Passing false keeps the
            // repeat from being taken for a swipe.
            ccTouchEnd(&m_lastTouch, nullptr, false);
            m_repeatTimer = 0.f;
        }
    }
    if (m_holdTime >= 0.f)
        m_holdTime += dt;
}

void Map::UpdateCamera(float dt)
{
    m_camera->update(dt, this);
    const eng::Point c = m_camera->getCurPos();
    if (CShake::instance()->IsShake()) {
        CShake::instance()->Update(dt);
        // Only the map itself follows the shake; the scene below still gets the camera's own
        // position.
        setPosition(-CShake::instance()->getCurPos());
    } else {
        setPosition(-c);
    }
    SceneInstance::instance().SetCameraPosition(-c);
    UpadteTileAndObjectCut();
}

void Map::UpadteTileAndObjectCut()
{
    const eng::Point at = getPosition();
    // Visibility is worked out again only after a move of 32 units on some axis. The margin of 256
    // around the window hides the delay.
    if (std::fabs(std::fabs(at.x) - std::fabs(m_lastCullPos.x)) < 32.f &&
        std::fabs(std::fabs(at.y) - std::fabs(m_lastCullPos.y)) < 32.f)
        return;
    m_lastCullPos = at;
    for (MapTile* tile : m_ppTiles) {
        if (!tile)
            continue;
        // Adding the map's own position turns the tile's place on the map into window coordinates.
        const eng::Rect box(tile->getPosition() + at, tile->getContentSize());
        tile->setVisible(box.intersectsRect(m_cunRectInWindow));
    }
}

void Map::updateDynamicLoad()
{
    if (m_ppTiles.empty() || !m_pMapCfgData)
        return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const int W = static_cast<int>(window.width), H = static_cast<int>(window.height);
    const eng::Point c = m_camera->getCurPos();
    // One tile more than fits, since the left edge may cut through a tile, and another for a
    // remainder. If tiles are 256 wide, a window of 1280 needs 6 and one of 1300 needs 7.
    const int across = W / kTileSize + 1 + (W % kTileSize ? 1 : 0);
    const int down = H / kTileSize + 1 + (H % kTileSize ? 1 : 0);
    const int cols = m_pMapCfgData->widthInTile, rows = m_pMapCfgData->heightInTile;
    // The page has one slot per tile of the window and is replaced when that number changes. Tiles
    // loaded earlier hold the old page through their shared pointer.
    if (!m_tilePage || m_tilePage->slotCount() != unsigned(across * down))
        m_tilePage = std::make_shared<eng::TexturePage>(kTileSize, kTileSize, unsigned(across), unsigned(down));
    const int c0 = static_cast<int>(c.x / float(kTileSize));
    // Rows count from the top but the camera's y from the bottom. With 10 rows of 256 and y 300
    // the lowest visible row is int(10 - 1.17) = 8, whose tile is placed at y 256.
    const int r1 = static_cast<int>(float(rows) - c.y / float(kTileSize));
    const int c1 = c0 + across - 1, r0 = r1 - down + 1;
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) {
            const size_t index = size_t(i) + size_t(j) * size_t(cols);
            const bool inside = i >= c0 && i <= c1 && j >= r0 && j <= r1;
            if (!inside) {
                // Gives the tile's page slot back. New tiles ask for a slot only once their
                // picture has been loaded.
                removeTile(index);
                continue;
            }
            if (m_ppTiles[index])
                continue;
            auto* tile = new MapTile();  // the entry's reference
            tile->init();
            tile->setUsingTextureWhenUnloaded(m_minimapBatch);
            tile->setIndexingData(i, j, cols, rows);
            char path[512];
            std::snprintf(path, sizeof path, "Map/%s/%d_%d.wen", m_pMapCfgData->resName.c_str(), i, j);
            tile->Load(path, eng::Rect(0.f, 0.f, float(kTileSize), float(kTileSize)), m_tilePage);
            tile->setAnchorPoint(eng::Point(0.f, 0.f));
            tile->setPosition(eng::Point(float(kTileSize * i), float(kTileSize * (rows - j - 1))));
            addChild(tile, 0);
            m_ppTiles[index] = tile;
        }
    }
}

void Map::visit()
{
    if (!isVisible())
        return;
    // The effects are lent to the layer for this one drawing: pushed in before the visit and taken
    // out after it without cleanup, so that they can be pushed again next frame.
    SceneInstance::instance().PushSFXToGroundNode(m_effectLayer);
    eng::Node::visit();
    m_effectLayer->removeAllChildrenWithCleanup(false);
    SceneInstance::instance().RenderFrontMap();
}

// ---- touches ------------------------------------------------------------------------------

namespace {
// Copies the values instead of keeping the pointer, because update repeats a held tap long after
// the event that brought the touch.
void copyTouch(eng::Touch& into, const eng::Touch* touch)
{
    into.setTouchInfo(touch->getID(), touch->getLocationInFrame(), touch->getLocationInView(),
                      touch->getLocation().y + touch->getLocationInView().y);
}
}  // namespace

bool Map::ccTouchBegan(eng::Touch* touch, eng::Event*)
{
    if (touch) {
        copyTouch(m_lastTouch, touch);
        // Kept apart from m_lastTouch, which follows the finger; the swipe test needs the place
        // where it came down.
        m_touchStartPos = touch->getLocationInView();
    }
    m_repeatTimer = 0.f;
    m_holdTime = 0.f;
    m_touchTime = 0.f;
    return true;
}

bool Map::ccTouchMoved(eng::Touch* touch, eng::Event*)
{
    if (touch)
        copyTouch(m_lastTouch, touch);
    return true;
}

void Map::restHoldTime()
{
    m_holdTime = -1.f;
    m_repeatTimer = -1.f;
}

eng::Point Map::heroPosition() const
{
    // Without a hero this is the zero point, and ccTouchEnd then steps towards that corner.
    CPlayer* hero = game::heroPlayer();
    return hero ? hero->getPosition() : eng::Point();
}

eng::Point Map::viewToMap(const eng::Point& view) const
{
    const float height = eng::Director::getInstance()->getWinSize().height;
    // View y runs down and map y runs up. In a 720 high window with the camera at (500, 300), view
    // point (100, 20) becomes (600, 999).
    return eng::Point(view.x, height - view.y - 1.f) + m_camera->getCurPos();
}

bool Map::ccTouchEnd(eng::Touch* touch, eng::Event* event, bool released)
{
    CDirectHandleUI::instance()->ChangeDirection(0);
    if (!m_pMapCfgData || !touch)
        return false;
    const eng::Point v = touch->getLocationInView();
    const eng::Point at = viewToMap(v);
    CPlayer* hero = game::heroPlayer();

    // A swipe is a real release, soon enough after the touch began and far enough along at least
    // one axis. Everything else, including a held repeat, is a tap.
    const bool swipe =
        released && m_touchTime <= kSwipeSeconds &&
        (std::fabs(v.x - m_touchStartPos.x) > kSwipeDistance || std::fabs(v.y - m_touchStartPos.y) > kSwipeDistance);
    if (swipe) {
        if (hero) {
            const eng::Point from = hero->getPosition();
            const int cx = static_cast<int>(from.x / kCellSize), cy = static_cast<int>(from.y / kCellSize);
            // A swipe that is not allowed moves nobody, yet the click mark below is still shown.
            if (!IsWater(cx, cy) && hero->canMove() && !hero->isStateFlag(0x40000)) {
                // The y difference is reversed to match the map's direction. A swipe from view
                // (100, 300) to (220, 140) gives (120, 160), scaled to (0.6, 0.8). The length
                // cannot be zero, since one axis has passed the swipe distance.
                eng::Point d(v.x - m_touchStartPos.x, m_touchStartPos.y - v.y);
                d = d * (1.f / d.length());
                const eng::Point target = GetAccessPosByStep(from, from + d * kDashDistance);
                auto* dash = new TeleportCMD(hero->getActorID());
                dash->SetIsHost(true);
                dash->SetTargetPos(target);
                hero->GetGameCMDSystem()->PushGameCMD(dash);
            }
        }
    } else {
        // Actors get the tap first; when one takes it, neither a walk nor a click mark follows.
        if (m_actorManager && m_actorManager->ccTouchBegan(touch, event))
            return true;
        eng::Point target = at;
        // A blocked goal is pulled back towards the hero, as GetPlayerPath queues nothing for one.
        if (!CanWalkThrough(target.x / kCellSize, target.y / kCellSize))
            target = GetAccessPosByStep(heroPosition(), target);
        // A tap overrides a navigation that is still running, so that is cancelled before the new
        // walk starts.
        if (NavigationModule* navigation = RootScene::GetHeroNavigation())
            navigation->CancelNavigation();
        SkillFilterModule::instance()->FilterFinish();
        CGameMainUI::instance()->hideHangUping();
        CRouting::instance().runNavigation(0, target);
        CGameMainUI::instance()->hideGatherProgress();
        SkillFilterModule::instance()->FilterFinish();
    }
    if (Click* click = m_actorManager ? m_actorManager->GetClick() : nullptr) {
        // The mark appears where the finger was, even when the walk goal was moved to a free cell.
        click->setPosition(at);
        click->PlayClick();
    }
    return true;
}

// ---- walk planning ------------------------------------------------------------------------

eng::Point Map::GetAccessPosByStep(const eng::Point& from, const eng::Point& to) const
{
    constexpr float kEpsilon = 1.1920929e-07f;
    // Steps from the goal back to the start until a cell is free. The goal itself is never tested,
    // so a caller that may keep it has to test it first, as the tap does; a dash ends at least one
    // step short. If cells are 20 wide, going from (60, 80) to (0, 0) tries (48, 64), then (36,
    // 48).
    eng::Point r = to;
    while (r != from) {
        const float dx = from.x - r.x, dy = from.y - r.y;
        if (std::fabs(dx) < kEpsilon && std::fabs(dy) < kEpsilon)
            break;
        const float len = std::sqrt(dx * dx + dy * dy);
        const float sy = float(kCellSize) * std::fabs(dy) / len;
        r.y += r.y > from.y ? -sy : sy;
        // Landing exactly on the start's coordinate prevents overshooting and ends the loop there,
        // even if the start's own cell is blocked.
        if (std::fabs(r.y - from.y) <= sy)
            r.y = from.y;
        const float sx = float(kCellSize) * std::fabs(dx) / len;
        r.x += r.x > from.x ? -sx : sx;
        if (std::fabs(r.x - from.x) <= sx)
            r.x = from.x;
        if (CanWalkThrough(r.x / kCellSize, r.y / kCellSize))
            break;
    }
    return r;
}

void Map::GetPlayerPath(CPlayer* player, const eng::Point& from, const eng::Point& to)
{
    if (!player || !CanWalkThrough(to.x / kCellSize, to.y / kCellSize))
        return;
    const TileCoord start(static_cast<int>(from.x / kCellSize), static_cast<int>(from.y / kCellSize));
    const TileCoord goal(static_cast<int>(to.x / kCellSize), static_cast<int>(to.y / kCellSize));
    // SeekPath appends to the path it is given, and this member is reused, so old cells would
    // otherwise be walked again.
    m_planPath.clear();
    m_busPathSeeker->SeekPath(start, goal, &m_planPath, nullptr, nullptr, false, nullptr);
    RoutingModule* routing = player->GetRoutingModule();
    for (size_t i = 0; i < m_planPath.size(); ++i) {
        // One command goes with each waypoint. The point is the middle of the cell: if cells are
        // 20 wide, cell 3 gives 3 * 20 + 10 = 70.
        player->GetGameCMDSystem()->PushGameCMD(new RoutingCMD(player->getActorID()));
        if (routing)
            routing->AddTargetPath(eng::Point(float(m_planPath[i].x * kCellSize + kCellSize / 2),
                                              float(m_planPath[i].y * kCellSize + kCellSize / 2)));
    }
}

namespace {

// Both steps ask for the map each time they run, so they do nothing while there is none and need
// no change when the map object is replaced.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "Map::update",
               [](float dt) {
                   if (Map* map = RootScene::GetMap())
                       map->update(dt);
               }),
    core::step(core::Phase::Leaving, "Map::unInitialize",
               [] {
                   if (Map* map = RootScene::GetMap())
                       map->unInitialize();
               }),
};

}  // namespace
