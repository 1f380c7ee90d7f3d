/*
 * Packs pictures of one size into the slots of a single GL texture, each with a border one texel
 * wide. The first picture added creates the texture and fixes its format; later ones must match
 * it. A slot is taken exactly when its path is not empty, and that path is also where reload reads
 * the picture from again. add and reload both write through upload, which places the picture by
 * rectOf. Live pages are listed so that reloadAll can refill them after a context loss.
 */
#include "engine/TexturePage.h"

#include "engine/FileUtils.h"
#include "engine/RenderLog.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// Pages are made and destroyed on the main thread only.
std::vector<TexturePage*>& livePages()
{
    static std::vector<TexturePage*> v;
    return v;
}

}  // namespace

TexturePage::TexturePage(unsigned pictureWide, unsigned pictureHigh, unsigned slotsAcross, unsigned slotsDown)
    : m_wide(pictureWide), m_high(pictureHigh), m_across(slotsAcross), m_down(slotsDown)
{
    m_paths.resize(size_t(m_across) * m_down);
    livePages().push_back(this);
}

TexturePage::~TexturePage()
{
    if (m_texture)
        m_texture->release();
    auto& v = livePages();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

unsigned TexturePage::usedCount() const
{
    return unsigned(std::count_if(m_paths.begin(), m_paths.end(), [](const std::string& p) { return !p.empty(); }));
}

// Gives the picture's area without its border. With pictures of 30x30 and 4 slots across, slot 5
// is column 1, row 1, so the area starts at 1 * 32 + 1 = 33 both ways. A slot out of range gives
// an empty rectangle.
Rect TexturePage::rectOf(int slot) const
{
    if (slot < 0 || size_t(slot) >= m_paths.size())
        return Rect();
    const unsigned col = unsigned(slot) % m_across, row = unsigned(slot) / m_across;
    return Rect(float(col * (m_wide + 2) + 1), float(row * (m_high + 2) + 1), float(m_wide), float(m_high));
}

// Allocates the page without pixels; each slot is filled by its own upload. m_texture is set only
// on success, so after a failure the next picture added tries again with its own format.
bool TexturePage::makeTexture(const Image& first)
{
    m_format = first.format();
    m_premultiplied = first.hasPremultipliedAlpha();
    const unsigned wide = m_across * (m_wide + 2), high = m_down * (m_high + 2);
    auto* texture = new Texture2D();
    texture->keepDataForReload(false);  // the pictures are read again from their files
    if (!texture->initWithData(nullptr, m_format, wide, high, Size(float(wide), float(high)), m_premultiplied)) {
        texture->release();
        return false;
    }
    m_texture = texture;
    return true;
}

int TexturePage::add(const Image& image, const std::string& path)
{
    // An empty path is refused because it would leave the slot marked as free.
    if (image.width() != m_wide || image.height() != m_high || image.data().empty() || path.empty())
        return -1;
    if (!m_texture) {
        if (!makeTexture(image))
            return -1;
    } else if (image.format() != m_format || image.hasPremultipliedAlpha() != m_premultiplied) {
        return -1;
    }
    const auto free = std::find_if(m_paths.begin(), m_paths.end(), [](const std::string& p) { return p.empty(); });
    if (free == m_paths.end())
        return -1;
    const int slot = int(free - m_paths.begin());
    // The path is stored only after the upload has succeeded, so a failed one leaves the slot
    // free.
    if (!upload(slot, image))
        return -1;
    *free = path;
    return slot;
}

void TexturePage::remove(int slot)
{
    // Only the mark is cleared: the old texels stay until another picture takes the slot, and the
    // page keeps its texture and format even when empty.
    if (slot >= 0 && size_t(slot) < m_paths.size())
        m_paths[size_t(slot)].clear();
}

bool TexturePage::upload(int slot, const Image& image)
{
    const size_t bpp = bitsPerPixel(m_format) / 8;
    const size_t rowIn = size_t(m_wide) * bpp, rowOut = size_t(m_wide + 2) * bpp;
    // The copying below reads m_high full rows, so a shorter buffer is refused.
    if (bpp == 0 || image.data().size() < rowIn * m_high)
        return false;
    m_scratch.resize(rowOut * (m_high + 2));
    const uint8_t* src = image.data().data();
    for (unsigned r = 0; r < m_high + 2; ++r) {
        // Rows -1 and h repeat the picture's first and last rows; each row's
        // first and last texels repeat likewise.
        const unsigned from = std::min(r > 0 ? r - 1 : 0u, m_high - 1);
        const uint8_t* in = src + size_t(from) * rowIn;
        uint8_t* out = m_scratch.data() + size_t(r) * rowOut;
        std::memcpy(out, in, bpp);
        std::memcpy(out + bpp, in, rowIn);
        std::memcpy(out + bpp + rowIn, in + rowIn - bpp, bpp);
    }
    // rectOf points inside the border, so one is taken off each way to start at the border's
    // corner.
    const Rect at = rectOf(slot);
    return m_texture->updateRegion(m_scratch.data(), unsigned(at.origin.x) - 1, unsigned(at.origin.y) - 1, m_wide + 2,
                                   m_high + 2);
}

bool TexturePage::reload()
{
    if (!m_texture)
        return true;
    // TextureCache::reloadAllTextures may have re-made the page's texture already, but empty, as
    // no pixels are kept. The slots are therefore refilled below even when the name is current.
    if (!m_texture->getName() || !m_texture->isCurrentGeneration()) {
        m_texture->forgetGLName();
        if (!m_texture->reloadFromKeptData())
            return false;
    }
    bool ok = true;
    for (size_t slot = 0; slot < m_paths.size(); ++slot) {
        if (m_paths[slot].empty())
            continue;
        std::vector<char> bytes;
        Image image;
        // The file is checked again because it may now decode to another size or format than the
        // slot holds. On failure the slot keeps its path, so a later reload tries it again.
        if (!FileUtils::getInstance()->getFileData(m_paths[slot], bytes) ||
            !image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), m_paths[slot]) ||
            image.width() != m_wide || image.height() != m_high || image.format() != m_format ||
            !upload(int(slot), image)) {
            renderLog("texture page: cannot reload %s", m_paths[slot].c_str());
            ok = false;
        }
    }
    return ok;
}

bool TexturePage::reloadAll()
{
    bool ok = true;
    // The call stands before && so that one failing page does not stop the others.
    for (TexturePage* page : livePages())
        ok = page->reload() && ok;
    return ok;
}

}  // namespace eng
