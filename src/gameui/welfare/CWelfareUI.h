// The welfare centre ("Welfare.ui"): a tabbed window with the game notice
// and its platform links (page 0), the daily sign-in (page 2), the recharge
// gifts (page 3) and the per-recharge gifts (page 4). Each page is built on
// its first visit and kept.
#pragma once

#include "UI/UIHandle.h"

class UI;

class CWelfareUI {
public:
    static constexpr int kPages = 5;

    // The one centre; the first call builds the window.
    static CWelfareUI* instance();

    void init();
    // Forgets the window and its pages and tears the page providers down.
    void unInit();
    // Opens the centre on a page; an open centre keeps its page.
    void open(int page);
    void close();
    void setPage(int page);
    void updateTabStatus(int page);
    void initPage(int page);
    void refreshGameNotice();

    static void onClick(UI* ui, void* data);
    void onBtnCloseClick();
    void onBtnTabClick(int tag);

    UI* getWindow() const { return m_window; }
    UI* getPage(int page) const { return page >= 0 && page < kPages ? m_pages[page] : nullptr; }
    UI* getTab(int page) const { return page >= 0 && page < kPages ? m_tabs[page] : nullptr; }
    int currentPage() const { return m_curPage; }
    bool isOpen() const { return m_open; }

private:
    bool m_built = false;  // the first instance() ran unInit and init
    UIHandle m_window = nullptr;
    UI* m_pages[kPages] = {};
    UI* m_tabs[kPages] = {};
    int m_curPage = 0;
    bool m_open = false;
    int m_requestedPage = 0;
};

// The notice page's links.
void OnNoticeGoToCommunityBtnUP(UI* ui, void* data);
void onBtn_TesmaBBS_Click(UI* ui, void* data);
void onBtn_TesmaCenter_Click(UI* ui, void* data);
void onBtn_TesmaUserFeedBack_Click(UI* ui, void* data);
void onBtn_CustomerServiceCenter_Click(UI* ui, void* data);

extern "C" {
void InterfaceTesmaSDK_EnterPlatform(int what);
void InterfaceTesmaSDK_userFeedback();
}
