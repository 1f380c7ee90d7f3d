/*
 * Builds the regions of one atlas or picture and manages the texture references they hold. Load
 * reads the ".bui" first and registers its regions, then finds either one texture, shared by all
 * regions, or numbered pages, which the resource keeps while the regions point back to it as
 * owner. UnLoad drops the textures but keeps the regions, and ReLoad fills the same regions again,
 * so their addresses and batch ids survive. The state allows Load only on a new resource and
 * ReLoad only on an unloaded one.
 */
#include "BaseModule/ImageCenter/ImageResource.h"

#include <algorithm>

#include <cstring>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UI.h"
#include "common/tables/DataFile.h"
#include "common/util/Log.h"
#include "engine/Geometry.h"
#include "engine/SheetAtlas.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

// ---- RenderBatchData --------------------------------------------------------------

RenderBatchData::RenderBatchData(const RenderBatchData& other) { *this = other; }

RenderBatchData& RenderBatchData::operator=(const RenderBatchData& other)
{
    if (this == &other)
        return *this;
    // Everything but the name goes through copyRegion, which unnamedCopy shares.
    copyRegion(other);
    name = other.name;
    return *this;
}

RenderBatchData RenderBatchData::unnamedCopy() const
{
    RenderBatchData copy;
    copy.copyRegion(*this);
    return copy;
}

void RenderBatchData::copyRegion(const RenderBatchData& other)
{
    // Retained before the old texture is released: if both regions hold the same texture,
    // releasing first could drop its last reference.
    if (other.texture)
        other.texture->retain();
    releaseTexture();
    texture = other.texture;
    batchID = other.batchID;
    sourceX = other.sourceX;
    sourceY = other.sourceY;
    trimOffsetX = other.trimOffsetX;
    trimOffsetY = other.trimOffsetY;
    width = other.width;
    height = other.height;
    untrimmedWidth = other.untrimmedWidth;
    untrimmedHeight = other.untrimmedHeight;
    owner = other.owner;
}

RenderBatchData::~RenderBatchData() { releaseTexture(); }

// Takes over a reference the caller already owns; nothing is retained here.
void RenderBatchData::adoptTexture(eng::Texture2D* tex) { AdoptTextureRef(texture, tex); }

void RenderBatchData::releaseTexture() { ReleaseTextureRef(texture); }

// Moves the caller's reference into the slot and releases the one held before. Afterwards the slot
// owns exactly one reference, or none for a null texture.
void AdoptTextureRef(eng::Texture2D*& slot, eng::Texture2D* texture)
{
    if (slot == texture) {
        // The caller's reference is one too many.
        if (texture)
            texture->release();
        return;
    }
    ReleaseTextureRef(slot);
    slot = texture;
}

void ReleaseTextureRef(eng::Texture2D*& slot)
{
    if (slot) {
        eng::Texture2D* texture = slot;
        // The slot is cleared before the release, so it never points at a freed texture and a
        // second call does nothing.
        slot = nullptr;
        texture->release();
    }
}

namespace {

const char* textureExtension(ResourceType type) { return type == kResourceWen ? ".wen" : ".pvr.ccz"; }

}  // namespace

ImageResource::ImageResource(ImageCenter* center) : m_pImageCenter(center) {}

ImageResource::~ImageResource()
{
    for (RenderBatchData* region : m_regions) {
        // Comes before the delete because RemoveRenderBatch reads the region's id and name.
        if (m_pImageCenter)
            m_pImageCenter->RemoveRenderBatch(region);
        delete region;
    }
    m_regions.clear();
    // Each page carries one reference owned by this resource. Textures held by regions were
    // released by the regions' own destructors above.
    for (eng::Texture2D* page : m_pages)
        page->release();
    m_pages.clear();
}

// Returns 1 when the description was read, 0 when there is none (also for an unreadable or empty
// file) and -1 when it is damaged. Load treats 0 as a plain picture and gives up on -1.
int ImageResource::readBui(const char* file, BuiFile& out)
{
    std::vector<char> bytes;
    // A plain picture has no description: one that is not there is no fault.
    if (!file || !datafile::Exists(file) || !datafile::ReadAll(file, bytes) || bytes.empty())
        return 0;
    std::string error;
    if (!ParseBui(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error)) {
        Log::GetInstance()->error_out("ImageResource: %s is damaged: %s", file, error.c_str());
        return -1;
    }
    return 1;
}

namespace {

void copyGeometry(RenderBatchData& region, const BuiFrame& frame)
{
    region.sourceX = frame.sourceX;
    region.sourceY = frame.sourceY;
    region.trimOffsetX = frame.trimOffsetX;
    region.trimOffsetY = frame.trimOffsetY;
    region.width = frame.width;
    region.height = frame.height;
    region.untrimmedWidth = frame.untrimmedWidth;
    region.untrimmedHeight = frame.untrimmedHeight;
}

}  // namespace

