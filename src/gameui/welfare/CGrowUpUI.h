// The grow-up goals window.
#pragma once

#include <vector>

namespace pk {
struct GrowUpWayData;
}

class CGrowUpUI {
public:
    // The one CGrowUpUI, created on first use and initialised then.
    static CGrowUpUI* instance();
    // Opens the window.
    void Open();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();

    void ReceivedStateData(std::vector<pk::GrowUpWayData>&);
    void ReceivedRewardData(int, int);

private:
    bool m_bInit = false;
};
