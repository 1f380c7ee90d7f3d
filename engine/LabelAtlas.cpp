/*
 * Packs label pictures into shared texture pages and paints them in batches. reserve finds columns
 * on a shelf of a page, paint only queues a job with its strokes, and paintPending later draws the
 * queue into the pages' framebuffers. A room is known as painted by comparing its job number with
 * the last one painted. When a page turns out stale, all pages and queued work go and the epoch
 * rises, which voids the rooms handed out before.
 */
#include "engine/LabelAtlas.h"

#include "engine/GLProgram.h"
#include "engine/GLRenderer.h"
#include "engine/GLStateCache.h"
#include "engine/Matrix.h"
#include "engine/RenderLog.h"
#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <vector>

namespace eng::labelatlas {

namespace {

// Rooms go on shelves: rows of one height, filled from the left, with the spans given
// back kept (merged with their neighbours) for rooms of about that height.
constexpr unsigned kShelfStep = 8;

// A run of free columns, from x up to but not including x + width.
struct Span {
    unsigned x = 0, width = 0;
};

// Shelves are stacked upwards from row 0 and are not removed singly, so y identifies a shelf
// within its page.
struct Shelf {
    unsigned y = 0, height = 0;
    std::vector<Span> free;  // by x, none touching another
};

// Holds one reference to the texture and owns the framebuffer; dropStalePages lets go of both.
struct Page {
    Texture2D* texture = nullptr;
    GLuint fbo = 0;
    unsigned generation = 0;  // the context generation of fbo
    std::vector<Shelf> shelves;
    unsigned top = 0;  // rows taken by shelves
    size_t rooms = 0;
};

// One painting asked for. Ids rise with each call of paint, starting at 1, so 0 means none was
// asked for.
struct Job {
    uint64_t id = 0;
    int page = -1;
    unsigned x = 0, y = 0, w = 0, h = 0;  // the bordered room, cleared first
    bool dropped = false;
};

struct Stroke {
    // An index rather than a pointer, as the jobs vector may reallocate while it grows.
    size_t job;  // index in jobs
    GLuint texture;
    Quad quad;
};

struct Atlas {
    std::vector<Page> pages;
    // Rooms carry the epoch they were reserved in; a different value here means their page is
    // gone.
    unsigned epoch = 1;
    uint64_t nextJob = 1;
    // Jobs up to and including this id are settled, so one number answers for all the rooms.
    uint64_t paintedUpTo = 0;
    std::vector<Job> jobs;
    std::vector<Stroke> strokes;
    std::vector<Quad> scratch;
    unsigned long long passes = 0;
};

Atlas& atlas()
{
    static Atlas a;
    return a;
}

bool live(const Page& p)
{
    return p.texture && p.texture->getName() && p.texture->isCurrentGeneration() &&
           p.generation == glstate::contextGeneration();
}

// Pages of a context gone are let go with their rooms, and with what waited to be painted.
void dropStalePages(Atlas& a)
{
    // True for an empty list too, so the epoch does not rise when there are no pages.
    if (std::all_of(a.pages.begin(), a.pages.end(), live))
        return;
    for (Page& p : a.pages) {
        // A framebuffer name from an earlier context is not deleted, since the same number may
        // name another object in the current one.
        if (p.fbo && p.generation == glstate::contextGeneration())
            glDeleteFramebuffers(1, &p.fbo);
        if (p.texture)
            p.texture->release();
    }
    a.pages.clear();
    a.jobs.clear();
    a.strokes.clear();
    ++a.epoch;
}

// Fills in the page only on success; on failure the texture and framebuffer are released and the
// page stays untouched.
bool makePage(Page& page)
{
    auto* texture = new Texture2D();
    texture->keepDataForReload(false);
    if (!texture->initWithData(nullptr, PixelFormat::RGBA8888, kPageWide, kPageHigh,
                               Size(float(kPageWide), float(kPageHigh)), true)) {
        texture->release();
        return false;
    }
    flushQueuedQuads();  // the target changes
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // glClear obeys the scissor test, which would leave part of the new page uncleared.
        const bool scissor = isScissorTestEnabled();
        disableScissorTest();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor)
            enableScissorTest();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    if (!complete) {
        renderLog("label atlas: framebuffer of a page incomplete");
        glDeleteFramebuffers(1, &fbo);
        texture->release();
        return false;
    }
    page.texture = texture;
    page.fbo = fbo;
    page.generation = glstate::contextGeneration();
    return true;
}

// A span of `wide` columns on a shelf of the page `high` rows or a little more.
bool roomOn(Page& page, unsigned wide, unsigned high, unsigned& x, unsigned& y)
{
    Shelf* best = nullptr;
    size_t bestSpan = 0;
    for (Shelf& shelf : page.shelves) {
        // Bounds the rows wasted: a room 20 high accepts shelves of 20 to 20 + 10 + 8 = 38 rows,
        // so 24 or 32 but not 40.
        if (shelf.height < high || shelf.height > high + high / 2 + kShelfStep)
            continue;
        // The lowest fitting shelf wins, and the first made among equals.
        if (best && shelf.height >= best->height)
            continue;
        for (size_t i = 0; i < shelf.free.size(); ++i) {
            if (shelf.free[i].width >= wide) {
                best = &shelf;
                bestSpan = i;
                break;
            }
        }
    }
    if (!best) {
        // Rounded up to a multiple of 8 so that rooms of similar height can share the shelf: 20
        // becomes 27 / 8 * 8 = 24.
        const unsigned height = (high + kShelfStep - 1) / kShelfStep * kShelfStep;
        if (page.top + height > kPageHigh)
            return false;
        page.shelves.push_back({page.top, height, {{0, kPageWide}}});
        page.top += height;
        best = &page.shelves.back();
        bestSpan = 0;
    }
    Span& span = best->free[bestSpan];
    x = span.x;
    y = best->y;
    // The room takes the left end of the span, so the spans stay sorted by x.
    span.x += wide;
    span.width -= wide;
    if (span.width == 0)
        best->free.erase(best->free.begin() + long(bestSpan));
    ++page.rooms;
    return true;
}

// Undoes roomOn and takes the same bordered position and width that it worked with.
void giveBack(Page& page, unsigned x, unsigned y, unsigned wide)
{
    for (Shelf& shelf : page.shelves) {
        if (shelf.y != y)
            continue;
        auto at = std::lower_bound(shelf.free.begin(), shelf.free.end(), x,
                                   [](const Span& s, unsigned value) { return s.x < value; });
        at = shelf.free.insert(at, {x, wide});
        // Merges with the right neighbour, then the left, so that wide rooms fit again. With {0,
        // 10} and {30, 20} free, returning {10, 20} gives {10, 40} and then {0, 50}.
        if (at + 1 != shelf.free.end() && at->x + at->width == (at + 1)->x) {
            at->width += (at + 1)->width;
            shelf.free.erase(at + 1);
        }
        if (at != shelf.free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
            (at - 1)->width += at->width;
            shelf.free.erase(at);
        }
        break;
    }
    --page.rooms;
}

void dropJob(Atlas& a, uint64_t id)
{
    if (id <= a.paintedUpTo)
        return;
    for (Job& job : a.jobs)
        if (job.id == id)
            job.dropped = true;
}

Quad plainQuad(float x0, float y0, float x1, float y1)
{
    const Vertex tl{x0, y1, 0, 0, 0, 0, 0, 0, 0}, bl{x0, y0, 0, 0, 0, 0, 0, 0, 0};
    const Vertex tr{x1, y1, 0, 0, 0, 0, 0, 0, 0}, br{x1, y0, 0, 0, 0, 0, 0, 0, 0};
    return {tl, bl, tr, br};
}

}  // namespace

