// The one way the game asks the channel SDK of the host app to show its login
// screen, to take a payment (also by carrier billing) and to report the
// products the account owns. Each request is one static Java call; results
// come back through other entry points. Main thread.
#pragma once

#include "engine/LazyInstance.h"

class CMoneyManager {
public:
    // The one CMoneyManager, created on first use and never freed.
    static CMoneyManager* GetInstance();

    // The channel SDK's login screen; 0 when the Java method is missing, 1 after the call.
    int OpenLoginUI();
    // A channel SDK payment: an amount in shop currency units (sent x 100),
    // or on the product-list platforms the value the list hands over as it stands.
    void OpenChargeAndExchangerWebShow(int amount);
    // A carrier-billing payment of the amount, with the index of the fixed
    // amount chosen (5: a typed amount).
    void OpenBraskoChargeAndExchangerWebShow(int amount, int choice);
    // Asks the host for the products the account owns (platform ids 1651 and 2111).
    void queryOwndProduct();
    // These do nothing.
    void OpenChargeAndExchangerWebShow(long long, int, int);
    void OpenWebView(const char* url);
    void Destory();

private:
    CMoneyManager() = default;
    friend class eng::LazyInstance<CMoneyManager>;
    // The two payments; withChoice adds the choice after the user id.
    void pay(const char* method, const char* signature, int amountSent, bool withChoice, int choice);
};
