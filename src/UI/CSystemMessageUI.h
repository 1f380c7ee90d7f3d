// The scrolling system banner.
#pragma once

#include <string>

class CSystemMessageUI {
public:
    // The one CSystemMessageUI, created on first use and initialised then.
    static CSystemMessageUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the banner.
    void unInit();
    // Queues a text for the banner; an empty text is ignored.
    void addSysMsg(std::string);

private:
    bool m_bInit = false;
};
