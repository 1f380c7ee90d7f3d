// The card-turning game's reward table ("cardplay"), used to draw the
// rewards on the cards.
#pragma once

#include <string>
#include <vector>

struct CPlayCard {
    int id = 0;
    int itemid = 0;
    int itemnum = 0;
    int weight = 0;
    int needbroadcast = 0;
};

class CPlayCardConfig {
public:
    static CPlayCardConfig* instance();
    CPlayCardConfig();
    ~CPlayCardConfig();
    CPlayCardConfig(const CPlayCardConfig&) = delete;
    CPlayCardConfig& operator=(const CPlayCardConfig&) = delete;

    // Loads table "cardplay" of the group of that name (the rows before go).
    void init(const std::string& group = "cardplay");
    const CPlayCard* getData(int id) const;
    int getMaxID() const { return m_nMaxID; }
    size_t size() const { return m_rows.size(); }

private:
    void clear();

    int m_nMaxID = 0;
    std::vector<CPlayCard*> m_rows;
};
