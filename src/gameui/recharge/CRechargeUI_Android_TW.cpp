/*
 * Lists the gold packs of the current platform, lets the player mark one and passes its payment
 * value to CMoneyManager. The products are copied from a fixed table when the singleton is made;
 * init loads the window and init_list builds a row per product. A tap sends the touched element to
 * all rows through updateUI, which leaves at most one selected, and the recharge button then acts
 * on that row. Rows point into m_products, so they must be dropped before the products are. The
 * window is built on entering the world or at the first open, and let go on leaving.
 */
#include "gameui/recharge/CRechargeUI_Android_TW.h"

#include <cmath>
#include <cstdio>

#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/recharge/CMoneyManager.h"
#include "update/updateGlobal.h"

using uiparts::part;

namespace {
int platformId() { return updateGlobal::getInstance()->m_platformId; }
}  // namespace

// ---- rows ----------------------------------------------------------------------------------

CRechargeUI_Android_TWItem::CRechargeUI_Android_TWItem() { initUI(); }

CRechargeUI_Android_TWItem::~CRechargeUI_Android_TWItem()
{
    if (m_root) {
        m_root->removeFromParentAndCleanup(true);
        m_root->release();
    }
}

UI* CRechargeUI_Android_TWItem::getUI(const char* file)
{
    UIDataGroup group;
    return group.Load(file) ? group.createUIBase() : nullptr;
}

void CRechargeUI_Android_TWItem::initUI()
{
    m_root = getUI("ChongzhiAndriodList_Traditional.ui");
    if (!m_root)
        return;
    m_root->retain();
    m_null1 = part(m_root, "null1");
    // null1 only gives the row its size and lets touches pass; null3 is the element that takes the
    // tap and later identifies the row in setSelected.
    if (m_null1)
        m_null1->setIgnoreTouch(true);
    m_null3 = part(m_root, "null3");
    if (m_null3)
        m_null3->setEvent(TE_CLICK, onBtnChoosedClick, nullptr);
    m_mark = part(m_root, "ChooseUI11");
    uiparts::show(m_mark, m_selected);
    m_gold = part(m_root, "NumGridBase1");
    m_price = part(m_root, "null2");
    uiparts::show(part(m_root, "Button12"), false);
    if (m_null1)
        m_root->setSize(m_null1->getWidth(), m_null1->getHeight() + 12);
}

// Passing the touched element to the whole list, rather than marking this row alone, is what
// clears the previous choice.
void CRechargeUI_Android_TWItem::onBtnChoosedClick(UI* ui, void*) { CRechargeUI_Android_TW::instance()->updateUI(ui); }

// Drops any fraction of the gold and pads to five characters on the right, so 60 becomes "60" and
// three spaces inside the colour tag.
std::string CRechargeUI_Android_TWItem::goldText(const SRechargeData& data)
{
    char text[48];
    std::snprintf(text, sizeof text, "<C=255,255,0>%-5d</C>", int(data.gold));
    return text;
}

// Platforms without a case get dollars with two decimals, as 4.99 gives "$ 4.99"; the three listed
// currencies are rounded to whole units, as 50 gives "THB 50" plus padding.
std::string CRechargeUI_Android_TWItem::priceText(const SRechargeData& data, int platform)
{
    const char* format = "$ %-5.2f";
    switch (platform) {
    case 1651: format = "KRW<L>%-5.0f"; break;
    case 1811: format = "THB %-5.0f"; break;
    case 1881: format = "vnd %-5.0f"; break;
    default: break;
    }
    char text[48];
    std::snprintf(text, sizeof text, format, double(data.price));
    return text;
}

// Platform 1881 sends the product's table index; the others send the price times 100. Rounding
// matters because a float such as 4.99 is stored slightly low: 498.99998 would be cut to 498,
// while lround gives 499.
int CRechargeUI_Android_TWItem::paymentValue(const SRechargeData& data, int platform)
{
    if (platform == 1881)
        return data.id;
    return int(std::lround(double(data.price) * 100.0));
}