// Creates a region, registers it with the centre and keeps it in m_regions, which owns it. It has
// no texture yet; the caller attaches one or leaves the pages to the owner.
RenderBatchData* ImageResource::newRegion(const BuiFrame& frame)
{
    auto* region = new RenderBatchData();
    region->name = BuiFrameImageName(frame.name);
    region->owner = this;
    region->batchID = m_pImageCenter ? m_pImageCenter->GenerateNewBatchID() : 0;
    copyGeometry(*region, frame);
    if (m_pImageCenter) {
        // A region of this name that is not this atlas's own: two atlases
        // hold the name, and whichever loads last decides what it shows.
        const RenderBatchData* named = m_pImageCenter->GetRenderBatch(region->name.c_str());
        // The lookup has to run before AddRenderBatch, which overwrites the name entry. A name
        // repeated within this atlas is not reported.
        if (named && std::find(m_regions.begin(), m_regions.end(), named) == m_regions.end()) {
            Log::GetInstance()->error_out("ImageCenter: the image %s of %s replaces another atlas's picture of that "
                                          "name: two pictures, one name",
                                          region->name.c_str(), m_atlasName.c_str());
        }
    }
    m_regions.push_back(region);
    if (m_pImageCenter)
        m_pImageCenter->AddRenderBatch(region);
    return region;
}

void ImageResource::takeHeader(const BuiFile& bui)
{
    m_headerValue1 = bui.headerValue1;
    m_headerValue2 = bui.headerValue2;
    // The page side by which DrawImage turns a region's source y into a page and a row.
    m_squareSize = bui.squareSize;
    m_atlasName = bui.atlasName;
}

void ImageResource::addRegions(const BuiFile& bui)
{
    // The header goes first because newRegion puts the atlas name into its message.
    takeHeader(bui);
    for (const BuiFrame& frame : bui.frames)
        newRegion(frame);
}

bool ImageResource::LoadBui(const char* file)
{
    BuiFile bui;
    if (readBui(file, bui) != 1)
        return false;
    addRegions(bui);
    return true;
}

// Refreshes regions by image name instead of rebuilding them, so pointers and batch ids held
// elsewhere stay good. Regions whose frame has left the file keep their old geometry, and new
// frames are added.
bool ImageResource::ReloadBui(const char* file)
{
    BuiFile bui;
    if (readBui(file, bui) != 1)
        return false;
    takeHeader(bui);
    for (const BuiFrame& frame : bui.frames) {
        const std::string name = BuiFrameImageName(frame.name);
        bool found = false;
        for (RenderBatchData* region : m_regions) {
            if (region->name == name) {
                copyGeometry(*region, frame);
                found = true;
            }
        }
        // Appending is fine here, as the loop over m_regions has ended; a later frame of the same
        // name will find this region.
        if (!found)
            newRegion(frame);
    }
    return true;
}

// Returns null when the file does not exist. The result carries a reference the caller must pass
// on, to shareTexture or adoptTexture, or release.
eng::Texture2D* ImageResource::addSingleTexture(const std::string& stem, ResourceType type)
{
    const std::string path = stem + textureExtension(type);
    if (!datafile::Exists(path))
        return nullptr;
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(path);
    eng::sheetatlas::offer(texture);  // an atlas's pixels stay as loaded: its pictures may batch on a shared page
    return texture;
}

// Loads stem_0, stem_1 and so on up to the first missing file: with _0, _1 and _3 present, two
// pages are added. The position in m_pages is the page number DrawImage computes, so m_pages must
// be empty on entry.
size_t ImageResource::addPages(const std::string& stem, ResourceType type)
{
    size_t added = 0;
    for (int page = 0;; ++page) {
        const std::string path = stem + "_" + std::to_string(page) + textureExtension(type);
        if (!datafile::Exists(path))
            break;
        eng::Texture2D* tex = eng::TextureCache::getInstance()->addImage(path);
        if (!tex)
            break;
        eng::sheetatlas::offer(tex);
        m_pages.push_back(tex);
        ++added;
    }
    return added;
}

// Spreads one incoming reference over all regions. Each region needs its own, so three regions
// take the one passed in plus two retained here.
void ImageResource::shareTexture(eng::Texture2D* texture)
{
    bool first = true;
    for (RenderBatchData* region : m_regions) {
        if (!first)
            texture->retain();
        region->adoptTexture(texture);
        // A region with its own texture is drawn without looking at any pages, so it needs no
        // owner.
        region->owner = nullptr;
        first = false;
    }
    if (first)  // no region took the reference
        texture->release();
}

