/*
 * Owns the ImageResource objects and answers lookups of their regions by id or image name. A load
 * turns the path into a language copy where needed, then into a stem for the files, a key for the
 * map and a texture type. Resources register and unregister their own regions here, through
 * AddRenderBatch and RemoveRenderBatch. Unloading drops textures but keeps the resource and its
 * regions, so a later load of the same key revives them in place.
 */
#include "BaseModule/ImageCenter/ImageCenter.h"

#include "common/tables/base.h"
#include "engine/Geometry.h"

namespace {

// Batch ids of the process: 0, 1, 2, ...
int s_nextBatchID = 0;

bool isLanguageFolder(const std::string& path)
{
    // The whole first folder has to match, so "Original/a.wen" is not language dependent.
    const std::string folder = path.substr(0, path.find('/'));
    return folder == "Origin" || folder == "ImageCenter";
}

}  // namespace

ImageCenter::ImageCenter() { Initialize(); }

// The clean-up runs in the destructor body, while the index maps still exist, because each deleted
// resource calls back into RemoveRenderBatch.
ImageCenter::~ImageCenter() { UnInitialize(); }

void ImageCenter::Initialize() {}

void ImageCenter::UnInitialize()
{
    // Each resource unregisters its regions as it goes.
    std::map<std::string, ImageResource*> resources;
    // Emptying the member first means that no lookup during the deletions can find a resource that
    // is already gone.
    resources.swap(m_resources);
    for (auto& entry : resources)
        delete entry.second;
    m_batchesByID.clear();
    m_batchesByName.clear();
}

// ---- paths ----------------------------------------------------------------------------

std::string ImageCenter::pathStem(const std::string& path) { return path.substr(0, path.find('.')); }

std::string ImageCenter::pathKey(const std::string& path)
{
    // Folders are not part of the key: "Origin/a.wen" and "Origin/cht/a.wen" both give "a" and so
    // share one resource.
    const std::string stem = pathStem(path);
    const size_t slash = stem.rfind('/');
    return slash == std::string::npos ? stem : stem.substr(slash + 1);
}

ResourceType ImageCenter::pathType(const std::string& path)
{
    // The test looks for ".wen" anywhere in the path; every other path, a ".bui" one included,
    // counts as .pvr.ccz.
    return path.find(".wen") != std::string::npos ? kResourceWen : kResourcePvrCcz;
}

std::string ImageCenter::languageCopyByFolder(const std::string& path, const std::string& tag)
{
    const size_t slash = path.find('/');
    if (tag.empty() || slash == std::string::npos)
        return path;
    // The tag goes right after the first folder, not beside the file: "ImageCenter/ui/a.wen" with
    // "cht" becomes "ImageCenter/cht/ui/a.wen".
    return path.substr(0, slash) + "/" + tag + path.substr(slash);
}

std::string ImageCenter::languageCopyBySuffix(const std::string& path, const std::string& tag)
{
    if (tag.empty())
        return path;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path + "_" + tag;
    return path.substr(0, dot) + "_" + tag + path.substr(dot);
}

// ---- loading --------------------------------------------------------------------------

ImageResource* ImageCenter::LoadResource(const char* path)
{
    if (!path)
        return nullptr;
    if (isLanguageFolder(path))
        return LoadLocalResource(path);
    return _LoadResource(path);
}

void ImageCenter::UnLoadResource(const char* path)
{
    if (!path)
        return;
    // Must choose between the two routes just as LoadResource does.
    if (isLanguageFolder(path))
        UnLocalLoadResource(path);
    else
        _UnLoadResource(path);
}

ImageResource* ImageCenter::LoadLocalResource(const char* path)
{
    if (!path)
        return nullptr;
    return _LoadResource(languageCopyByFolder(path, GetCurrentLanguageTag()).c_str());
}

void ImageCenter::UnLocalLoadResource(const char* path)
{
    if (path)
        _UnLoadResource(languageCopyByFolder(path, GetCurrentLanguageTag()).c_str());
}

ImageResource* ImageCenter::LoadLocalResource2(const char* path)
{
    if (!path)
        return nullptr;
    return _LoadResource(languageCopyBySuffix(path, GetCurrentLanguageTag()).c_str());
}

