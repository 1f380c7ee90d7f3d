// The buff list popup: every visible buff of one character in two rows of
// twelve (row 1 buff type 0, row 2 type 1), with the name of the touched one.
#pragma once

#include "UI/UIHandle.h"

class Charactor;
class UI;

class BuffListUI {
public:
    static constexpr int kPerRow = 12;

    // The one BuffListUI; builds its window on every call while it is not.
    static BuffListUI* instance();

    bool isInit() const { return m_bInit; }
    void init();
    // Forgets the window (it goes with the world) and the character.
    void unInit();

    // Shows the buff list of a character at (x, y); nothing for null.
    static void Open(Charactor* character, int x, int y);
    void Close();
    // The per-frame refresh; closes the popup when its character is gone.
    void update(float dt);
    // Shows the name of the buff in grid `index` (0-11 row 1, 12-23 row 2).
    void onSelectBuff(int index);

    // The character whose buffs the window shows (null for none); only the pointer is kept.
    Charactor* getShowBuffCharactor() const { return m_showBuffCharactor; }
    void setShowBuffCharactor(Charactor* character) { m_showBuffCharactor = character; }

    UI* getWindow() const { return m_window; }
    UI* getGrid(int index) const;
    UI* getIcon(int index) const;
    UI* getInfo() const { return m_info; }
    UI* getLock() const { return m_lock; }

private:
    bool m_bInit = false;
    UIHandle m_window = nullptr;
    UI* m_grids[2][kPerRow] = {};
    UI* m_icons[2][kPerRow] = {};
    UI* m_lock = nullptr;
    UI* m_info = nullptr;
    Charactor* m_showBuffCharactor = nullptr;
};

void onBuffListUICloseBtnUP(UI* ui, void* data);
void onBuffListBuffIconUP(UI* ui, void* index);
bool onBuffListUIUpdate(UI* ui, float dt);
