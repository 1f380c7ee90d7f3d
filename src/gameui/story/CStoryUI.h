// The story-book window.
#pragma once

class CStoryUI {
public:
    // The one CStoryUI, created on first use and initialised then.
    static CStoryUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();
    // Shows the current page and enables the page buttons.
    void setShowPage();
    // The book's first page.
    void setStoryFirstPage(int);
    // The book's current page.
    void setCurPage(int);

private:
    bool m_bInit = false;
};
