#include "engine/SheetAtlas.h"

#include "engine/GL.h"
#include "engine/GLStateCache.h"
#include "engine/QuadBatch.h"
#include "engine/RenderLog.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace eng::sheetatlas {

unsigned g_layoutStamp = 0;

namespace {

// The page's skyline: spans of columns, left to right, each filled up to `y` rows. A
// sheet goes where its top stays lowest, so that sheets of many heights share a page.
struct Span {
    unsigned x = 0, width = 0, y = 0;
};

struct Page {
    Texture2D* texture = nullptr;
    bool premultiplied = false;
    bool antiAlias = true;
    std::vector<Span> skyline{{0, kPageSide, 0}};
};

// A sheet's bordered room in its page; kept when the sheet goes, for a sheet of its size
// (none left: wide and high 0).
struct Sheet {
    Texture2D* source = nullptr;  // while the room is used: held (added), or offered
    bool held = false;
    size_t page = 0;
    unsigned x = 0, y = 0, wide = 0, high = 0;  // the sheet's own texels, inside the border
    unsigned long lookedUp = 0;                 // the frame of an offered sheet's last look-up
};

struct Atlas {
    std::vector<Page> pages;
    std::vector<Sheet> sheets;  // number - 1
    unsigned long frame = 0;
    // Textures of pages grown in this frame: quads queued before the growth draw from them.
    std::vector<Texture2D*> retired;
    // Kinds of page (premultiplied, anti-aliased) where an offered sheet found no room on the first page.
    std::vector<std::pair<bool, bool>> crowded;
};

Atlas& atlas()
{
    static Atlas a;
    return a;
}

bool fitsAPage(const Texture2D* t)
{
    return t->getPixelFormat() == PixelFormat::RGBA8888 && t->getPixelsWide() > 0 && t->getPixelsHigh() > 0 &&
           t->getPixelsWide() <= kMaxSide && t->getPixelsHigh() <= kMaxSide;
}

bool takesPart(const Texture2D* t) { return t && t->getName() && t->isCurrentGeneration() && fitsAPage(t); }

bool pageOfKind(const Page& p, std::pair<bool, bool> kind)
{
    return p.texture && p.texture->isCurrentGeneration() && p.premultiplied == kind.first && p.antiAlias == kind.second;
}

std::pair<bool, bool> kindOf(const Texture2D* t) { return {t->hasPremultipliedAlpha(), t->isAntiAlias()}; }

bool pageFits(const Page& p, const Texture2D* t) { return pageOfKind(p, kindOf(t)); }

// Pages of a context gone, with no sheet held, are let go (a new context that nobody
// re-made the textures for); their rooms with them.
void retireStalePages(Atlas& a)
{
    for (size_t p = 0; p < a.pages.size(); ++p) {
        Page& page = a.pages[p];
        if (!page.texture || page.texture->isCurrentGeneration())
            continue;
        bool held = false;
        for (const Sheet& s : a.sheets)
            held = held || (s.page == p && s.source);
        if (held)
            continue;
        page.texture->release();
        page = Page{};
        for (Sheet& s : a.sheets)
            if (s.page == p)
                s.wide = s.high = 0;
    }
}

// The rows a page's texture has for sheets whose rooms reach row `rows`: a power of two, so
// that a texture coordinate on the page addresses the same texel at every height.
unsigned pageRows(unsigned rows)
{
    unsigned high = kFirstPageRows;
    while (high < rows && high < kPageSide)
        high *= 2;
    return high;
}

// A page texture of `high` rows for sheets like `like`, or null when GL cannot make it.
Texture2D* pageTexture(unsigned high, bool premultiplied, bool antiAlias)
{
    auto* texture = new Texture2D();
    texture->keepDataForReload(false);  // the sheets are copied in again
    if (!antiAlias)
        texture->setAliasTexParameters();
    if (!texture->initWithData(nullptr, PixelFormat::RGBA8888, kPageSide, high, Size(float(kPageSide), float(high)),
                               premultiplied)) {
        texture->release();
        return nullptr;
    }
    return texture;
}

// Runs copies() (glCopyTexSubImage2D calls) from `from` into `to`, through a framebuffer of
// `from`; false when GL refuses any.
template <class Copies>
bool copyThrough(const Texture2D* from, const Texture2D* to, Copies copies)
{
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from->getName(), 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        glstate::bindTexture2D(to->getName());
        copies();
        ok = glGetError() == GL_NO_ERROR;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glDeleteFramebuffers(1, &fbo);
    return ok;
}

// Copies rows 0..high of `from` to the same texels of `to`.
bool copyRows(const Texture2D* from, const Texture2D* to, unsigned high)
{
    return copyThrough(
        from, to, [high] { glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, GLsizei(kPageSide), GLsizei(high)); });
}

