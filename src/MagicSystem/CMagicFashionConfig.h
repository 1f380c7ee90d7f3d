// The artifact fashion table (group "fashion_god", table "fashion") with the
// artifact fashions the player has activated.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/util/Singleton.h"

struct SMagicFashion {
    int32_t id = 0;
    int32_t moId = 0;  // the follower's sprite in this fashion
    int32_t iconId = 0;
    int32_t defence = 0;  // column "sy"
    std::string show;     // picture "Origin/%s.png"
    std::string name;
    std::string desc;
};

class CMagicFashionConfig {
public:
    static CMagicFashionConfig* instance();

    const std::vector<std::unique_ptr<SMagicFashion>>& getDatas() const { return m_datas; }
    const SMagicFashion* getDataByID(int id) const;
    // Replaces the activated list by a copy of the ids.
    void setActivedList(std::vector<int>& ids);
    bool isActived(int id) const;
    // The defence of the worn (player variant 48) and the activated
    // fashions, each fashion counted once; also kept as the total.
    int getAllDefinece();
    int getTotal() const { return m_total; }
    // Empties the activated list.
    void clear() { m_actived.clear(); }

    // Reads the group's table (the constructor reads "fashion_god").
    void init(const char* group = "fashion_god");

private:
    friend class Singleton<CMagicFashionConfig>;
    CMagicFashionConfig();
    std::vector<int> m_actived;
    std::vector<std::unique_ptr<SMagicFashion>> m_datas;
    int m_total = 0;
};
