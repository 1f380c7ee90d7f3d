// The share-for-gift window.
#pragma once

class MFShareWeiboUI {
public:
    // The one MFShareWeiboUI, created on first use.
    static MFShareWeiboUI* shareInstance();

    // Drops the window.
    void unInit();
};