// Makes the page's texture reach row `rows`: a texture of more rows takes the place of the
// one it has, with its texels. The old one stays until the next frame, so that places
// looked up before on it, and the quads queued from them, still draw what they did. False
// when GL cannot make or fill the new one (the page stays as it was).
bool growTo(Atlas& a, Page& page, unsigned rows)
{
    const unsigned high = page.texture->getPixelsHigh();
    if (rows <= high)
        return true;
    Texture2D* grown = pageTexture(pageRows(rows), page.premultiplied, page.antiAlias);
    if (!grown)
        return false;
    if (!copyRows(page.texture, grown, high)) {
        renderLog("sheet atlas: cannot grow a page to %u rows", grown->getPixelsHigh());
        grown->release();
        return false;
    }
    a.retired.push_back(page.texture);
    page.texture = grown;
    ++g_layoutStamp;
    return true;
}

// Copies the sheet's texels and its border into the page.
bool copyIn(const Sheet& s, const Page& page)
{
    // Names of another context mean nothing in this one.
    if (!page.texture || !page.texture->getName() || !page.texture->isCurrentGeneration() || !s.source ||
        !s.source->getName() || !s.source->isCurrentGeneration())
        return false;
    flushQueuedQuads();  // the target changes
    return copyThrough(s.source, page.texture, [&s] {
        const auto x = GLint(s.x), y = GLint(s.y), w = GLsizei(s.wide), h = GLsizei(s.high);
        auto copy = [](GLint toX, GLint toY, GLint fromX, GLint fromY, GLsizei cw, GLsizei ch) {
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, toX, toY, fromX, fromY, cw, ch);
        };
        copy(x, y, 0, 0, w, h);
        copy(x - 1, y, 0, 0, 1, h);
        copy(x + w, y, w - 1, 0, 1, h);
        copy(x, y - 1, 0, 0, w, 1);
        copy(x, y + h, 0, h - 1, w, 1);
        copy(x - 1, y - 1, 0, 0, 1, 1);
        copy(x + w, y - 1, w - 1, 0, 1, 1);
        copy(x - 1, y + h, 0, h - 1, 1, 1);
        copy(x + w, y + h, w - 1, h - 1, 1, 1);
    });
}

// A room for a sheet of wide x high texels (border included) on the page, or false.
bool roomOn(Page& page, unsigned wide, unsigned high, unsigned& x, unsigned& y)
{
    std::vector<Span>& sky = page.skyline;
    size_t best = sky.size();
    unsigned bestTop = kPageSide + 1;
    for (size_t i = 0; i < sky.size() && sky[i].x + wide <= kPageSide; ++i) {
        // The sheet's bottom rests on the highest span under its columns.
        unsigned base = 0;
        for (size_t j = i; j < sky.size() && sky[j].x < sky[i].x + wide; ++j)
            base = std::max(base, sky[j].y);
        if (base + high <= kPageSide && base + high < bestTop) {
            best = i;
            bestTop = base + high;
        }
    }
    if (best == sky.size())
        return false;
    x = sky[best].x;
    y = bestTop - high;
    // The spans under the sheet give way to one at its top; a span it covers in part keeps the rest.
    const unsigned end = x + wide;
    size_t last = best;
    while (last < sky.size() && sky[last].x + sky[last].width <= end)
        ++last;
    if (last < sky.size() && sky[last].x < end) {
        sky[last].width -= end - sky[last].x;
        sky[last].x = end;
    }
    sky.erase(sky.begin() + std::ptrdiff_t(best), sky.begin() + std::ptrdiff_t(last));
    sky.insert(sky.begin() + std::ptrdiff_t(best), Span{x, wide, bestTop});
    return true;
}

// roomOn, with the page's texture grown to hold the room; false when either fails.
bool roomWithRows(Atlas& a, Page& page, unsigned wide, unsigned high, unsigned& x, unsigned& y)
{
    return roomOn(page, wide, high, x, y) && growTo(a, page, y + high);
}

// The first page that a sheet like `like` may go on, or the number of pages.
size_t firstPageOfKind(const Atlas& a, const Texture2D* like)
{
    size_t p = 0;
    while (p < a.pages.size() && !pageFits(a.pages[p], like))
        ++p;
    return p;
}

