// Renders icons cut to a shape: a new texture whose every pixel is the
// picture's colour and alpha times the shape's alpha (the shape's colour
// does not show). Results stay in the engine's texture cache under a key of
// both names, so each pair is rendered once.
//
// Every gen hands the caller one reference on the texture it returns
// (release it when done); the cache keeps its own.
#pragma once

#include <string>

#include "common/util/Singleton.h"
#include "engine/Geometry.h"

namespace eng {
class Sprite;
class Texture2D;
}  // namespace eng
class RenderBatchData;
class UI;

class MaskTextureGenerator {
public:
    static MaskTextureGenerator* instance();

    // Renders `picture` (or its rectangle) masked by `shape` (or its
    // rectangle, which sets the output size) and registers the result under
    // `key`. Null when either texture is null or the target cannot be made.
    eng::Texture2D* gen(eng::Texture2D* shape, eng::Texture2D* picture, const std::string& key,
                        const eng::Rect* shapeRect, const eng::Rect* pictureRect);
    // The same from files (loaded under their ".pvr.ccz" keys) and atlas
    // regions; served from the cache when the pair was rendered before.
    eng::Texture2D* gen(const char* shape, const char* picture);
    eng::Texture2D* gen(const char* shape, RenderBatchData* picture);
    eng::Texture2D* gen(RenderBatchData* shape, const char* picture);
    eng::Texture2D* gen(RenderBatchData* shape, RenderBatchData* picture);

    // The file name with its extension replaced by ".pvr.ccz".
    static std::string fileKey(const std::string& file);

    // Gives the element the picture masked by the mask file: from the
    // picture's atlas region when a loaded atlas holds one, else from its
    // file. False, with the element untouched, when no texture could be made.
    static bool setMaskedImage(UI* element, const std::string& mask, const std::string& picture);

    MaskTextureGenerator(const MaskTextureGenerator&) = delete;
    MaskTextureGenerator& operator=(const MaskTextureGenerator&) = delete;

private:
    MaskTextureGenerator();
    friend class Singleton<MaskTextureGenerator>;
    ~MaskTextureGenerator();

    eng::Sprite* m_shape = nullptr;
    eng::Sprite* m_picture = nullptr;
};