void CRechargeUI_Android_TWItem::setData(SRechargeData* data)
{
    if (!m_root) {
        shopui::assertBox("gameui/RechargeUI_Android_TW", "setData", __LINE__);
        return;
    }
    m_data = data;
    if (!data)
        return;
    if (m_gold)
        m_gold->setText(goldText(*data));
    if (m_price)
        m_price->setText(priceText(*data, platformId()), 20, 18);
}

void CRechargeUI_Android_TWItem::setSelected(UI* touched)
{
    // A row without its mark element can never become selected. A null touched clears the
    // selection, which init relies on.
    if (!m_mark)
        return;
    m_selected = touched && touched == m_null3;
    m_mark->setVisible(m_selected);
}

void CRechargeUI_Android_TWItem::recharge()
{
    if (m_data)
        CMoneyManager::GetInstance()->OpenChargeAndExchangerWebShow(paymentValue(*m_data, platformId()));
}

// ---- the list --------------------------------------------------------------------------------

std::vector<SRechargeData> CRechargeUI_Android_TW::productsOf(int platform)
{
    struct Pack {
        float gold, price;
    };
    static const std::vector<Pack> kKrw = {{37, 1000},    {185, 5000},   {555, 15000},
                                           {1140, 30000}, {1940, 50000}, {4000, 100000}};
    static const std::vector<Pack> kPwe = {{60, 0.99f},    {300, 4.99f},   {680, 9.99f},   {1080, 15.99f},
                                           {1880, 27.99f}, {2880, 45.99f}, {4880, 74.99f}, {6480, 99.99f}};
    static const std::vector<Pack> kThb = {{90, 50},   {162, 90},    {180, 100},   {270, 150},   {540, 300},
                                           {900, 500}, {1800, 1000}, {3600, 2000}, {6300, 3500}, {9000, 5000}};
    // Order matters here: a pack's index becomes its id, and paymentValue sends that id for
    // platform 1881, so 155 gold at 50000 is product 2.
    static const std::vector<Pack> kVnd = {{31, 10000},   {62, 20000},   {155, 50000},   {310, 100000},
                                           {620, 200000}, {930, 300000}, {1550, 500000}, {3100, 1000000}};
    static const std::vector<Pack> kUsd = {{60, 0.99f},    {300, 4.99f},   {640, 9.99f},   {1080, 15.99f},
                                           {1980, 29.99f}, {2980, 45.99f}, {5180, 79.99f}, {6480, 99.99f}};
    // Platforms 337 and 3370 have no table of their own and use the dollar one.
    const std::vector<Pack>* table = &kUsd;
    switch (platform) {
    case 1651: table = &kKrw; break;
    case 2111: table = &kPwe; break;
    case 1811: table = &kThb; break;
    case 1881: table = &kVnd; break;
    default: break;
    }
    std::vector<SRechargeData> products;
    for (size_t i = 0; i < table->size(); ++i)
        products.push_back({int(i), (*table)[i].gold, (*table)[i].price});
    return products;
}

CRechargeUI_Android_TW* CRechargeUI_Android_TW::instance() { return &Singleton<CRechargeUI_Android_TW>::instance(); }

CRechargeUI_Android_TW::CRechargeUI_Android_TW()
{
    // The platform id must be set before the first instance() call, since later changes do not
    // alter the products by themselves.
    resetProducts(platformId());
    request_exchange_rate();
}

CRechargeUI_Android_TW::~CRechargeUI_Android_TW() = default;

void CRechargeUI_Android_TW::resetProducts(int platform)
{
    // Rows keep raw pointers to the products, so they are destroyed first. The list stays empty
    // until init_list runs again.
    m_rows.clear();
    m_rowsBuilt = false;
    m_products.clear();
    for (const SRechargeData& p : productsOf(platform))
        m_products.push_back(std::make_unique<SRechargeData>(p));
}

void CRechargeUI_Android_TW::init()
{
    // Cleared so that init_list fills the newly loaded window even if rows were built for an
    // earlier one.
    m_rowsBuilt = false;
    m_root = loadPanelWindow(
        "ChongzhiAndriodTW.ui",
        {.monopolize = false,
         .close = {.name = "CloseButton1", .fun = onBtnCloseClick, .sound = UI_EFFECT_CLOSE, .playSound = true}});
    if (m_root) {
        m_list = part(m_root, "List");
        if (auto* list = dynamic_cast<UIScrollView*>(m_list))
            list->SetScrollType(4);
        init_list();
        uiparts::bind(part(m_root, "Button11"), TE_CLICK, onBtnRechargeClick);
    }
    updateUI(nullptr);
}