// Makes a page for sheets like `like`, of texture rows enough for `rows`, in the place of one
// let go where there is one; its index, or the number of pages when GL cannot make it.
size_t newPage(Atlas& a, const Texture2D* like, unsigned rows)
{
    Texture2D* texture = pageTexture(pageRows(rows), like->hasPremultipliedAlpha(), like->isAntiAlias());
    if (!texture)
        return a.pages.size();
    Page page;
    page.texture = texture;
    page.premultiplied = like->hasPremultipliedAlpha();
    page.antiAlias = like->isAntiAlias();
    size_t p = 0;
    while (p < a.pages.size() && a.pages[p].texture)
        ++p;
    if (p == a.pages.size())
        a.pages.emplace_back();
    a.pages[p] = std::move(page);
    return p;
}

// Packs the pages of one kind again (unless they hold a sheet added by number),
// with the offered sheets looked up in the last kIdleFrames frames, in the order of their
// numbers: those that came first keep their places as long as none before them left. The
// others leave, to be placed again at their next look-up; a page left empty is let go.
// False when no sheet was idle, so that the pages stay as they are for now.
bool pack(Atlas& a, std::pair<bool, bool> kind)
{
    std::vector<size_t> pages;
    for (size_t p = 0; p < a.pages.size(); ++p)
        if (pageOfKind(a.pages[p], kind))
            pages.push_back(p);
    if (pages.empty())
        return true;
    auto onPages = [&](const Sheet& s) { return std::find(pages.begin(), pages.end(), s.page) != pages.end(); };
    bool idle = false;
    for (const Sheet& s : a.sheets) {
        if (s.source && onPages(s) && s.held)
            return true;  // left as they are
        idle = idle || (s.source && onPages(s) && a.frame - s.lookedUp >= kIdleFrames);
    }
    if (!idle)
        return false;
    flushQueuedQuads();  // the pages' texels move
    for (size_t p : pages)
        a.pages[p].skyline = {Span{0, kPageSide, 0}};
    std::vector<bool> used(a.pages.size(), false);
    for (Sheet& s : a.sheets) {
        if (!onPages(s) || s.wide == 0)
            continue;
        if (!s.source || a.frame - s.lookedUp >= kIdleFrames) {
            if (s.source)
                s.source->setAtlasSheet(Texture2D::kOffered);
            s = Sheet{};
            continue;
        }
        bool placed = false;
        for (size_t i = 0; i < pages.size() && !placed; ++i) {
            if (roomWithRows(a, a.pages[pages[i]], s.wide + 2, s.high + 2, s.x, s.y)) {
                s.page = pages[i];
                placed = true;
            }
        }
        // Sheets that filled the pages once may not fit them in another order.
        if (!placed) {
            const size_t p = newPage(a, s.source, s.high + 2);
            placed = p < a.pages.size() && roomWithRows(a, a.pages[p], s.wide + 2, s.high + 2, s.x, s.y);
            if (placed) {
                s.page = p;
                pages.push_back(p);
                used.resize(a.pages.size(), false);
            }
        }
        ++s.x;
        ++s.y;
        if (!placed || !copyIn(s, a.pages[s.page])) {
            s.source->setAtlasSheet(Texture2D::kOffered);
            s = Sheet{};
            continue;
        }
        used[s.page] = true;
    }
    for (size_t p : pages) {
        if (!used[p]) {
            a.pages[p].texture->release();
            a.pages[p] = Page{};
        }
    }
    return true;
}

// Places the sheet and copies it in; its number, or 0.
int place(Texture2D* sheet, bool hold)
{
    Atlas& a = atlas();
    retireStalePages(a);
    const unsigned w = sheet->getPixelsWide(), h = sheet->getPixelsHigh();
    size_t number = 0;  // the sheet's index + 1
    // A room left by a sheet of the same size first.
    for (size_t i = 0; i < a.sheets.size() && number == 0; ++i) {
        const Sheet& s = a.sheets[i];
        if (!s.source && s.wide == w && s.high == h && pageFits(a.pages[s.page], sheet))
            number = i + 1;
    }
    if (number == 0) {
        Sheet s;
        s.wide = w;
        s.high = h;
        bool placed = false;
        for (size_t p = 0; p < a.pages.size() && !placed; ++p) {
            if (pageFits(a.pages[p], sheet) && roomWithRows(a, a.pages[p], w + 2, h + 2, s.x, s.y)) {
                s.page = p;
                placed = true;
            }
        }
        if (!placed) {
            const size_t p = newPage(a, sheet, h + 2);
            if (p == a.pages.size() || !roomWithRows(a, a.pages[p], w + 2, h + 2, s.x, s.y))
                return 0;
            s.page = p;
        }
        ++s.x;
        ++s.y;
        // The entry of a room gone, or a new one.
        for (size_t i = 0; i < a.sheets.size() && number == 0; ++i) {
            if (!a.sheets[i].source && a.sheets[i].wide == 0)
                number = i + 1;
        }
        if (number == 0) {
            a.sheets.emplace_back();
            number = a.sheets.size();
        }
        a.sheets[number - 1] = s;
    }
    Sheet& s = a.sheets[number - 1];
    s.source = sheet;
    s.held = hold;
    s.lookedUp = a.frame;
    if (!hold && s.page != firstPageOfKind(a, sheet) &&
        std::find(a.crowded.begin(), a.crowded.end(), kindOf(sheet)) == a.crowded.end())
        a.crowded.push_back(kindOf(sheet));
    if (!copyIn(s, a.pages[s.page])) {
        renderLog("sheet atlas: cannot copy a sheet of %ux%u", w, h);
        s.source = nullptr;
        return 0;
    }
    if (hold)
        sheet->retain();
    return int(number);
}

}  // namespace

