/*
 * Turns regions and whole textures into quads for the UIBatchRenderer, setting the texture before
 * each quad. A region that holds a texture becomes one quad; otherwise its owner supplies the
 * pages and the region's source y picks among them. The nine-slice call builds a temporary region
 * per slice and sends it through the first DrawImage, so slices follow the same page rules.
 */
#include "BaseModule/ImageCenter/DrawImage.h"

#include <cstdint>

#include "BaseModule/ImageCenter/ImageResource.h"
#include "UI/UI.h"
#include "UI/UIBatchRenderer.h"
#include "common/util/IntRange.h"
#include "engine/Texture2D.h"

void DrawImage(const RenderBatchData* batch, int x, int y, int w, int h, const eng::Color4B& color)
{
    if (!batch || batch->name == "null")
        return;
    UIBatchRenderer* renderer = UIBatchRenderer::instance();
    // This branch stretches the region over the full rectangle; trim offsets and untrimmed sizes
    // only matter for paged atlases below.
    if (batch->texture) {
        const eng::Size& size = batch->texture->getContentSize();
        renderer->setTexture(batch->texture);
        renderer->drawImage(batch->sourceX, batch->sourceY, batch->width, batch->height, int(size.width),
                            int(size.height), x, y, w, h, color);
        return;
    }
    const ImageResource* owner = batch->owner;
    if (!owner)
        return;
    const int square = owner->GetSquareSize();
    const auto& pages = owner->GetTextureContainer();
    // The page arithmetic needs a positive divisor and a source y of 0 or more, or the page index
    // and remainder would be meaningless.
    if (square <= 0 || batch->sourceY < 0)
        return;
    const int page = batch->sourceY / square;
    const int yIn = batch->sourceY % square;
    const int bottom = yIn + batch->height;
    // In 64 bits: the caller's rectangle may come from a layout file.
    const int dx = clampToInt(int64_t(x) + batch->trimOffsetX);
    // Trim margins keep their texel size and the picture takes all the stretch. With untrimmed
    // height 100, height 60, trim offset 10, y 0 and h 200, the bottom margin is 100 - 60 - 10 =
    // 30, so dy is 30 and dh is 160; the top lands at 190, 10 below the frame's top.
    const int dy = clampToInt(int64_t(y) + batch->untrimmedHeight - batch->height - batch->trimOffsetY);
    const int dw = clampToInt(int64_t(w) - batch->untrimmedWidth + batch->width);
    const int dh = clampToInt(int64_t(h) - batch->untrimmedHeight + batch->height);
    if (size_t(page) >= pages.size())
        return;
    eng::Texture2D* upper = pages[size_t(page)];
    if (bottom <= square) {
        renderer->setTexture(upper);
        renderer->drawImage(batch->sourceX, yIn, batch->width, batch->height, square, int(upper->getPixelsHigh()), dx,
                            dy, dw, dh, color);
        return;
    }
    // Rows that spill onto the next page. With square 1024, yIn 1000 and height 100, over is 76:
    // the upper page gives 24 rows, drawn 76 above dy, and the next page gives its first 76 rows,
    // drawn at dy.
    const int over = bottom - square;
    renderer->setTexture(upper);
    renderer->drawImage(batch->sourceX, yIn, batch->width, square - yIn, square, square, dx,
                        clampToInt(int64_t(dy) + over), dw, clampToInt(int64_t(dh) - over), color);
    if (size_t(page) + 1 >= pages.size())
        return;
    eng::Texture2D* lower = pages[size_t(page) + 1];
    renderer->setTexture(lower);
    renderer->drawImage(batch->sourceX, 0, batch->width, over, square, int(lower->getPixelsHigh()), dx, dy, dw, over,
                        color);
}

void DrawImage(eng::Texture2D* texture, int x, int y, int w, int h, const eng::Color4B& color)
{
    if (!texture)
        return;
    const eng::Size& size = texture->getContentSize();
    UIBatchRenderer* renderer = UIBatchRenderer::instance();
    renderer->setTexture(texture);
    // The content size is the source and the pixel size the sheet it is measured against, so
    // padding beyond the content is not drawn.
    renderer->drawImage(0, 0, int(size.width), int(size.height), int(texture->getPixelsWide()),
                        int(texture->getPixelsHigh()), x, y, w, h, color);
}

void DrawImage9(const RenderBatchData* batch, int x, int y, int w, int h, const eng::Color4B& color,
                const eng::Rect& inner)
{
    if (!batch)
        return;
    const float bw = batch->width, bh = batch->height;
    const float ix = inner.origin.x, iy = inner.origin.y, iw = inner.size.width, ih = inner.size.height;
    // Right and bottom margins left over by the inner rectangle. A 30 by 30 region with inner (10,
    // 10, 10, 10) has margins of 10 on each side; drawn at 100 by 50, its centre becomes 80 by 30.
    const float R = bw - ix - iw;
    const float B = bh - iy - ih;
    const float fx = float(x), fy = float(y), fw = float(w), fh = float(h);

    struct Slice {
        float sl, st, sr, sb;  // source left, top, right, bottom inside the region
        float dl, db, dr, dt;  // destination left, bottom, right, top
    };
    // Rows run from the top of the picture to the bottom. Source y grows downward and destination
    // y upward, so the first row ends at fy + fh and the last starts at fy.
    const Slice slices[9] = {
        {0, 0, ix, iy, fx, fy + fh - iy, fx + ix, fy + fh},
        {ix, 0, ix + iw, iy, fx + ix, fy + fh - iy, fx + fw - R, fy + fh},
        {ix + iw, 0, bw, iy, fx + fw - R, fy + fh - iy, fx + fw, fy + fh},
        {0, iy, ix, iy + ih, fx, fy + B, fx + ix, fy + fh - iy},
        {ix, iy, ix + iw, iy + ih, fx + ix, fy + B, fx + fw - R, fy + fh - iy},
        {ix + iw, iy, bw, iy + ih, fx + fw - R, fy + B, fx + fw, fy + fh - iy},
        {0, iy + ih, ix, bh, fx, fy, fx + ix, fy + B},
        {ix, iy + ih, ix + iw, bh, fx + ix, fy, fx + fw - R, fy + B},
        {ix + iw, iy + ih, bw, bh, fx + fw - R, fy, fx + fw, fy + B},
    };
    RenderBatchData part = batch->unnamedCopy();  // one more reference on the texture while it draws
    for (const Slice& s : slices) {
        const int sw = UIFloatToInt(s.sr - s.sl), sh = UIFloatToInt(s.sb - s.st);
        const int dw = UIFloatToInt(s.dr - s.dl), dh = UIFloatToInt(s.dt - s.db);
        // A target narrower than both margins gives a negative middle: width 15 with margins of 10
        // makes it -5, and it is skipped. The upper limit protects the int16 fields filled below.
        if (sw <= 0 || sh <= 0 || sw > INT16_MAX || sh > INT16_MAX || dw <= 0 || dh <= 0)
            continue;
        part.sourceX = int16_t(UIFloatToInt(batch->sourceX + s.sl));
        part.sourceY = int16_t(UIFloatToInt(batch->sourceY + s.st));
        part.width = int16_t(sw);
        part.height = int16_t(sh);
        // With equal trimmed and untrimmed sizes the paged branch leaves dw and dh as given.
        part.untrimmedWidth = part.width;
        part.untrimmedHeight = part.height;
        DrawImage(&part, UIFloatToInt(s.dl), UIFloatToInt(s.db), dw, dh, color);
    }
}
