// The pray table (group "fortunetelling"): what a prayer costs and the
// description shown for each prayer count.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct CPray {
    int id = 0;  // the prayer count (player variant 26) it belongs to
    int money = 0;
    int item = 0;
    int num = 0;
    std::string describe;
};

class CPrayConfig {
public:
    // Read at the first use.
    static CPrayConfig* instance();

    void init();
    // The first row of that id, or null.
    CPray* getData(int id) const;

private:
    std::vector<std::unique_ptr<CPray>> m_rows;
};
