// The dungeon grade screen "InstanceEnd.ui": the server's grade of a
// finished dungeon (C, B, A or S, each with a plus form) shrinking into
// place, the kills, time, finish rate, experience and money, a leave
// countdown and a button that leaves the dungeon at once.
#pragma once

#include "UI/UIHandle.h"

class UI;

namespace pk {
struct GS2U_CopyMapSAData;
}

class CCopyMapSAUI {
public:
    // The one screen, built whenever it is not built.
    static CCopyMapSAUI* instance();
    virtual ~CCopyMapSAUI() = default;

    void init();
    // Marks it not built: the next instance() builds it again.
    void unInit();
    void Open();
    void Close();
    void onCopyMapSAData(const pk::GS2U_CopyMapSAData& data);
    bool isBuilt() const { return m_built; }
    UI* getWindow() const { return m_window; }
    // The grade pictures: C, C+, B, B+, A, A+, S, S+.
    UI* getRankPicture(int index) const { return index >= 0 && index < 8 ? m_ranks[index] : nullptr; }

    static void onCopyMapSALeaveMap(UI*, void*);
    static void onCopyMapSACloseBtn(UI*, void*);
    static bool ScoreUpdateFunc(UI* picture, float dt);
    static bool LeaveCopyMapUpdateFunc(UI* label, float dt);
    // The leave countdown's seconds left.
    static float leaveCountdown();

private:
    bool m_built = false;
    UIHandle m_window = nullptr;
    UI* m_ranks[8] = {};
};