int add(Texture2D* sheet) { return takesPart(sheet) ? place(sheet, true) : 0; }

void remove(int sheet)
{
    Atlas& a = atlas();
    if (sheet <= 0 || size_t(sheet) > a.sheets.size())
        return;
    Sheet& s = a.sheets[size_t(sheet) - 1];
    if (!s.source || !s.held)
        return;
    s.source->release();
    s.source = nullptr;
}

void offer(Texture2D* texture)
{
    if (texture && texture->atlasSheet() == Texture2D::kNotOffered)
        texture->setAtlasSheet(Texture2D::kOffered);
}

Place placeOf(Texture2D* texture)
{
    if (!texture)
        return {};
    if (texture->atlasSheet() == Texture2D::kOffered) {
        if (!fitsAPage(texture)) {
            texture->setAtlasSheet(Texture2D::kRefused);
            return {};
        }
        if (!texture->getName() || !texture->isCurrentGeneration())
            return {};  // tried again once it is made in this context
        const int number = place(texture, false);
        texture->setAtlasSheet(number > 0 ? number : Texture2D::kRefused);
    }
    const int number = texture->atlasSheet();
    if (number <= 0)
        return {};
    Atlas& a = atlas();
    if (size_t(number) <= a.sheets.size())
        a.sheets[size_t(number) - 1].lookedUp = a.frame;
    return placeOf(number);
}

void newFrame()
{
    Atlas& a = atlas();
    ++a.frame;
    for (Texture2D* texture : a.retired)
        texture->release();
    a.retired.clear();
    // A kind with no sheet idle yet is packed once one is.
    a.crowded.erase(std::remove_if(a.crowded.begin(), a.crowded.end(), [&](auto kind) { return pack(a, kind); }),
                    a.crowded.end());
}

void forget(Texture2D* texture)
{
    Atlas& a = atlas();
    const int number = texture ? texture->atlasSheet() : 0;
    if (number > 0 && size_t(number) <= a.sheets.size()) {
        Sheet& s = a.sheets[size_t(number) - 1];
        if (s.source == texture && !s.held)
            s.source = nullptr;
    }
    if (texture)
        texture->setAtlasSheet(Texture2D::kNotOffered);
}

float pageU(const Place& place, const Texture2D* sheet, float u)
{
    return (place.origin.x + u * float(sheet->getPixelsWide())) / float(place.texture->getPixelsWide());
}

float pageV(const Place& place, const Texture2D* sheet, float v)
{
    return (place.origin.y + v * float(sheet->getPixelsHigh())) / float(place.texture->getPixelsHigh());
}

Place placeOf(int sheet)
{
    const Atlas& a = atlas();
    if (sheet <= 0 || size_t(sheet) > a.sheets.size())
        return {};
    const Sheet& s = a.sheets[size_t(sheet) - 1];
    const Texture2D* page = a.pages[s.page].texture;
    if (!s.source || !page || !page->isCurrentGeneration())
        return {};  // drawn from the sheet's own texture
    return {a.pages[s.page].texture, Point(float(s.x), float(s.y))};
}

bool reloadAll()
{
    const Atlas& a = atlas();
    bool ok = true;
    for (const Sheet& s : a.sheets)
        if (s.source && a.pages[s.page].texture)
            ok = copyIn(s, a.pages[s.page]) && ok;
    return ok;
}

unsigned pageCount()
{
    unsigned n = 0;
    for (const Page& p : atlas().pages)
        n += p.texture ? 1 : 0;
    return n;
}

}  // namespace eng::sheetatlas
