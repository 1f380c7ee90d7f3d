// The image atlases and the pictures loaded from them, by name.
#pragma once

#include <map>
#include <string>

#include "common/Singleton.h"

namespace eng {
class Texture2D;
}

// One named picture region of a texture.
struct RenderBatchData {
    RenderBatchData() = default;
    ~RenderBatchData();
    RenderBatchData(const RenderBatchData& other) { *this = other; }
    RenderBatchData& operator=(const RenderBatchData& other);

    std::string name;
    eng::Texture2D* texture = nullptr;   // a held reference
    int index = 0;
    short x = 0, y = 0, width = 0, height = 0;   // the rectangle in the texture
    short offsetX = 0, offsetY = 0;
    short fullWidth = 0, fullHeight = 0;         // the picture's full size
    int flags = 0;
};

class ImageCenter : public Singleton<ImageCenter, Tag_Singleton_Auto> {
public:
    // Loads the picture of the path and registers it under its file name
    // without folder and extension; false when it cannot be loaded.
    bool LoadResource(const char* name);
    void UnLoadResource(const char* name);
    // Drops the local copy of an atlas.
    void UnLocalLoadResource(const char* name);
    // The render record registered under the path's file name, or null.
    RenderBatchData* GetRenderBatch(const char* name);
    // Releases every atlas (at exit).
    void UnInitialize();

    // The file name without folder and extension.
    static std::string recordName(const char* path);

private:
    std::map<std::string, RenderBatchData> m_records;
};
