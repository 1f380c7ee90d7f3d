// Pictures of one size and pixel format packed into one texture, so that
// sprites drawn from them batch into one draw call. Each slot holds its
// picture inside a one-texel border copied from the picture's edge, so that
// linear filtering at the edge never reads the neighbouring slot. After a
// context loss every page reads its pictures from their files again.
#pragma once

#include "engine/Geometry.h"
#include "engine/Image.h"

#include <string>
#include <vector>

namespace eng {

class Texture2D;

class TexturePage {
public:
    TexturePage(unsigned pictureWide, unsigned pictureHigh, unsigned slotsAcross, unsigned slotsDown);
    ~TexturePage();
    TexturePage(const TexturePage&) = delete;
    TexturePage& operator=(const TexturePage&) = delete;

    // The slot now holding the picture, or -1: the page is full, the picture's
    // size or format is not the page's (the first picture sets the format), or
    // GL refused the page. `path` is where the picture is read again.
    int add(const Image& image, const std::string& path);
    // Frees the slot (its texels stay until another picture takes it).
    void remove(int slot);

    // Null until a picture has been added.
    Texture2D* getTexture() const { return m_texture; }
    // Where the slot's picture lies in the texture, in texels.
    Rect rectOf(int slot) const;
    unsigned slotCount() const { return unsigned(m_paths.size()); }
    unsigned usedCount() const;

    // After a context loss, once the textures are re-made: uploads each
    // page's pictures again from their files. False when one is missing.
    static bool reloadAll();

private:
    bool makeTexture(const Image& first);
    bool upload(int slot, const Image& image);
    bool reload();

    unsigned m_wide, m_high, m_across, m_down;
    PixelFormat m_format = PixelFormat::RGBA8888;
    bool m_premultiplied = false;
    Texture2D* m_texture = nullptr;
    std::vector<std::string> m_paths;  // one a slot; empty: free
    std::vector<uint8_t> m_scratch;    // the bordered picture being uploaded
};

}  // namespace eng
