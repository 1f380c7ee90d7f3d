// A thin bar beside a vertical list whose thumb shows how far the list is
// scrolled: the list's drag callback hands it the list's offset. A bar of
// type 0 stays as it was made.
#pragma once

#include "UI/UI.h"

class UIScrollBar : public UI {
public:
    enum ScrollBar_Type {
        ScrollBar_Static = 0,
        ScrollBar_Vertical = 1,
    };
    // Scroll bars made so far; they are named "UIScrollBar_<n>".
    static int ms_nNameID;

    // Null without an all-area size, without a bar image, or when a size to
    // take from an image ("ui/<name>") has no atlas region. The view size
    // comes from the back image when not given, the bar size from the bar image.
    static UIScrollBar* creat(ScrollBar_Type type, const eng::Size* allArea, const eng::Size* barSize,
                              const eng::Size* viewSize, const char* barImage, const char* backImage, int value);
    void onCreate(ScrollBar_Type type, const eng::Size* allArea, const eng::Size* barSize, const eng::Size* viewSize,
                  const char* barImage, const char* backImage, int value);
    // Places the thumb for a list offset p in [0, all-area height] (type 1).
    void onScrollPos(float position);
    // The scroll range; the bar hides when all of it fits (type 1).
    void adjustAllArea(float height);

    ScrollBar_Type getBarType() const { return m_barType; }
    float getScrollPos() const { return m_scrollPos; }
    const eng::Size& getAllArea() const { return m_allArea; }
    UI* getBar() const { return m_pBar; }
    UI* getBack() const { return m_pBack; }

private:
    UIScrollBar() = default;
    // The thumb's y at the top of the track.
    float trackTop() const { return float(m_height) - m_barSize.height; }

    eng::Size m_allArea;
    eng::Size m_barSize;
    eng::Size m_viewSize;
    UI* m_pBar = nullptr;
    UI* m_pBack = nullptr;
    int m_value = 0;
    ScrollBar_Type m_barType = ScrollBar_Vertical;
    float m_scrollPos = 0.f;
};
