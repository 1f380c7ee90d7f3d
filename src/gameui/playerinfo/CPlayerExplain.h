// The explanation panel of the information window ("PlayerInfoExplain.ui"): twelve
// paragraphs of the text table in a scrolling list.
#pragma once

#include "UI/UIHandle.h"

class UI;
class UIScrollView;

class CPlayerExplain {
public:
    virtual ~CPlayerExplain() = default;
    // The one CPlayerExplain, created on first use and initialised then.
    static CPlayerExplain* instance();

    bool isInit() const { return m_bInit; }
    void init();
    void unInit();

    // Opens a closed panel, closes an open one.
    void Open();
    void Close();
    UI* GetMainUI() const { return m_root; }
    // Set by Open() and cleared by Close() alone: a closing through the panel registry
    // leaves it set, so the button's next press closes.
    bool GetUiOpenState() const { return m_open; }
    void CreateUIText(int count);

private:
    bool m_bInit = false;
    UIHandle m_root = nullptr;
    UI* m_paragraphs[12] = {};
    UIScrollView* m_list = nullptr;
    bool m_open = false;
};
