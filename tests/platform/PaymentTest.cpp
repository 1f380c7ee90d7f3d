// SDK login and payments, the carrier recharge window, purchase goods and the
// purchase report, and the machine-information reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlatformTestSupport.h"
#include "Statistics/OnRoleSelected.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/LayoutBytes.h"
#include "UI/UI.h"
#include "app/Variant.h"
#include "game/actor/ActorManager.h"
#include "gameui/recharge/CMoneyManager.h"
#include "gameui/recharge/CRechargEditBraskoUI.h"
#include "gameui/recharge/CRechargeUI_Android_TW.h"
#include "platform/services/CIAPGoodsManager.h"
#include "protocol/pk_login.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_world.h"
#include "update/updateGlobal.h"

namespace {

// Drives SDK login, channel and carrier payments, the carrier recharge window, the goods catalogue
// and the purchase and machine reports, and checks what leaves the client. Calls to the Java host
// go to handlers set up by record(), which append the method name and its arguments to calls as
// one line of text. Messages to the game server reach a loopback peer and come back from sent() as
// split frames. The account, tokens and ids set in SetUp reappear in the expected texts and
// reports. Singletons and global settings outlive a test, so TearDown resets those that the tests
// change.
constexpr const char* kSdk = "com/velqomart/quorvel/ThirdPartSdk";
// The handler is registered under class, method and this signature. The two S arguments are signed
// 16-bit shorts and J is a 64-bit long, which decides how the server ids and the user id look in
// the expected text.
constexpr const char* kPay = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ISSJ)V";
// Same arguments as kPay plus a trailing int, which carries the chosen row of the carrier window.
constexpr const char* kPayBrasko = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ISSJI)V";

// Fixture with a signed-in account and both payment methods recorded, so an unexpected payment
// shows up in calls as well as an expected one.
class PaymentTest : public testsupport::ConnectedFixture {
protected:
    void SetUp() override
    {
        // The base comes first: it clears the bridge handlers and connects the peer, so handlers
        // recorded before this call would be lost.
        ConnectedFixture::SetUp();
        Variant::instance().Uninitialize();
        scene->setUserName("hero");
        scene->setAccountName("acc-name");
        scene->setAccountID("acc-id");
        scene->setAccessToken("access");
        scene->setRefreshToken("refresh");
        scene->setLoginServerID(7);
        // 33000 does not fit a signed short, so the host sees 33000 - 65536 = -32536. The purchase
        // report and the restore head still show 33000.
        scene->setGameServerID(33000);
        // Larger than 32 bits hold, so a user id narrowed on its way to the host would change the
        // expected text.
        scene->setUserID(9876543210LL);
        record(kSdk, "doSdkPay", kPay);
        record(kSdk, "doSdkPayBrasko", kPayBrasko);
    }
    void TearDown() override
    {
        // World variants are process-wide; a payment switch left on here would close the payments
        // of the next test.
        Variant::instance().Uninitialize();
        updateGlobal::getInstance()->m_platformId = 0;
        updateGlobal::getInstance()->m_macAddress.clear();
        // Both window singletons are released while the base fixture is still up; the base tears
        // down last, the reverse of SetUp.
        CRechargEditBraskoUI::instance()->unInit();
        CMainUIOpenCloseHandle::instance()->UnInit();
        ConnectedFixture::TearDown();
    }
    void platform(int id) { updateGlobal::getInstance()->m_platformId = id; }
};

// Each row gives a platform, an amount and the full host call expected. On platform 0 an amount of
// 6 goes out as 600, while 337 and 3370 send 6. Platform 1 also swaps the account name and id for
// the access and refresh tokens. An amount of 0 is still sent to the host.
TEST_F(PaymentTest, ChannelPaymentSendsAmountTimes100ButAsItIsOn337And3370)
{
    const struct {
        int platform;
        int amount;
        const char* call;
    } cases[] = {
        {0, 6, "doSdkPay hero acc-name acc-id 600 7 -32536 9876543210"},
        {337, 6, "doSdkPay hero acc-name acc-id 6 7 -32536 9876543210"},
        {3370, 6, "doSdkPay hero acc-name acc-id 6 7 -32536 9876543210"},
        {1, 6, "doSdkPay hero access refresh 600 7 -32536 9876543210"},
        {4, 0, "doSdkPay hero acc-name acc-id 0 7 -32536 9876543210"},
    };
    for (const auto& c : cases) {
        platform(c.platform);
        // Emptied for each row, since the comparison is with a list of exactly one call.
        calls.clear();
        CMoneyManager::GetInstance()->OpenChargeAndExchangerWebShow(c.amount);
        EXPECT_EQ(calls, std::vector<std::string>{c.call}) << "platform " << c.platform;
    }
}

