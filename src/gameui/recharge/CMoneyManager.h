// The publisher's charge pages.
#pragma once

class CMoneyManager {
public:
    // The one CMoneyManager, created on first use.
    static CMoneyManager* GetInstance();

    // Opens the publisher's web charge page.
    void OpenChargeAndExchangerWebShow(int);
};
