/*
 * Builds a bar element with an optional back picture and a thumb, and moves the thumb as a list
 * scrolls. creat settles the sizes, taking one that was not given from the atlas, and hands them
 * to onCreate, which makes the parts. After that adjustAllArea sets the scroll range and
 * onScrollPos turns a list offset into the thumb's height; both leave a bar alone that is not
 * vertical.
 */
#include "UI/UIScrollBar.h"

#include <algorithm>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UIData.h"

int UIScrollBar::ms_nNameID = 0;

namespace {

// The size of the atlas region "ui/<name>", or false.
bool regionSize(const char* name, eng::Size& size)
{
    if (!name || !*name)
        return false;
    const std::string path = std::string("ui/") + name;
    RenderBatchData* region = ImageCenter::instance().GetRenderBatch(path.c_str());
    if (!region)
        return false;
    size = eng::Size(float(region->width), float(region->height));
    return true;
}

// A picture part: a plain element of the record, placed at (x, y).
UI* makePart(UI* parent, const char* name, int width, int height, const char* image, float x, float y)
{
    UIData record;
    record.m_strName = name;
    record.m_type = UI_TYPE_NORMAL;
    record.m_align = 1;
    record.m_width = width;
    record.m_height = height;
    record.m_strImage = image ? image : "";
    UI* part = record.createUI();
    part->setPosition(x, y);
    parent->addChild(part);
    return part;
}

}  // namespace

UIScrollBar* UIScrollBar::creat(ScrollBar_Type type, const eng::Size* allArea, const eng::Size* barSize,
                                const eng::Size* viewSize, const char* barImage, const char* backImage, int value)
{
    if (!allArea)
        return nullptr;
    eng::Size view, bar;
    if (viewSize)
        view = *viewSize;
    else if (!regionSize(backImage, view))
        return nullptr;
    if (!barImage || !*barImage)
        return nullptr;
    if (barSize)
        bar = *barSize;
    else if (!regionSize(barImage, bar))
        return nullptr;
    auto* scrollBar = new UIScrollBar();
    scrollBar->autorelease();
    // Counted after the checks, so a refused call uses up no number.
    ++ms_nNameID;
    scrollBar->setName("UIScrollBar_" + std::to_string(ms_nNameID));
    scrollBar->onCreate(type, allArea, &bar, &view, barImage, backImage, value);
    return scrollBar;
}

void UIScrollBar::onCreate(ScrollBar_Type type, const eng::Size* allArea, const eng::Size* barSize,
                           const eng::Size* viewSize, const char* barImage, const char* backImage, int value)
{
    m_barType = type;
    m_value = value;
    m_allArea = allArea ? *allArea : eng::Size();
    m_barSize = barSize ? *barSize : eng::Size();
    m_viewSize = viewSize ? *viewSize : eng::Size();
    m_type = 8;
    m_width = UIFloatToInt(m_viewSize.width);
    m_height = UIFloatToInt(m_viewSize.height);
    setContentSize(eng::Size(float(m_width), float(m_height)));
    m_align = 0;
    m_radioGroup = 0;
    UI::init();
    if (backImage && *backImage)
        m_pBack = makePart(this, "back", m_width, m_height, backImage, 0.f, 0.f);
    // trackTop reads m_height and m_barSize, so both are set before the thumb is placed.
    m_pBar =
        makePart(this, "bar", UIFloatToInt(m_barSize.width), UIFloatToInt(m_barSize.height), barImage, 0.f, trackTop());
}

void UIScrollBar::onScrollPos(float position)
{
    if (m_barType != ScrollBar_Vertical || !m_pBar)
        return;
    m_scrollPos = position;
    const float track = trackTop();
    // The range maps onto the track upside down, with offset 0 at the top. With a view of 200, a
    // thumb of 40 and a range of 800 the track is 160, so offset 400 gives 160 - 400 * 0.2 = 80.
    // The clamp below holds the thumb in the track when the list is pulled past an end.
    float y = m_allArea.height > 0.f ? track - position * (track / m_allArea.height) : track;
    y = std::max(0.f, std::min(y, track));
    m_pBar->setPositionY(y);
}

void UIScrollBar::adjustAllArea(float height)
{
    if (m_barType != ScrollBar_Vertical)
        return;
    m_allArea.height = height;
    // A new range puts the thumb back at the top until the next onScrollPos.
    if (m_pBar)
        m_pBar->setPosition(0.f, trackTop());
    setVisible(!(m_viewSize.height >= height));
}