// What the host receives for each kind of recharge: the keypad's whole amount is
// multiplied once by the payment; a product row's value (its price in hundredths, or
// its id on 1881) goes as the row gives it, on the platforms whose payments are rows.
TEST_F(PaymentTest, TheHostReceivesHundredthsOnceForTheKeypadAndTheProductRows)
{
    const struct {
        int platform;
        bool row;  // a product row, else the keypad's amount
        SRechargeData data;
        int amount;
        // The spaces on both sides make the match cover a whole argument: " 6 " is not found in a
        // call that sends 600.
        const char* sent;
    } cases[] = {
        {0, false, {}, 5000, " 500000 "},
        {2111, true, {3, 499.f, 4.99f}, 0, " 499 "},
        {1881, true, {42, 100.f, 0.99f}, 0, " 42 "},
        {337, true, {7, 60.f, 0.6f}, 0, " 60 "},
        {3370, true, {8, 3000.f, 29.99f}, 0, " 2999 "},
        {337, false, {}, 6, " 6 "},
    };
    for (const auto& c : cases) {
        platform(c.platform);
        calls.clear();
        // A row is first turned into its payment value for the platform; the keypad's amount goes
        // in unchanged. Both then take the same payment call.
        const int value = c.row ? CRechargeUI_Android_TWItem::paymentValue(c.data, c.platform) : c.amount;
        CMoneyManager::GetInstance()->OpenChargeAndExchangerWebShow(value);
        // Stops the test here when no call was made, because calls[0] is read next.
        ASSERT_EQ(calls.size(), 1u) << c.platform;
        EXPECT_NE(calls[0].find(c.sent), std::string::npos) << calls[0] << " on " << c.platform;
    }
}

// Platform 337 is chosen because the channel payment sends its amount unchanged there. The carrier
// payment still turns 6 into 600, and the choice 3 follows as the last argument.
TEST_F(PaymentTest, CarrierPaymentAlwaysSendsTimes100AndTheChoice)
{
    platform(337);
    CMoneyManager::GetInstance()->OpenBraskoChargeAndExchangerWebShow(6, 3);
    EXPECT_EQ(calls, std::vector<std::string>{"doSdkPayBrasko hero acc-name acc-id 600 7 -32536 9876543210 3"});
}

TEST_F(PaymentTest, ClosedPaymentsShowATipAndCallNothing)
{
    // With world variant 4 set to 1, both payment entry points return without reaching the host.
    // Both methods have handlers from SetUp, so a call that got through would be recorded.
    Variant::instance().setWorldVariant(4, 1);
    CMoneyManager::GetInstance()->OpenChargeAndExchangerWebShow(6);
    CMoneyManager::GetInstance()->OpenBraskoChargeAndExchangerWebShow(6, 0);
    EXPECT_TRUE(calls.empty());
}

// The result tells whether the host has the method: 0 while no handler is registered for
// doSdkLogin, 1 once there is one. The first call therefore has to come before record().
TEST_F(PaymentTest, LoginScreenReportsAMissingMethod)
{
    EXPECT_EQ(CMoneyManager::GetInstance()->OpenLoginUI(), 0);
    record(kSdk, "doSdkLogin", "()V");
    EXPECT_EQ(CMoneyManager::GetInstance()->OpenLoginUI(), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"doSdkLogin"});
}

