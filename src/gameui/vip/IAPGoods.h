// The in-app purchase goods as the game sees them, and the hooks through
// which the game asks the platform's goods manager (platform/services) for
// them: the manager fills the hooks as it is linked in. Without them there
// are no goods and nothing is bought.
#pragma once

#include <string>
#include <vector>

class CIAPGood {
public:
    int m_index = 0;           // place in the catalogue
    int m_amount = 0;          // the game currency it buys
    float m_storeValue = 0.f;  // from the store's record of the product
    float m_price = 0.f;       // catalogue price
    std::string m_text1;
    std::string m_identifier;  // the store's product id
    std::string m_text2;
    bool m_available = false;
    bool m_storeFlag = false;  // from the store's record
    bool m_showOnVIP = false;
};

class CIAPGoodsChangedListener {
public:
    virtual ~CIAPGoodsChangedListener() = default;
    virtual void OnIAPGoodsChanged() = 0;
};

struct IAPGoodsHooks {
    std::vector<CIAPGood*> (*getItems)() = nullptr;
    void (*buy)(CIAPGood* good) = nullptr;
    void (*setInAppPurchaseEnable)(bool enable) = nullptr;
    void (*setGoodsChangedObserver)(CIAPGoodsChangedListener* observer, bool remove) = nullptr;
};

// Registration point: the goods manager's hooks.
void setIAPGoodsHooks(const IAPGoodsHooks& hooks);
const IAPGoodsHooks& iapGoodsHooks();
