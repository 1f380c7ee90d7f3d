// The bar of reminder icons.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The asker a trade-invitation icon (type 1) carries.
struct IconUserTrade {
    std::string name;
    long long playerId = 0;
};

class CIconRemindPage {
public:
    // The one CIconRemindPage, created on first use.
    static CIconRemindPage* instance();

    // Drops the icons.
    void unInit();
    // Adds the duel-invitation icon unless it is shown.
    void addQieCuo();

    // Adds an icon of that type on top; returns its id.
    int addIcon(int type, void* data);
    // Removes every icon of that type.
    void delIconbyType(int type);
    bool hasIconOfType(int type) const;

private:
    std::vector<std::pair<int, int>> m_icons;   // (id, type), bottom first
    int m_lastIconId = 0;
};