TEST_F(PaymentTest, OwnedProductsAreQueriedOnlyOnTheTwoRegionalPlatforms)
{
    // The two classes share the method name and signature, and the recorded text leaves the class
    // out, so both calls read the same in the expected list.
    record("com/velqomart/quorvel/pelmo/Quorvel_PeLmo", "queryOwnedProduct", "(SSJ)V");
    record("com/velqomart/quorvel/pwe/ThirdPartPWE", "queryOwnedProduct", "(SSJ)V");
    // Four platforms are tried and two calls are expected. The arguments are the login server, the
    // game server as a signed short, and the user id.
    for (int id : {1651, 2111, 337, 0}) {
        platform(id);
        CMoneyManager::GetInstance()->queryOwndProduct();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"queryOwnedProduct 7 -32536 9876543210",
                                               "queryOwnedProduct 7 -32536 9876543210"}));
}

// Runs the window without a layout file, so the choice, the amount and the marker position have to
// work with no widgets behind them. Choice 3 is 25, choice 0 is 10 and choice 4 is 30.
TEST_F(PaymentTest, CarrierWindowPreselectsTheFirstAmountAndChargesTheChoice)
{
    CRechargEditBraskoUI* window = CRechargEditBraskoUI::instance();
    EXPECT_FALSE(window->isInit());  // its layout is not there
    // The callback's data is the row number itself cast to a pointer. It is a number in disguise
    // and must not be dereferenced.
    onBraskoRecharChoose(nullptr, reinterpret_cast<void*>(3));
    EXPECT_EQ(window->getAmount(), 25);
    // Opening puts the choice back to 0, so the 25 chosen a moment ago becomes 10 and the marker
    // returns to the first row.
    window->Open();
    EXPECT_EQ(CRechargEditBraskoUI::m_selectTYPE, 0);
    EXPECT_EQ(window->getAmount(), 10);
    EXPECT_EQ(window->getMarkerPosition().x, -204.f);
    EXPECT_EQ(window->getMarkerPosition().y, 90.f);

    onBraskoRecharChoose(nullptr, reinterpret_cast<void*>(4));
    EXPECT_EQ(window->getAmount(), 30);
    EXPECT_EQ(window->getMarkerPosition().y, -29.f);
    window->onInputNumber(5);  // ignored
    EXPECT_EQ(window->getAmount(), 30);
    // The amount for row 4 is 30, sent as 3000, with the row number 4 at the end of the call.
    onBraskoRecharBtnUP(nullptr, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"doSdkPayBrasko hero acc-name acc-id 3000 7 -32536 9876543210 4"});

    calls.clear();
    // This leaves -1 as the selected type, which stands for no choice. A recharge in that state
    // must not reach the host, nor use -1 as a row number.
    onSelectMoreUP(nullptr, nullptr);
    EXPECT_EQ(CRechargEditBraskoUI::m_selectTYPE, -1);
    window->onRecharge();
    EXPECT_TRUE(calls.empty());
}

