// The fashion table.
#pragma once

#include <map>
#include <string>

struct FashionData {
    int id = 0;
    int mo_id = 0;  // the body variant the fashion shows
    int icon_id = 0;
    int equip_icon_id = 0;
    int sy = 0;
    std::string name;
    std::string desc;
};

class FashionCfg {
public:
    static FashionCfg* instance();
    // The row of that fashion, or null.
    const FashionData* getFashionData(int fashionId) const;
    void setFashionData(const FashionData& row) { m_rows[row.id] = row; }

private:
    std::map<int, FashionData> m_rows;
};
