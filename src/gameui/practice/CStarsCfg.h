// The experience stars table (group and sheet "stars"): stars by page (id / 100),
// each page's stars in table order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class TTable;

struct SStar {
    int id = 0;
    int page = 0;
    int consume = 0;
    int p1_type = 0;
    int p1_fix = 0;
    int p1_value = 0;
    int pre_node = 0;
    std::string name;
};

class CStarsCfg {
public:
    using StarList = std::vector<std::unique_ptr<SStar>>;

    // Loads the table.
    CStarsCfg();
    static CStarsCfg* instance();

    // Adds the rows of a table at hand, in order.
    void read(const TTable& table);
    const StarList* getDatas(int page) const;
    SStar* getData(int page, int id) const;
    SStar* getData(int id) const { return getData(id / 100, id); }

private:
    std::map<int, StarList> m_pages;
};