// Gives the window a small layout file and checks the wiring that binding adds: hidden widgets,
// effects, click callbacks and the marker. The clicks are made by calling the stored callback with
// its stored data.
TEST_F(PaymentTest, CarrierWindowBindsItsLayout)
{
    const auto element = [](const std::string& name, int type) {
        uitest::Record r;
        r.name = name;
        r.type = type;
        return r;
    };
    std::vector<uitest::Record> records = {element("NumGridBase2", 1), element("Button11", 2), element("Button12", 2),
                                           element("CloseButton1", 2), element("ChooseUI11", 0)};
    for (int i = 1; i <= 5; ++i)
        records.push_back(element("Button" + std::to_string(i), 2));
    // The file has to be in place before instance() is called below, as nothing else in this test
    // asks the window to load it.
    std::filesystem::create_directories(resources + "/UI");
    const std::vector<uint8_t> bytes = uitest::layout(records);
    testsupport::writeFile(resources + "/UI/ChongzhiAndriodBrasko.ui", std::string(bytes.begin(), bytes.end()));

    CRechargEditBraskoUI* window = CRechargEditBraskoUI::instance();
    ASSERT_TRUE(window->isInit());
    UI* root = window->getWindow();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->isVisible());
    EXPECT_TRUE(root->isMonopolizeTouch());
    // Binding also registers the window with the open and close handle; the last check of this
    // test reads its open flag from there.
    EXPECT_NE(CMainUIOpenCloseHandle::instance()->getUIHandleData(root), nullptr);
    EXPECT_FALSE(root->findUI("Button12")->isVisible());
    EXPECT_FALSE(root->findUI("Button12")->isEnable());
    EXPECT_EQ(root->findUI("CloseButton1")->getUIEffectType(), UI_EFFECT_CLOSE);
    for (int i = 1; i <= 5; ++i) {
        const UI* button = root->findUI("Button" + std::to_string(i));
        EXPECT_EQ(button->getEvent(TE_CLICK).fun, &onBraskoRecharChoose);
        // Button names count from 1 and rows from 0, so Button1 carries 0 and Button5 carries 4.
        EXPECT_EQ(button->getEvent(TE_CLICK).data, reinterpret_cast<void*>(std::intptr_t(i - 1)));
        EXPECT_TRUE(button->isPlayEffect());
        EXPECT_EQ(button->getUIEffectType(), UI_EFFECT_SELECT);
    }

    // A choice made before opening is forgotten: opening shows the first amount.
    UI* choose4 = root->findUI("Button4");
    // Button4 carries row 3, which is worth 25; the 10 expected after opening shows that the row
    // was reset.
    choose4->getEvent(TE_CLICK).fun(choose4, choose4->getEvent(TE_CLICK).data);
    window->Open();
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->findUI("NumGridBase2")->getText(), "10 for 100 gold");
    EXPECT_EQ(window->getAmount(), 10);
    EXPECT_EQ(root->findUI("ChooseUI11")->getPosition().x, -204.f);
    EXPECT_EQ(root->findUI("ChooseUI11")->getPosition().y, 90.f);

    // The fifth button moves the marker and relabels; the recharge button
    // charges it and closes the window.
    UI* choose5 = root->findUI("Button5");
    choose5->getEvent(TE_CLICK).fun(choose5, choose5->getEvent(TE_CLICK).data);
    EXPECT_EQ(root->findUI("ChooseUI11")->getPosition().y, -29.f);
    EXPECT_EQ(root->findUI("NumGridBase2")->getText(), "30 for 300 gold");
    calls.clear();
    UI* recharge = root->findUI("Button11");
    recharge->getEvent(TE_CLICK).fun(recharge, recharge->getEvent(TE_CLICK).data);
    EXPECT_EQ(calls, std::vector<std::string>{"doSdkPayBrasko hero acc-name acc-id 3000 7 -32536 9876543210 4"});
    // Closing is read from the handle's record and not from the root's visibility.
    EXPECT_FALSE(CMainUIOpenCloseHandle::instance()->getUIHandleData(root)->m_bOpen);
}

// Counts notifications. The manager is given its address, so it must be unregistered before it
// goes out of scope.
class CountingObserver : public CIAPGoodsChangedListener {
public:
    void OnIAPGoodsChanged() override { ++count; }
    int count = 0;
};