// Works once, on a new resource. A false return can leave regions registered and pages held;
// deleting the resource, as ImageCenter does, cleans them up.
bool ImageResource::Load(const char* stemText, ResourceType type)
{
    if (m_state != kResourceNew || !stemText)
        return false;
    const std::string stem = stemText;
    BuiFile bui;
    const int buiRead = readBui((stem + ".bui").c_str(), bui);
    if (buiRead < 0)
        return false;
    const bool haveBui = buiRead == 1;
    if (haveBui)
        addRegions(bui);

    // A single texture wins: pages are looked for only when there is none.
    eng::Texture2D* single = addSingleTexture(stem, type);
    if (!single)
        addPages(stem, type);
    if (!single && m_pages.empty()) {
        Log::GetInstance()->error_out("ImageResource::Load %s: no texture %s%s and no pages", stem.c_str(),
                                      stem.c_str(), textureExtension(type));
        return false;
    }

    if (haveBui) {
        if (single) {
            shareTexture(single);
        } else {
            // No texture and a set owner is what sends DrawImage to the pages.
            for (RenderBatchData* region : m_regions) {
                region->owner = this;
                region->releaseTexture();
            }
        }
    } else {
        if (!single) {
            // A whole-texture region needs the one texture; pages alone say nothing of their regions.
            Log::GetInstance()->error_out("ImageResource::Load %s: pages without a .bui", stem.c_str());
            return false;
        }
        // Without a description the whole texture becomes one region, named after the file.
        auto* region = new RenderBatchData();
        region->batchID = m_pImageCenter ? m_pImageCenter->GenerateNewBatchID() : 0;
        const eng::Size& size = single->getContentSize();
        region->width = region->untrimmedWidth = int16_t(int(size.width));
        region->height = region->untrimmedHeight = int16_t(int(size.height));
        // The only region takes the reference from addSingleTexture, so nothing is retained.
        region->adoptTexture(single);
        const std::string file = stem + textureExtension(type);
        // The folders are cut here and the extension by BuiFrameImageName: "Origin/a.wen" gives
        // "a". The name must be set before AddRenderBatch, which indexes by it.
        region->name = BuiFrameImageName(file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1));
        if (m_pImageCenter)
            m_pImageCenter->AddRenderBatch(region);
        m_regions.push_back(region);
    }
    // Set last, so a load that fails on the way never counts as loaded.
    m_state = kResourceLoaded;
    return true;
}

// False only for a resource that is not unloaded or for a null stem. A missing texture still
// returns true, so callers have to read the state to tell.
bool ImageResource::ReLoad(const char* stemText, ResourceType type)
{
    if (m_state != kResourceUnloaded || !stemText)
        return false;
    const std::string stem = stemText;
    // The result is not needed: without a readable description the regions keep the geometry they
    // had.
    ReloadBui((stem + ".bui").c_str());
    eng::Texture2D* single = addSingleTexture(stem, type);
    if (single) {
        shareTexture(single);
        m_state = kResourceLoaded;
    } else if (addPages(stem, type) > 0) {
        // The atlas may have had a single texture before, so each region is switched over to the
        // pages.
        for (RenderBatchData* region : m_regions) {
            region->owner = this;
            region->releaseTexture();
        }
        m_state = kResourceLoaded;
    } else {
        Log::GetInstance()->error_out("ImageResource::ReLoad %s: no texture, the resource stays unloaded",
                                      stem.c_str());
    }
    return true;
}

// Drops all textures but keeps the regions and their index entries. With neither texture nor owner
// a region draws nothing until ReLoad.
bool ImageResource::UnLoad()
{
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    for (RenderBatchData* region : m_regions) {
        region->owner = nullptr;
        // The cache entry goes first, because releaseTexture clears the pointer needed to name it.
        // Regions sharing a texture each repeat the request.
        if (region->texture)
            cache->removeTexture(region->texture);
        region->releaseTexture();
    }
    for (eng::Texture2D* page : m_pages) {
        cache->removeTexture(page);
        page->release();
    }
    // ReLoad appends from page 0 again, so old entries would shift the page numbers.
    m_pages.clear();
    m_state = kResourceUnloaded;
    return true;
}

// Makes a resource of one region cut from a texture, without reading a description. On failure
// nothing is registered and the state stays new.
bool ImageResource::AddRenderBatchByTexture(const char* batchName, const char* stem, const eng::Rect& rect,
                                            ResourceType type)
{
    if (m_state != kResourceNew || !batchName || !stem)
        return false;
    eng::Texture2D* tex = addSingleTexture(stem, type);
    if (!tex) {
        Log::GetInstance()->error_out("ImageResource::AddRenderBatchByTexture %s: no texture %s%s", batchName, stem,
                                      textureExtension(type));
        return false;
    }
    auto* region = new RenderBatchData();
    region->batchID = m_pImageCenter ? m_pImageCenter->GenerateNewBatchID() : 0;
    region->sourceX = int16_t(UIFloatToInt(rect.origin.x));
    region->sourceY = int16_t(UIFloatToInt(rect.origin.y));
    // Trimmed and untrimmed sizes are equal, as a cut rectangle has no trim margins.
    region->width = region->untrimmedWidth = int16_t(UIFloatToInt(rect.size.width));
    region->height = region->untrimmedHeight = int16_t(UIFloatToInt(rect.size.height));
    region->adoptTexture(tex);
    region->name = batchName;
    if (m_pImageCenter)
        m_pImageCenter->AddRenderBatch(region);
    m_regions.push_back(region);
    m_state = kResourceLoaded;
    return true;
}
