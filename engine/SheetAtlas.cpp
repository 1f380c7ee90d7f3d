#include "engine/SheetAtlas.h"

#include "engine/GL.h"
#include "engine/GLStateCache.h"
#include "engine/QuadBatch.h"
#include "engine/RenderLog.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng::sheetatlas {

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

// A sheet's bordered room in its page; kept when the sheet goes, for a sheet of its size.
struct Sheet {
    Texture2D* source = nullptr;  // while the room is used: held (added), or offered
    bool held = false;
    size_t page = 0;
    unsigned x = 0, y = 0, wide = 0, high = 0;  // the sheet's own texels, inside the border
};

struct Atlas {
    std::vector<Page> pages;
    std::vector<Sheet> sheets;  // number - 1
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

bool pageFits(const Page& p, const Texture2D* t)
{
    return p.texture && p.texture->isCurrentGeneration() && p.premultiplied == t->hasPremultipliedAlpha() &&
           p.antiAlias == t->isAntiAlias();
}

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

// Copies the sheet's texels and its border into the page, through a framebuffer of
// the sheet's texture.
bool copyIn(const Sheet& s, const Page& page)
{
    // Names of another context mean nothing in this one.
    if (!page.texture || !page.texture->getName() || !page.texture->isCurrentGeneration() || !s.source ||
        !s.source->getName() || !s.source->isCurrentGeneration())
        return false;
    flushQueuedQuads();  // the target changes
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.source->getName(), 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        glstate::bindTexture2D(page.texture->getName());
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
        ok = glGetError() == GL_NO_ERROR;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glDeleteFramebuffers(1, &fbo);
    return ok;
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

bool newPage(Atlas& a, const Texture2D* like)
{
    auto* texture = new Texture2D();
    texture->keepDataForReload(false);  // the sheets are copied in again
    if (!like->isAntiAlias())
        texture->setAliasTexParameters();
    if (!texture->initWithData(nullptr, PixelFormat::RGBA8888, kPageSide, kPageSide,
                               Size(float(kPageSide), float(kPageSide)), like->hasPremultipliedAlpha())) {
        texture->release();
        return false;
    }
    Page page;
    page.texture = texture;
    page.premultiplied = like->hasPremultipliedAlpha();
    page.antiAlias = like->isAntiAlias();
    a.pages.push_back(std::move(page));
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
            if (pageFits(a.pages[p], sheet) && roomOn(a.pages[p], w + 2, h + 2, s.x, s.y)) {
                s.page = p;
                placed = true;
            }
        }
        if (!placed) {
            if (!newPage(a, sheet) || !roomOn(a.pages.back(), w + 2, h + 2, s.x, s.y))
                return 0;
            s.page = a.pages.size() - 1;
        }
        ++s.x;
        ++s.y;
        a.sheets.push_back(s);
        number = a.sheets.size();
    }
    Sheet& s = a.sheets[number - 1];
    s.source = sheet;
    s.held = hold;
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
    return texture->atlasSheet() > 0 ? placeOf(texture->atlasSheet()) : Place{};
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