Room reserve(unsigned w, unsigned h)
{
    Room room;
    if (w == 0 || h == 0 || w > kMaxWide || h > kMaxHigh)
        return room;
    Atlas& a = atlas();
    dropStalePages(a);
    // One border texel on each side: a picture of 100 x 18 takes 102 x 20, and the room's own x
    // and y lie one texel inside.
    const unsigned wide = w + 2, high = h + 2;
    unsigned x = 0, y = 0;
    size_t page = 0;
    for (; page < a.pages.size(); ++page)
        if (roomOn(a.pages[page], wide, high, x, y))
            break;
    if (page == a.pages.size()) {
        // Checked only after every existing page was tried; the caller gets a room that is not
        // held.
        if (a.pages.size() >= kMaxPages)
            return room;
        Page fresh;
        if (!makePage(fresh))
            return room;
        a.pages.push_back(std::move(fresh));
        if (!roomOn(a.pages.back(), wide, high, x, y))
            return room;
    }
    room.page = int(page);
    room.x = x + 1;
    room.y = y + 1;
    room.w = w;
    room.h = h;
    room.epoch = a.epoch;
    return room;
}

void release(Room& room)
{
    Atlas& a = atlas();
    if (room.held() && room.epoch == a.epoch && size_t(room.page) < a.pages.size()) {
        // The waiting job has to be dropped before the space is reused, or it would paint over the
        // next holder's picture.
        dropJob(a, room.job);
        giveBack(a.pages[size_t(room.page)], room.x - 1, room.y - 1, room.w + 2);
    }
    room = Room{};
}

