// Player-to-player trade.
#pragma once

#include <string>

namespace pk {
struct TradeInputItemResult_S2C;
struct TradeInputItem_S2C;
}

class CPlayerTrade {
public:
    // The one CPlayerTrade, created on first use.
    static CPlayerTrade* instance();

    // Drops the trade window.
    void unInit();
    // Opens the trade window with the partner's name and id.
    void startTrade(std::string, long long);
    // Ends the trade.
    void endTrade(int, int);
    // A side locked its offer.
    void onLockTrade(int, int);
    // A side confirmed the trade.
    void onAffrimTrade(int, int);
    // The hero's money in the offer.
    void setSelfMoney(int);
    // The partner's money in the offer.
    void setOtherMoney(int);
    // The hero took an item out of the offer.
    void onSelfTakeOutItem(int, long long, int);
    // The partner took an item out of the offer.
    void onOtherTakeOutItem(long long);
    // The partner put an item into the offer.
    void onOtherInputItem(pk::TradeInputItem_S2C*);
    // The server's answer to the hero putting an item into the offer.
    void onSeifInputItemToServerResult(pk::TradeInputItemResult_S2C*);
};
