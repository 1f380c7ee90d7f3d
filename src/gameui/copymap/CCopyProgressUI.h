// The dungeon progress panel "CopyMapActive.ui": a bar that follows the
// server's progress reports and the marker of the extra (active) entries.
#pragma once

#include "UI/UIHandle.h"

class UI;

class CCopyProgressUI {
public:
    // The one panel, built whenever it is not built.
    static CCopyProgressUI* instance();
    virtual ~CCopyProgressUI() = default;

    void init();
    void unInit();
    // With true: the progress back to 1, then shown.
    void Show(bool show);
    bool isShown() const;
    void ShowActive(bool show);
    // p is the fraction done: the bar keeps 1 - p of its width.
    void updateProgress(float p);
    UI* getWindow() const { return m_window; }
    UI* getActiveMarker() const { return m_active; }

private:
    bool m_built = false;
    UIHandle m_window = nullptr;  // kept by the UI manager
    UI* m_active = nullptr;
};
