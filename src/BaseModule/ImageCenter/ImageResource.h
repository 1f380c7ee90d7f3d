// Image resources: a ".bui" description of named regions ("frames") of one
// atlas picture (BuiFile.h), plus the textures holding that picture, either
// one texture or a column of square pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BaseModule/ImageCenter/BuiFile.h"

namespace eng {
class Texture2D;
struct Rect;
}  // namespace eng

class ImageCenter;
class ImageResource;

// 0: the textures are ".pvr.ccz" files; 1: they are ".wen" files.
using ResourceType = int;
inline constexpr ResourceType kResourcePvrCcz = 0;
inline constexpr ResourceType kResourceWen = 1;

// Resource states.
inline constexpr int kResourceNew = 0;
inline constexpr int kResourceLoaded = 1;
inline constexpr int kResourceUnloaded = 2;

// A slot holding one counted reference on a texture: adopting takes over the
// caller's reference (none for null) and gives back the one held before.
void AdoptTextureRef(eng::Texture2D*& slot, eng::Texture2D* texture);
void ReleaseTextureRef(eng::Texture2D*& slot);

// One named region of an atlas.
class RenderBatchData {
public:
    RenderBatchData() = default;
    // Copies take one reference on the texture they copy.
    RenderBatchData(const RenderBatchData& other);
    RenderBatchData& operator=(const RenderBatchData& other);
    ~RenderBatchData();
    // A copy without the name (no text copied), with its own reference on the texture.
    RenderBatchData unnamedCopy() const;

    // Replaces the texture, taking over the caller's reference (none for null).
    void adoptTexture(eng::Texture2D* texture);
    // Drops the texture reference.
    void releaseTexture();

    std::string name;                   // image name without folder and extension
    eng::Texture2D* texture = nullptr;  // one reference; null for a paged region or after an unload
    int32_t batchID = 0;
    int16_t sourceX = 0;
    int16_t sourceY = 0;
    int16_t trimOffsetX = 0;
    int16_t trimOffsetY = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t untrimmedWidth = 0;
    int16_t untrimmedHeight = 0;
    ImageResource* owner = nullptr;  // the resource whose pages hold a paged region

private:
    // Everything but the name.
    void copyRegion(const RenderBatchData& other);
};

class ImageResource {
public:
    explicit ImageResource(ImageCenter* center);
    ImageResource(const ImageResource&) = delete;
    ImageResource& operator=(const ImageResource&) = delete;
    // Unregisters and deletes every region and releases every page.
    virtual ~ImageResource();

    // Fills a new resource (state 0) from "<stem>.bui" and its textures.
    // False when the state is not 0, when there is no texture, or when the
    // ".bui" exists but cannot be read (a log line says why).
    bool Load(const char* stem, ResourceType type);
    // Fills an unloaded resource (state 2) again; true unless the state is not 2.
    bool ReLoad(const char* stem, ResourceType type);
    // Gives the textures back; the regions stay registered. Returns true.
    bool UnLoad();

    // Reads "<file>" as a ".bui": new regions are made and registered.
    // False when the file is missing, empty or damaged (damage is logged).
    bool LoadBui(const char* file);
    // Reads it again into the regions of the same names (new names get new regions).
    bool ReloadBui(const char* file);

    // One region named `batchName` cut from the texture "<stem>" + extension.
    bool AddRenderBatchByTexture(const char* batchName, const char* stem, const eng::Rect& rect, ResourceType type);

    int GetResourceState() const { return m_state; }
    int GetSquareSize() const { return m_squareSize; }
    const std::vector<eng::Texture2D*>& GetTextureContainer() const { return m_pages; }
    const std::vector<RenderBatchData*>& GetRenderBatches() const { return m_regions; }
    int32_t GetHeaderValue1() const { return m_headerValue1; }
    int32_t GetHeaderValue2() const { return m_headerValue2; }
    // The atlas name its ".bui" gives (empty without one).
    const std::string& GetAtlasName() const { return m_atlasName; }

private:
    // Reads and parses a ".bui"; 1 read, 0 missing or empty, -1 damaged.
    static int readBui(const char* file, BuiFile& out);
    // The single texture of the stem (one reference), or null.
    static eng::Texture2D* addSingleTexture(const std::string& stem, ResourceType type);
    // Adds pages 0, 1, ... until the first missing one; returns how many.
    size_t addPages(const std::string& stem, ResourceType type);
    // Every region gets the single texture (the first takes over the reference).
    void shareTexture(eng::Texture2D* texture);
    RenderBatchData* newRegion(const BuiFrame& frame);
    // Header values and one new region per frame.
    void addRegions(const BuiFile& bui);
    void takeHeader(const BuiFile& bui);

    std::vector<RenderBatchData*> m_regions;
    std::vector<eng::Texture2D*> m_pages;
    int32_t m_headerValue1 = 0;
    int32_t m_headerValue2 = 0;
    int32_t m_squareSize = 0;
    std::string m_atlasName;
    ImageCenter* m_pImageCenter = nullptr;
    int32_t m_state = kResourceNew;
};
