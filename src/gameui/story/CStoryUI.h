// The story book ("PlotShow.ui"): the pages of the table "Story", read page
// by page up to the page the server says the player has reached.
#pragma once

#include <string>
#include <vector>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;
class UIText;

// One page of the book.
struct StoryData {
    std::string storyname;
    std::string article;
    std::string image;  // shown from "Origin/%s.png"
    int id = 0;
};

class CStoryUI {
public:
    static constexpr const char* kLayout = "PlotShow.ui";

    // The one CStoryUI; every call builds the window while it is not built.
    static CStoryUI* instance();

    virtual ~CStoryUI() = default;

    bool isInit() const { return m_bInit; }
    // Builds the window; the flag stays clear when the layout does not load.
    void init();
    // Forgets the window; the pages stay.
    void unInit();
    // Drops the pages: the next opening reads them again.
    void forgetPages();
    // Loads the pages and opens the book.
    void Open();
    void Close();
    // The pages once per process; the story request every time.
    void loadStoryData();
    // Shows the current page when it lies within the book and the reached page.
    void setShowPage();
    bool isShowNextPage() const { return m_curPage < m_firstPage; }
    int getCurPage() const { return m_curPage; }
    void setCurPage(int page) { m_curPage = page; }
    void setStoryFirstPage(int page) { m_firstPage = page; }
    int getStoryFirstPage() const { return m_firstPage; }
    const std::vector<StoryData>& getPages() const { return m_pages; }
    UI* getWindow() const { return m_window; }
    UIText* getArticle() const { return m_article; }

    static void OnBtnStoryClose(UI* ui, void* user);
    static void OnBtnStoryNext(UI* ui, void* user);
    static void OnBtnStoryFront(UI* ui, void* user);

private:
    CStoryUI() = default;
    friend class Singleton<CStoryUI>;

    bool m_bInit = false;
    UIHandle m_window = nullptr;
    UI* m_name = nullptr;
    UI* m_show = nullptr;
    UI* m_next = nullptr;
    UI* m_last = nullptr;
    UI* m_story = nullptr;
    UIText* m_article = nullptr;
    int m_firstPage = -1;
    int m_curPage = -1;
    std::vector<StoryData> m_pages;
    int m_loadCounter = 1;
};
