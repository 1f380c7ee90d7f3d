// The hero's buff list.
#pragma once

class Charactor;

class BuffListUI {
public:
    // The one BuffListUI, created on first use and initialised then.
    static BuffListUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Shows the buff list of a character at (x, y); nothing for null.
    static void Open(Charactor* character, int x, int y);

    // Drops the list.
    void unInit();

    // The character whose buffs the window shows (null for none); only the pointer is kept.
    Charactor* getShowBuffCharactor() const { return m_showBuffCharactor; }
    void setShowBuffCharactor(Charactor* character) { m_showBuffCharactor = character; }

private:
    bool m_bInit = false;
    Charactor* m_showBuffCharactor = nullptr;
};
