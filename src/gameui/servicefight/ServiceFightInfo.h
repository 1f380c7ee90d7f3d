// The cross-server arena's statue champions.
#pragma once

namespace pk {
struct GS2U_sculptureTopFive;
}

class ServiceFightInfo {
public:
    // The one ServiceFightInfo, created on first use and initialised then.
    static ServiceFightInfo* instance();

    bool isInit() const { return m_bInit; }
    void init();
    void OnGS2U_sculptureTopFive(pk::GS2U_sculptureTopFive*);

private:
    bool m_bInit = false;
};
