// The image atlases: loads image resources on request, keeps them by the
// base name of their path, and indexes every region of every loaded resource
// by batch id and by image name (the region registered last wins a name).
//
// Paths whose first folder is "Origin" or "ImageCenter" are language
// dependent: LoadResource loads the current language's copy.
#pragma once

#include <map>
#include <string>

#include "BaseModule/ImageCenter/ImageResource.h"
#include "common/util/Singleton.h"

class ImageCenter : public Singleton<ImageCenter, Tag_Singleton_Auto> {
public:
    ImageCenter();
    virtual ~ImageCenter();

    // Loads the language copy (rule 1) of an "Origin/..." or "ImageCenter/..."
    // path, any other path as it is; null when it cannot be loaded.
    ImageResource* LoadResource(const char* path);
    void UnLoadResource(const char* path);
    // Always the language copy by rule 1 ("Origin/a.wen" -> "Origin/cht/a.wen").
    ImageResource* LoadLocalResource(const char* path);
    void UnLocalLoadResource(const char* path);
    // The language copy by rule 2 ("ImageCenter/a.bui" -> "ImageCenter/a_cht.bui").
    ImageResource* LoadLocalResource2(const char* path);
    void UnLocalLoadResource2(const char* path);

    // Loads (or reloads an unloaded) resource under the key of the path.
    ImageResource* _LoadResource(const char* path);
    // Unloads a loaded resource; it stays registered.
    void _UnLoadResource(const char* path);
    void UnLoadAllResource();

    // A resource of one region `batchName` cut from a texture file; null when
    // a resource of that name exists or the texture cannot be loaded.
    ImageResource* AddRenderBatchByTexture(const char* batchName, const char* textureFile, const eng::Rect& rect);

    // By image name: the part after the last "/", cut at the first ".".
    RenderBatchData* GetRenderBatch(const char* imageName) const;
    RenderBatchData* GetRenderBatch(int batchID) const;
    // Loads the atlas at path unless the image `probe` it holds is already known.
    void LoadResourceHolding(const char* path, const char* probe)
    {
        if (!GetRenderBatch(probe))
            LoadResource(path);
    }
    int GenerateNewBatchID();
    void AddRenderBatch(RenderBatchData* batch);
    // Erases the region's id entry and the name entry of its name.
    void RemoveRenderBatch(RenderBatchData* batch);

    void Initialize();
    // Deletes every resource and clears the indexes.
    void UnInitialize();

    ImageResource* findResource(const std::string& key) const;
    size_t resourceCount() const { return m_resources.size(); }

    // Path helpers.
    // "a/b.c.d" -> stem "a/b", key "b".
    static std::string pathStem(const std::string& path);
    static std::string pathKey(const std::string& path);
    static ResourceType pathType(const std::string& path);
    // Language copies of a path for a language tag (unchanged for the empty tag).
    static std::string languageCopyByFolder(const std::string& path, const std::string& tag);
    static std::string languageCopyBySuffix(const std::string& path, const std::string& tag);

private:
    std::map<int, RenderBatchData*> m_batchesByID;
    std::map<std::string, RenderBatchData*> m_batchesByName;
    std::map<std::string, ImageResource*> m_resources;
};
