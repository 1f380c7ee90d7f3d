#include "BaseModule/ImageCenter/ImageCenter.h"

#include <cstring>

#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

RenderBatchData::~RenderBatchData()
{
    if (texture)
        texture->release();
}

RenderBatchData& RenderBatchData::operator=(const RenderBatchData& other)
{
    if (this == &other)
        return *this;
    if (other.texture)
        other.texture->retain();
    if (texture)
        texture->release();
    name = other.name;
    texture = other.texture;
    index = other.index;
    x = other.x;
    y = other.y;
    width = other.width;
    height = other.height;
    offsetX = other.offsetX;
    offsetY = other.offsetY;
    fullWidth = other.fullWidth;
    fullHeight = other.fullHeight;
    flags = other.flags;
    return *this;
}

std::string ImageCenter::recordName(const char* path)
{
    if (!path)
        return "";
    std::string name = path;
    if (size_t slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (size_t dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

bool ImageCenter::LoadResource(const char* path)
{
    // TODO: filled in with the image atlases: ".bui" atlases and the language copies of
    // "Origin" and "ImageCenter" pictures. Single pictures load as one record here.
    if (!path || !*path || std::strstr(path, ".bui"))
        return false;
    const std::string name = recordName(path);
    if (auto it = m_records.find(name); it != m_records.end() && it->second.texture)
        return true;
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(path);
    if (!texture)
        return false;
    RenderBatchData& record = m_records[name];
    if (record.texture)
        record.texture->release();
    record.name = name;
    record.texture = texture;   // the reference addImage handed over
    record.x = record.y = 0;
    record.width = record.fullWidth = static_cast<short>(texture->getPixelsWide());
    record.height = record.fullHeight = static_cast<short>(texture->getPixelsHigh());
    return true;
}

RenderBatchData* ImageCenter::GetRenderBatch(const char* path)
{
    if (!path || !*path)
        return nullptr;
    auto it = m_records.find(recordName(path));
    return it == m_records.end() ? nullptr : &it->second;
}

void ImageCenter::UnLoadResource(const char* path)
{
    auto it = m_records.find(recordName(path));
    if (it == m_records.end())
        return;
    eng::Texture2D* texture = it->second.texture;
    const std::string file = texture ? texture->getFilePath() : "";
    m_records.erase(it);
    // The cache's entry goes too when nothing else uses the picture.
    if (!file.empty())
        if (eng::Texture2D* kept = eng::TextureCache::getInstance()->textureForKey(file);
            kept && kept->getReferenceCount() == 1)
            eng::TextureCache::getInstance()->removeTextureForKey(file);
}

void ImageCenter::UnLocalLoadResource(const char*)
{
    // TODO: filled in with the image atlases.
}

void ImageCenter::UnInitialize() { m_records.clear(); }