// Walks the singleton from empty to loaded, then updates store data and checks who is told. It
// clears the manager at both ends so that the result does not depend on other tests.
TEST_F(PaymentTest, GoodsCatalogueAndObservers)
{
    CIAPGoodsManager* manager = CIAPGoodsManager::instance();
    manager->clear();
    EXPECT_EQ(manager->getGoodByIdentifer("com.qv.en.6"), nullptr);
    manager->init();
    ASSERT_EQ(manager->getItems().size(), 11u);
    const CIAPGood* good = manager->getGoodByIdentifer("com.qv.en.168");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->m_index, 9);
    EXPECT_EQ(good->m_amount, 1680);
    EXPECT_FLOAT_EQ(good->m_price, 25.99f);
    EXPECT_TRUE(good->m_showOnVIP);
    EXPECT_FALSE(manager->getGoodByIdentifer("com.qv.en.6")->m_showOnVIP);

    CountingObserver observer;
    // The flag false adds an entry and true removes one. Adding does not look for duplicates, so
    // each add has to be matched by a removal.
    manager->setGoodsChangedObserver(&observer, false);
    manager->setGoodsChangedObserver(&observer, false);
    manager->updateGoodsInfo({{"com.qv.en.168", CIAPPurchaseInfo{25.99f, 3.5f, true}}});
    EXPECT_EQ(observer.count, 2);  // registered twice: two entries
    // The pointer was taken before the update, so store data is written into the existing entry
    // and not into a replacement.
    EXPECT_TRUE(good->m_available);
    EXPECT_FLOAT_EQ(good->m_storeValue, 3.5f);
    EXPECT_FALSE(manager->getGoodByIdentifer("com.qv.en.6")->m_available);
    manager->setGoodsChangedObserver(&observer, true);
    // An update with no goods still notifies, which takes the count from 2 to 3.
    manager->updateGoodsInfo({});
    EXPECT_EQ(observer.count, 3);  // one entry left
    // Removes the last entry: the manager outlives this stack object and would otherwise keep its
    // address.
    manager->setGoodsChangedObserver(&observer, true);

    std::vector<std::string> ids;
    manager->getPurchaseIdentifers(ids);
    EXPECT_EQ(ids.front(), "com.qv.en.6");
    EXPECT_EQ(ids.back(), "com.qv.en.298");
    // The head is login server, game server and hero id joined by colons. With no hero in the
    // world the id is 0.
    EXPECT_EQ(manager->getRestoreRecordHead(), "7:33000:0");
    manager->clear();
}

pk::U2GS_CIAPWebServerParam readReport(const testsupport::SentFrame& frame)
{
    pk::U2GS_CIAPWebServerParam m;
    // EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // decode the test goes on with whatever fields were read.
    EXPECT_TRUE(testsupport::decode(frame.body, pk::ReadU2GS_CIAPWebServerParam, m));
    return m;
}

TEST_F(PaymentTest, PurchaseReportCarriesTheLowByteOfThePlatformId)
{
    // 337 is 256 + 81 and 1651 is 6 * 256 + 115, so the one-byte field holds 81 and 115.
    for (const auto& [id, kind] : {std::pair{337, 81}, std::pair{1651, 115}}) {
        platform(id);
        CIAPGoodsManager::instance()->OnBuyResponseForAndroid("order-1", 11, "receipt", 22, 33);
        // A second pass that also finds one frame shows that sent() returns what arrived since the
        // last call, not the whole history.
        const auto frames = sent();
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_EQ(frames[0].id, 1157);
        const pk::U2GS_CIAPWebServerParam m = readReport(frames[0]);
        EXPECT_EQ(m.platform, kind);
        EXPECT_EQ(m.accountName, "acc-name");
        EXPECT_EQ(m.loginServerId, 7);
        EXPECT_EQ(m.serverId, 33000);
        EXPECT_EQ(m.heroId, 0);
        EXPECT_EQ(m.os, "android");
        EXPECT_EQ(m.text2, "receipt");
        EXPECT_EQ(m.number1, 11);
        // The first argument ends up as the product id and the third as text2; the numbers 11, 22
        // and 33 keep their order.
        EXPECT_EQ(m.productId, "order-1");
        EXPECT_EQ(m.number2, 22);
        EXPECT_EQ(m.number3, 33);
    }
}

TEST_F(PaymentTest, PurchaseReportAndRestoreHeadNameTheHero)
{
    // The id needs more than 32 bits, so a narrowed hero id would show in both the report and the
    // restore head.
    addHero("hero", 10, 123456789012LL);
    CIAPGoodsManager::instance()->OnBuyResponseForAndroid("order", 1, "r", 2, 3);
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(readReport(frames[0]).heroId, 123456789012LL);
    EXPECT_EQ(CIAPGoodsManager::instance()->getRestoreRecordHead(), "7:33000:123456789012");
}

