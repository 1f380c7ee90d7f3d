// The welfare messages from a loopback peer: sign-in and seven-day frames cut
// short are dropped with a log line while the connection stays; the page
// addresses the server names replace the built-in ones only when they are
// https on an allowed host.
#include "CustomerCenter/CustomerCenter.h"
#include "gameui/welfare/CDailySignUI.h"
#include "gameui/welfare/CSevenDaysUI.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_welfare.h"

namespace {

using handlertest::rawFrame;

// The seven-days panel is a singleton that outlives each fixture object, so this fixture adds a
// teardown for it to the handler world it builds on.
class WelfareHandlers : public handlertest::HandlerWorld {
protected:
    void TearDown() override
    {
        // The panel goes first, while the base's world still stands; the base's own teardown comes
        // last.
        CSevenDaysUI::instance()->uninit();
        HandlerWorld::TearDown();
    }
};

}  // namespace

TEST_F(WelfareHandlers, FramesCutShortAreDroppedAndTheConnectionStays)
{
    // A whole frame first gives the panel known values, so the checks after the bad frames have
    // something to compare with.
    pk::GS2U_SevenDaysInfo seven{};
    seven.days = 2;
    seven.state[0] = 2;
    deliver(QV_FRAME(GS2U_SevenDaysInfo, seven));
    ASSERT_EQ(2, CSevenDaysUI::instance()->getRecvDays());
    // The message counts days from 0 and the panel from 1: state[0] comes back as getState(1).
    ASSERT_EQ(2, CSevenDaysUI::instance()->getState(1)->state);

    const struct {
        const char* what;
        std::string frame;
    } cases[] = {
        {"964 with one byte of two", rawFrame(pk::MSG_GS2U_PlayerSigninInfo, std::string(1, '\x01'))},
        {"966 with four bytes of five", rawFrame(pk::MSG_GS2U_PlayerSignInResult, std::string(4, '\0'))},
        {"1418 with three bytes of four", rawFrame(pk::MSG_GS2U_GetSevenDaysRewardResp, std::string(3, '\0'))},
        {"1419 with five bytes of eight", rawFrame(pk::MSG_GS2U_SevenDaysInfo, std::string(5, '\x09'))},
        {"1244 with two bytes of four", rawFrame(pk::MSG_GS2U_ResultOffLineExp, std::string(2, '\x01'))},
    };
    // The count is taken anew before each frame, so each case must add exactly one log line of its
    // own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = logCount("dropped: body of");
        deliver(c.frame);
        EXPECT_EQ(before + 1, logCount("dropped: body of"));
        EXPECT_TRUE(g_Net.IsConnected());
    }
    // The cut 1419 body is filled with 0x09 bytes, so even a partly read day count would no longer
    // be 2.
    EXPECT_EQ(2, CSevenDaysUI::instance()->getRecvDays()) << "nothing taken from a bad frame";
    // The cut 966 body is all zeros, and result 0 is what sets this flag in the whole frame below;
    // a handler that read the short body would show here.
    EXPECT_FALSE(CDailySignUI::instance()->justSigned());

    // A whole frame after them is still read.
    pk::GS2U_PlayerSignInResult result{};
    result.result = 0;
    result.day = 3;
    deliver(QV_FRAME(GS2U_PlayerSignInResult, result));
    EXPECT_TRUE(CDailySignUI::instance()->justSigned());
}

TEST_F(WelfareHandlers, ServerAddressesAreTakenOnlyWhenHttpsOnAnAllowedHost)
{
    const std::string builtInGift = g_WebGiftURL;
    const std::string builtInHelper = g_helperURL;
    // The built-in addresses must pass the same check as those the server names.
    for (const std::string* builtIn : {&g_WebGiftURL, &g_WebEggURL, &g_CommunityURL, &g_helperURL})
        EXPECT_TRUE(CustomerCenter::isAllowedUrl(builtIn->c_str())) << *builtIn << ": the web view opens it";
    struct Case {
        const char* what;
        const char* url;
        bool taken;
    };
    const Case cases[] = {
        {"http", "http://event.velqomart.com/event/x.html?", false},
        {"another host", "https://event.elsewhere.example/x.html?", false},
        {"a look-alike host", "https://velqomart.com.elsewhere.example/x", false},
        {"empty", "", false},
        {"https on the allowed host", "https://event.velqomart.com/event/gift.html?", true},
    };
    // These three hold the expected values and move on only when a case is taken. The accepted
    // address comes last, so every refusal is compared with the built-in ones.
    std::string gift = builtInGift;
    std::string egg = g_WebEggURL;
    std::string community = g_CommunityURL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pk::GS2U_GetLotterAddr m1;
        m1.url = c.url;
        pk::GS2U_GetColorEggAddr m2;
        m2.url = c.url;
        pk::GS2U_GetLotterPageAddr m3;
        m3.url = c.url;
        // The three frames go back to back in one delivery, so each has to be found where the one
        // before it ends.
        deliver(QV_FRAME(GS2U_GetLotterAddr, m1) + QV_FRAME(GS2U_GetColorEggAddr, m2) +
                QV_FRAME(GS2U_GetLotterPageAddr, m3));
        if (c.taken)
            gift = egg = community = c.url;
        EXPECT_EQ(gift, g_WebGiftURL);
        EXPECT_EQ(egg, g_WebEggURL);
        EXPECT_EQ(community, g_CommunityURL);
        EXPECT_TRUE(g_Net.IsConnected());
    }
    // The helper address: an empty one clears it, a refused one leaves it.
    pk::GS2U_HelperUrl helper;
    // This address fails on both scheme and host. It must come before the empty one, while the
    // built-in helper is still there to compare with.
    helper.url = "http://activity.elsewhere.example/h";
    deliver(QV_FRAME(GS2U_HelperUrl, helper));
    EXPECT_EQ(builtInHelper, g_helperURL);
    helper.url = "";
    deliver(QV_FRAME(GS2U_HelperUrl, helper));
    // Empty means something else here: the three page addresses above keep their value when sent
    // an empty one.
    EXPECT_EQ("", g_helperURL);
}
