#pragma once
// In-app purchase goods and the purchase report.
//
// When the store SDK has completed a purchase the Java part calls
// OnBuyResponseForAndroid; the manager reports it to the game server
// (U2GS_CIAPWebServerParam), which grants it. The manager also keeps the list
// of purchasable goods that the VIP screen shows, with observers of changes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/util/Singleton.h"
#include "gameui/vip/IAPGoods.h"

// The store's record of one product.
struct CIAPPurchaseInfo {
    float price = 0.f;
    float storeValue = 0.f;
    bool storeFlag = false;
};

struct CIAPBuyResponseParam {};

// The eleven texts a purchase hands to the web server.
struct CIAPWebServerParam {
    std::string values[11];
};

class CIAPBuyResponseListener {
public:
    virtual ~CIAPBuyResponseListener() = default;
    virtual CIAPWebServerParam OnBuyResponse(const CIAPBuyResponseParam* param) = 0;
};

// The response listener the manager keeps; nothing calls it.
class CHttpResponseListner {
public:
    void onRechargeSucc(void* node, void* data);
};

class CIAPGoodsManager : public CIAPBuyResponseListener {
public:
    static CIAPGoodsManager* instance();
    ~CIAPGoodsManager() override;

    // Reports a purchase the store SDK completed (main thread).
    void OnBuyResponseForAndroid(std::string text1, int number1, std::string text2, int number2, int number3);
    // A purchase report of kind 1 for a product text.
    void buyForAndroid(std::string product, int number, int, int);

    CIAPWebServerParam OnBuyResponse(const CIAPBuyResponseParam* param) override;

    std::vector<CIAPGood*> getItems() const { return m_goods; }
    // false appends the observer (duplicates kept); true removes its first occurrence.
    void setGoodsChangedObserver(CIAPGoodsChangedListener* observer, bool remove);
    void setInAppPurchaseEnable(bool enable);
    void buy(CIAPGood* good);
    void restore(CIAPGood* good);
    void giveup_restore(CIAPGood* good);

    void clear();
    // The eleven goods of the catalogue, each available.
    void init();
    void updateGoodsInfo(const std::map<std::string, CIAPPurchaseInfo>& records);
    void getPurchaseIdentifers(std::vector<std::string>& out) const;
    CIAPGood* getGoodByIdentifer(const std::string& identifier) const;
    // "<login server>:<game server>:<hero actor id>".
    std::string getRestoreRecordHead() const;

private:
    CIAPGoodsManager();
    friend class Singleton<CIAPGoodsManager>;
    CIAPGoodsManager(const CIAPGoodsManager&) = delete;
    CIAPGoodsManager& operator=(const CIAPGoodsManager&) = delete;
    // Sends the purchase report of that kind.
    static void sendReport(std::int8_t kind, std::string text1, int number1, std::string text2, int number2,
                           int number3);

    std::vector<CIAPGood*> m_goods;
    std::vector<CIAPGoodsChangedListener*> m_observers;
    std::unique_ptr<CHttpResponseListner> m_responseListener;
};
