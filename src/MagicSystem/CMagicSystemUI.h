// The artifact window.
#pragma once

class CMagicSystemUI {
public:
    // The one CMagicSystemUI, created on first use.
    static CMagicSystemUI* instance();

    // Drops the window.
    void unInit();
    // Refreshes the artifact base page.
    void playerVariant_Trump_Exp_MaxChanged();
    // Opens the artifact window on a page.
    void open(int page);
    // The hero's own progress of that card (from the last artifact detail), 0 without it.
    int getProgress(int cardId) const;
};