void CRechargeUI_Android_TW::init_list()
{
    if (!m_list || m_rowsBuilt)
        return;
    m_rowsBuilt = true;
    // Each row retains its root, so emptying the list does not free roots that the row destructors
    // still have to release.
    m_list->removeAllChildrenWithCleanup(true);
    m_rows.clear();
    for (size_t n = 0; n < m_products.size(); ++n) {
        auto row = std::make_unique<CRechargeUI_Android_TWItem>();
        row->setData(m_products[n].get());
        if (UI* root = row->root()) {
            const int w = root->getWidth(), h = root->getHeight();
            // Even n goes to the left column and odd n to the right; n / 2 is the line. So n = 3
            // sits on the right in the second line, two row heights and 12 below the list's top.
            const int x = n % 2 == 0 ? w / 2 : w / 2 + m_list->getWidth() / 2;
            const int y = m_list->getHeight() - h * (int(n) / 2 + 1) - 12;
            root->setPosition(float(x), float(y));
            m_list->addChild(root);
        }
        m_rows.push_back(std::move(row));
    }
}

// The products are kept, so the next init shows the same packs without consulting the platform
// again.
void CRechargeUI_Android_TW::uninit()
{
    m_rows.clear();
    m_root = m_list = nullptr;
    m_rowsBuilt = false;
    m_open = false;
}

void CRechargeUI_Android_TW::open()
{
    if (m_open)
        return;
    m_open = true;
    if (!m_root)
        init();
    uiparts::openPanel(m_root);
    // Asked at each opening, not just when the window is first built; a call while already open
    // returns before this.
    CMoneyManager::GetInstance()->queryOwndProduct();
}

void CRechargeUI_Android_TW::close()
{
    if (!m_open)
        return;
    m_open = false;
    uiparts::closePanel(m_root);
}

void CRechargeUI_Android_TW::updateUI(UI* touched)
{
    for (const auto& row : m_rows)
        row->setSelected(touched);
}

// With no row selected the button does nothing, and no tip is shown.
void CRechargeUI_Android_TW::recharge()
{
    for (const auto& row : m_rows) {
        if (row->isSelected()) {
            row->recharge();
            return;
        }
    }
}

void CRechargeUI_Android_TW::request_exchange_rate() {}

void CRechargeUI_Android_TW::on_recv_exchange_rate(net::HttpClient*, net::HttpResponse*) {}

void CRechargeUI_Android_TW::update(float) {}

void CRechargeUI_Android_TW::onBtnRechargeClick(UI*, void*) { instance()->recharge(); }

void CRechargeUI_Android_TW::onBtnCloseClick(UI*, void*) { instance()->close(); }

void response_exchange_rate(net::HttpClient*, net::HttpResponse*) {}

namespace {

// Platforms whose regional recharge screen runs every frame.
bool isRegionalRechargeUpdated(int platform)
{
    // Narrower than isRegionalRechargePlatform: 1651 and 2111 use the screen but get no per-frame
    // call.
    return platform == 337 || platform == 3370 || platform == 1811 || platform == 1881;
}

// The platform is read inside each step when it runs, not when this static object is made, so
// other platforms never create the singleton here.
const core::Steps coreSteps{
    core::step(core::Phase::Entering, "CRechargeUI_Android_TW::init",
               [] {
                   if (isRegionalRechargePlatform(updateGlobal::getInstance()->m_platformId))
                       CRechargeUI_Android_TW::instance()->init();
               }),
    core::step(core::Phase::Frame, "CRechargeUI_Android_TW::update",
               [](float dt) {
                   if (isRegionalRechargeUpdated(updateGlobal::getInstance()->m_platformId))
                       CRechargeUI_Android_TW::instance()->update(dt);
               }),
    core::step(core::Phase::Leaving, "CRechargeUI_Android_TW::uninit",
               [] {
                   if (isRegionalRechargePlatform(updateGlobal::getInstance()->m_platformId))
                       CRechargeUI_Android_TW::instance()->uninit();
               }),
};

}  // namespace