void ImageCenter::UnLocalLoadResource2(const char* path)
{
    // Here the tag is part of the key ("a_cht"), so the unload only finds the resource while the
    // language is the one it was loaded under. The folder rule leaves the key free of the tag.
    if (path)
        _UnLoadResource(languageCopyBySuffix(path, GetCurrentLanguageTag()).c_str());
}

// A new key creates a resource, an unloaded one is loaded again, and a loaded one is returned as
// it is, whatever folder the path names.
ImageResource* ImageCenter::_LoadResource(const char* path)
{
    if (!path || !*path)
        return nullptr;
    const ResourceType type = pathType(path);
    const std::string stem = pathStem(path);
    const std::string key = pathKey(path);
    auto it = m_resources.find(key);
    if (it == m_resources.end()) {
        auto* resource = new ImageResource(this);
        if (!resource->Load(stem.c_str(), type)) {
            // Load may already have registered regions from the description; the destructor takes
            // them out of the indexes again.
            delete resource;
            return nullptr;
        }
        m_resources[key] = resource;
        return resource;
    }
    ImageResource* resource = it->second;
    // The stem comes from the current path, so a reload after a language change picks up the new
    // copy. The resource is returned even if no texture was found; it then stays unloaded and the
    // next call tries again.
    if (resource->GetResourceState() == kResourceUnloaded)
        resource->ReLoad(stem.c_str(), type);
    return resource;
}

void ImageCenter::_UnLoadResource(const char* path)
{
    if (!path)
        return;
    // Only a loaded resource is touched, so a repeated or unknown unload does nothing. Region
    // pointers held elsewhere stay valid, since the regions are not deleted.
    auto it = m_resources.find(pathKey(path));
    if (it != m_resources.end() && it->second->GetResourceState() == kResourceLoaded)
        it->second->UnLoad();
}

void ImageCenter::UnLoadAllResource()
{
    for (auto& entry : m_resources)
        if (entry.second->GetResourceState() == kResourceLoaded)
            entry.second->UnLoad();
}

ImageResource* ImageCenter::AddRenderBatchByTexture(const char* batchName, const char* textureFile,
                                                    const eng::Rect& rect)
{
    if (!batchName || !textureFile)
        return nullptr;
    // An unloaded resource of this name blocks the call too, as it is still in the map.
    if (m_resources.count(batchName))
        return nullptr;
    auto* resource = new ImageResource(this);
    if (!resource->AddRenderBatchByTexture(batchName, pathStem(textureFile).c_str(), rect, pathType(textureFile))) {
        delete resource;
        return nullptr;
    }
    // The name is used as the key uncut, whereas lookups by name cut theirs at "/" and ".", so
    // only a name without either can be found again.
    m_resources[batchName] = resource;
    return resource;
}

ImageResource* ImageCenter::findResource(const std::string& key) const
{
    auto it = m_resources.find(key);
    return it == m_resources.end() ? nullptr : it->second;
}

// ---- regions ----------------------------------------------------------------------------

RenderBatchData* ImageCenter::GetRenderBatch(const char* imageName) const
{
    if (!imageName || !*imageName)
        return nullptr;
    std::string name = imageName;
    const size_t slash = name.rfind('/');
    // Folders go first here, so a dot in a folder name does no harm: "a.b/c.png" looks up "c".
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    auto it = m_batchesByName.find(name);
    return it == m_batchesByName.end() ? nullptr : it->second;
}

RenderBatchData* ImageCenter::GetRenderBatch(int batchID) const
{
    auto it = m_batchesByID.find(batchID);
    return it == m_batchesByID.end() ? nullptr : it->second;
}

int ImageCenter::GenerateNewBatchID() { return s_nextBatchID++; }

void ImageCenter::AddRenderBatch(RenderBatchData* batch)
{
    if (!batch)
        return;
    // With two regions of one name, the later one takes the name entry, while the earlier one can
    // still be found by its id.
    m_batchesByID[batch->batchID] = batch;
    m_batchesByName[batch->name] = batch;
}

void ImageCenter::RemoveRenderBatch(RenderBatchData* batch)
{
    if (!batch)
        return;
    // Reads the id and name from the region, so it has to be called before the region is deleted.
    m_batchesByID.erase(batch->batchID);
    m_batchesByName.erase(batch->name);
}
