// The menu of the target's head.
#pragma once

class CTargetHeadMenu {
public:
    // The one CTargetHeadMenu, created on first use and initialised then.
    static CTargetHeadMenu* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the menu.
    void unInit();

private:
    bool m_bInit = false;
};
