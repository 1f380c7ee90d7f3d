// The offline experience table (group and table "OfflineExp"): per
// character level the experience of offline time paid with money or gold,
// its costs and five values by VIP grade.
#pragma once

#include <cstdint>
#include <map>

struct OffLineExpAddCfgInfo {
    int32_t Level = 0;
    int32_t OfflineExpM = 0;
    int32_t CostMoney = 0;
    int32_t OfflineExpG = 0;
    int32_t CostGod = 0;
    int32_t Vip0 = 0;
    int32_t Vip1 = 0;
    int32_t Vip2 = 0;
    int32_t Vip3 = 0;
    int32_t Vip4 = 0;
};

class OffLineExpAddCfg {
public:
    // The table; the first call loads group "OfflineExp" (once, whatever the
    // result).
    static OffLineExpAddCfg* instance();

    // Replaces the levels by the cached group's table; a later row of a
    // level replaces the earlier one.
    bool init(const char* groupName);
    const OffLineExpAddCfgInfo* getOffLineExpAddCfg(int level) const;

    bool bLoad = false;

private:
    std::map<int, OffLineExpAddCfgInfo> m_map;
};