void paint(Room& room, const Quad* quads, const GLuint* textures, size_t count)
{
    Atlas& a = atlas();
    if (!room.held() || room.epoch != a.epoch)
        return;
    dropJob(a, room.job);
    // The new id is above paintedUpTo, so painted() is false for this room until the next pass.
    room.job = a.nextJob++;
    a.jobs.push_back({room.job, room.page, room.x - 1, room.y - 1, room.w + 2, room.h + 2, false});
    // The quads are copied, but of the textures only the names are kept, so they must still exist
    // when paintPending runs.
    for (size_t i = 0; i < count; ++i)
        a.strokes.push_back({a.jobs.size() - 1, textures[i], quads[i]});
}

bool painted(const Room& room)
{
    const Atlas& a = atlas();
    // Job 0 needs its own test, as it would pass the comparison with paintedUpTo.
    return room.held() && room.epoch == a.epoch && size_t(room.page) < a.pages.size() && room.job != 0 &&
           room.job <= a.paintedUpTo && live(a.pages[size_t(room.page)]);
}

Texture2D* pageTexture(const Room& room)
{
    const Atlas& a = atlas();
    // The index alone is not enough: after stale pages were dropped, a new page can take the same
    // number.
    if (!room.held() || room.epoch != a.epoch || size_t(room.page) >= a.pages.size())
        return nullptr;
    return a.pages[size_t(room.page)].texture;
}

void paintPending()
{
    Atlas& a = atlas();
    dropStalePages(a);
    if (a.jobs.empty())
        return;
    GLProgram* program = ShaderCache::instance().textureColorProgram();
    // The queue is kept, so the jobs wait for a pass in which the program is ready.
    if (!program || !program->valid())
        return;
    flushQueuedQuads();  // the target changes
    // The framebuffer, viewport and scissor state are put back at the end, so drawing after the
    // pass goes where it did before.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool scissor = isScissorTestEnabled();
    disableScissorTest();
    const Mat4 mvp = Mat4::orthographic(0, float(kPageWide), 0, float(kPageHigh), -1024, 1024);
    // By page, then by texture, each in the order asked.
    std::stable_sort(a.strokes.begin(), a.strokes.end(), [&a](const Stroke& l, const Stroke& r) {
        // Only the strokes are reordered; the jobs keep their places, so the indices stay right.
        const int lp = a.jobs[l.job].page, rp = a.jobs[r.job].page;
        return lp != rp ? lp < rp : l.texture < r.texture;
    });
    for (size_t p = 0; p < a.pages.size(); ++p) {
        GLuint anyTexture = 0;
        a.scratch.clear();
        for (const Job& job : a.jobs) {
            if (job.dropped || job.page != int(p))
                continue;
            // Covers the bordered room, so the border becomes transparent again as well.
            a.scratch.push_back(plainQuad(float(job.x), float(job.y), float(job.x + job.w), float(job.y + job.h)));
        }
        for (const Stroke& s : a.strokes)
            if (!a.jobs[s.job].dropped && a.jobs[s.job].page == int(p))
                anyTexture = s.texture;
        if (a.scratch.empty() || !anyTexture)
            continue;
        glBindFramebuffer(GL_FRAMEBUFFER, a.pages[p].fbo);
        glViewport(0, 0, GLsizei(kPageWide), GLsizei(kPageHigh));
        // Cleared with quads of no colour written over what the room held.
        drawQuads(program, mvp, anyTexture, GL_ONE, GL_ZERO, a.scratch.data(), a.scratch.size());
        // Walks runs of equal page and texture, one draw call each. Strokes with (page, texture)
        // of (0, 5), (0, 5), (0, 9), (1, 5) make three runs: two drawn for page 0 and one for page
        // 1.
        for (size_t i = 0; i < a.strokes.size();) {
            const Stroke& first = a.strokes[i];
            a.scratch.clear();
            size_t j = i;
            for (; j < a.strokes.size() && a.strokes[j].texture == first.texture &&
                   a.jobs[a.strokes[j].job].page == a.jobs[first.job].page;
                 ++j)
                if (!a.jobs[a.strokes[j].job].dropped)
                    a.scratch.push_back(a.strokes[j].quad);
            if (a.jobs[first.job].page == int(p) && !a.scratch.empty())
                drawQuads(program, mvp, first.texture, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, a.scratch.data(),
                          a.scratch.size());
            i = j;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor)
        enableScissorTest();
    // Dropped jobs are covered too: after ids 1 to 3 nextJob is 4 and this becomes 3.
    a.paintedUpTo = a.nextJob - 1;
    a.jobs.clear();
    a.strokes.clear();
    ++a.passes;
}

unsigned pageCount() { return unsigned(atlas().pages.size()); }

unsigned long long paintPasses() { return atlas().passes; }

size_t roomsHeld()
{
    size_t n = 0;
    for (const Page& p : atlas().pages)
        n += p.rooms;
    return n;
}

}  // namespace eng::labelatlas
