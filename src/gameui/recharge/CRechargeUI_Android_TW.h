// The product list of the regional editions ("ChongzhiAndriodTW.ui", rows
// from "ChongzhiAndriodList_Traditional.ui"): gold packs in two columns with
// their prices in the edition's currency; the chosen row goes to the payment.
#pragma once

#include <memory>
#include <string>
#include <vector>

class UI;
namespace net {
class HttpClient;
class HttpResponse;
}  // namespace net

// Platforms that charge through the regional recharge screen.
bool isRegionalRechargePlatform(int platform);

// One product: its place in the table, the gold it gives, its price.
struct SRechargeData {
    int id = 0;
    float gold = 0.f;
    float price = 0.f;
};

class CRechargeUI_Android_TWItem {
public:
    CRechargeUI_Android_TWItem();
    ~CRechargeUI_Android_TWItem();
    CRechargeUI_Android_TWItem(const CRechargeUI_Android_TWItem&) = delete;
    CRechargeUI_Android_TWItem& operator=(const CRechargeUI_Android_TWItem&) = delete;

    void setData(SRechargeData* data);
    void initUI();
    // Selected exactly when the touched element is the row's own touch area.
    void setSelected(UI* touched);
    // A free-standing tree of a layout file.
    static UI* getUI(const char* file);
    // Hands the row's product to the payment.
    void recharge();
    static void onBtnChoosedClick(UI* ui, void* data);

    UI* root() const { return m_root; }
    bool isSelected() const { return m_selected; }
    const SRechargeData* data() const { return m_data; }
    // The texts the row shows: the gold and the price in the platform's format.
    static std::string goldText(const SRechargeData& data);
    static std::string priceText(const SRechargeData& data, int platform);
    // What the payment receives for a product on a platform.
    static int paymentValue(const SRechargeData& data, int platform);

private:
    SRechargeData* m_data = nullptr;
    UI* m_root = nullptr;
    UI* m_null1 = nullptr;
    UI* m_null3 = nullptr;
    UI* m_mark = nullptr;
    UI* m_gold = nullptr;
    UI* m_price = nullptr;
    bool m_selected = false;
};

class CRechargeUI_Android_TW {
public:
    // The one product list; its products are chosen by the platform when it is made.
    static CRechargeUI_Android_TW* instance();
    CRechargeUI_Android_TW();
    ~CRechargeUI_Android_TW();

    void init();
    void uninit();
    void open();
    void close();
    void init_list();
    void updateUI(UI* touched);
    void recharge();
    void request_exchange_rate();
    void on_recv_exchange_rate(net::HttpClient* client, net::HttpResponse* response);
    void update(float dt);

    bool isOpen() const { return m_open; }
    UI* getWindow() const { return m_root; }
    const std::vector<std::unique_ptr<CRechargeUI_Android_TWItem>>& rows() const { return m_rows; }
    const std::vector<std::unique_ptr<SRechargeData>>& products() const { return m_products; }
    // The product table of a platform.
    static std::vector<SRechargeData> productsOf(int platform);
    // Chooses the products again (a test that changes the platform).
    void resetProducts(int platform);

    static void onBtnRechargeClick(UI* ui, void* data);
    static void onBtnCloseClick(UI* ui, void* data);

private:
    std::vector<std::unique_ptr<CRechargeUI_Android_TWItem>> m_rows;
    std::vector<std::unique_ptr<SRechargeData>> m_products;
    UI* m_root = nullptr;
    UI* m_list = nullptr;
    bool m_open = false;
    bool m_rowsBuilt = false;
};

void response_exchange_rate(net::HttpClient* client, net::HttpResponse* response);