TEST_F(PaymentTest, BuyForAndroidReportsKindOneFields)
{
    platform(337);  // its low byte, 81, is the store callback's kind, not this one's
    CIAPGoodsManager::instance()->buyForAndroid("prod", 5, 8, 9);
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    const pk::U2GS_CIAPWebServerParam m = readReport(frames[0]);
    EXPECT_EQ(m.platform, 1) << "kind 1";
    EXPECT_EQ(m.accountName, "acc-name");
    EXPECT_EQ(m.os, "android");
    EXPECT_EQ(m.productId, "prod");
    EXPECT_EQ(m.number1, 5);
    EXPECT_EQ(m.text2, "");
    // The 8 and 9 passed in do not appear in the report: these two numbers stay 0 and the text
    // stays empty.
    EXPECT_EQ(m.number2, 0);
    EXPECT_EQ(m.number3, 0);
}

// The platform decides whether machine information is sent: 1651 has flag 0 and sends nothing for
// either event, while 1752 has flag 2102 and sends one frame for each.
TEST_F(PaymentTest, MachineInfoReportsOnlyOnTheFivePlatforms)
{
    EXPECT_EQ(getVrelPlatformFlag(1881), 1001);
    EXPECT_EQ(getVrelPlatformFlag(1752), 2102);
    EXPECT_EQ(getVrelPlatformFlag(1751), 2101);
    EXPECT_EQ(getVrelPlatformFlag(1641), 1001);
    EXPECT_EQ(getVrelPlatformFlag(1651), 0);

    platform(1651);
    OnConfigUpdated("127.0.0.1", 5000);
    OnRoleSelected(77, true);
    // Reading here also shows that the peer has nothing pending before the platform changes.
    EXPECT_TRUE(sent(20).empty());

    platform(1752);
    updateGlobal::getInstance()->m_macAddress = "02:00:00:aa:bb:cc";
    OnConfigUpdated("login.example", 5000);
    OnRoleSelected(77, true);
    OnRoleSelected(78, false);
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_EQ(frames[0].id, 558);
    pk::U2LS_Drovask_Norbeth info;
    ASSERT_TRUE(testsupport::decode(frames[0].body, pk::ReadU2LS_Drovask_Norbeth, info));
    EXPECT_EQ(info.platformFlag, 2102);
    EXPECT_EQ(info.appOpenTime, g_appOpenTimestamp);
    // The stored MAC address serves as the device id when there is one; the next test covers the
    // fallback.
    EXPECT_EQ(info.deviceId, "02:00:00:aa:bb:cc");

    for (int i : {1, 2}) {
        ASSERT_EQ(frames[i].id, 1337);
        pk::U2GS_VNsFrom role;
        ASSERT_TRUE(testsupport::decode(frames[i].body, pk::ReadU2GS_VNsFrom, role));
        // The wire field runs against the argument: a call with true arrives as 0 and one with
        // false as 1. Player 77 was sent first, so the frames are told apart by their order.
        EXPECT_EQ(role.selected, i == 1 ? 0 : 1);
        EXPECT_EQ(role.platformFlag, 2102);
        EXPECT_EQ(role.playerId, i == 1 ? 77 : 78);
    }
}

TEST_F(PaymentTest, MachineInfoFallsBackToTheImeiAndSendsEachServerInfo)
{
    platform(1881);
    // The MAC address is empty in this test, so the device id comes from the host's answer to this
    // method.
    record("com/velqomart/quorvel/C2Java", "getIMEI", "()Ljava/lang/String;", std::string("imei-1"));
    OnConfigUpdated("x", 1);  // sent: the report is now marked as sent
    OnConfigUpdated("", 0);   // nothing: one was sent before in the process
    OnConfigUpdated("a", 0);  // each server info reports again
    OnConfigUpdated("", 1);
    OnConfigUpdated(nullptr, 1);
    // The five calls are read back together, so the three expected frames are a total. The last
    // one is decoded to show that a repeated report still carries the device id.
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 3u);
    pk::U2LS_Drovask_Norbeth info;
    ASSERT_TRUE(testsupport::decode(frames.back().body, pk::ReadU2LS_Drovask_Norbeth, info));
    EXPECT_EQ(info.deviceId, "imei-1");
    EXPECT_EQ(info.platformFlag, 1001);
}

}  // namespace
