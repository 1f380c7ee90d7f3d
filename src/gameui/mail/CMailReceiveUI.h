// The mail-reading screen.
#pragma once

class CMailReceiveUI {
public:
    // The one CMailReceiveUI, created on first use.
    static CMailReceiveUI* Instance();

    // Redraws the two attachment slots of the open mail from the items the
    // server returned.
    void updateMailItemByServerReturnItemCfg();
};
