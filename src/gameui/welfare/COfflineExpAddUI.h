// The offline experience window.
#pragma once

namespace pk {
struct GS2U_ResultOffLineExp;
}

class COfflineExpAddUI {
public:
    // The one COfflineExpAddUI, created on first use.
    static COfflineExpAddUI* instance();

    // Drops the window.
    void unInit();
    // The offline experience result.
    void resultOfflineExpAdd(pk::GS2U_ResultOffLineExp*);
};
