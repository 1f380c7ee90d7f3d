// The in-game account windows against the test server: the faction change
// box and its answers with the cool-down, and the phone binding's code
// request, countdown, binding and reward frames.
#include "game/login/LobbyTestSupport.h"

#include "common/tables/GlobalSetup.h"
#include "gameui/faction/CFaction.h"
#include "gameui/login/CBoundPhone.h"

using namespace lobbytest;

namespace {

// The windows under test are singletons that outlive a test, so this fixture closes them itself
// and offers helpers for entering the world and for counting what the server received.
class AccountWindows : public LobbyFixture {
protected:
    void TearDown() override
    {
        // Both windows are taken down before the base fixture ends the lobby and server they were
        // used with. The code countdown is reset separately so that the next test does not start
        // inside a wait.
        CBoundPhone::instance()->unInit();
        CBoundPhone::instance()->setGetCodeTime(0);
        CFaction::instance()->unInit();
        LobbyFixture::TearDown();
    }
    // A character in the world: the server takes in-game requests from here on.
    void enterWorld()
    {
        // The character is created on the server before the login, because the lobby can offer for
        // entry just what the server's list contains.
        ASSERT_TRUE(server.ok("character alice Anna level=12"));
        enterWorldFromLobby();
    }
    int seen(const std::string& text)
    {
        // Counts matching lines where server.saw would answer yes or no. The tests need the number
        // to prove that a request was sent not at all, or exactly once.
        int n = 0;
        for (const std::string& line : server.process.lines())
            if (line.find(text) != std::string::npos)
                ++n;
        return n;
    }
    UI* phone(const char* name) { return in(CBoundPhone::kLayout, name); }
};

}  // namespace

TEST_F(AccountWindows, FactionAnswersAndCoolDowns)
{
    struct Case {
        int result;
        int value;
        const char* tip;
    };
    // For result 2 the value is a remaining time in seconds, shown in its largest whole unit:
    // 90000 is a day and an hour and gives "1 days", 3599 gives 59 minutes. Anything from 1 to 59
    // seconds would round down to nothing, so 59 shows as one minute, while zero and negative
    // values give no text. Results 9 and -1 share one tip.
    const Case cases[] = {
        {0, 0, "t911"},          {1, 0, "t912"},       {3, 0, "t913"},       {8, 0, "t918"},
        {9, 0, "t919"},          {-1, 0, "t919"},      {2, 90000, "1 days"}, {2, 7200, "2 hours"},
        {2, 3599, "59 minutes"}, {2, 59, "1 minutes"}, {2, 0, ""},           {2, -5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tip, CFaction::answerText(c.result, c.value)) << c.result << " " << c.value;
}

TEST_F(AccountWindows, TheFactionBoxSendsAtOnceAndShowsTheServersAnswer)
{
    enterWorld();
    // A day and an hour: a slow second between the two changes still leaves a whole day.
    ASSERT_TRUE(server.ok("faction-cooldown 90000"));
    CFaction::instance()->showFactionBoxUI();
    UI* box = window(CFaction::kLayout);
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isMonopolizeTouch());
    tapOn(box->findUI("NO"));
    EXPECT_FALSE(box->isVisible());
    // The space after the message name ends the match there, so a longer name with the same
    // beginning is not counted.
    EXPECT_EQ(0, seen("recv game 2 U2GS_ChangeFaction "));

    CFaction::instance()->showFactionBoxUI();
    EXPECT_EQ(box, window(CFaction::kLayout)) << "the box is reused";
    tapOn(box->findUI("YES"));
    EXPECT_FALSE(box->isVisible());
    ASSERT_TRUE(runUntil([&] { return lastTip() == "t911"; }));
    // The second request is made after the first answer has been seen, so the cool-down is already
    // running. Of its 90000 seconds at least 86400 must remain for the text to say a day.
    CFaction::instance()->showFactionBoxUI();
    tapOn(box->findUI("YES"));
    ASSERT_TRUE(runUntil([&] { return lastTip() == "1 days"; })) << "the day-long cool-down";
}

TEST_F(AccountWindows, PhoneBindingFromTheCodeRequestToTheBinding)
{
    enterWorld();
    // Fixing the code on the server lets the test type the right one later without reading it from
    // anywhere.
    ASSERT_TRUE(server.ok("phone-code AB12cd34"));
    ASSERT_EQ(1, CBoundPhone::instance()->init());
    CBoundPhone::instance()->show();
    // 30 frames of 0.05 seconds give the window 1.5 seconds to arrive before its parts are tapped.
    frames(30, 0.05f);
    UI* window = CBoundPhone::instance()->getmRegUI();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->isVisible());
    UI* getCode = phone("Button11");
    EXPECT_EQ("t1009", getCode->getText());

    // This is the very code the server will accept, so the refusal can come from nothing but the
    // missing request.
    edit(CBoundPhone::kLayout, "InputBox2")->setText("AB12cd34");
    tapOn(phone("Button12"));
    EXPECT_EQ("t1013", lastTip()) << "no code asked for yet";

    edit(CBoundPhone::kLayout, "InputPhoneNumber")->setText("1380013800");
    tapOn(getCode);
    EXPECT_EQ("t1011", lastTip()) << "10 digits";
    EXPECT_EQ(0, CBoundPhone::instance()->getGetCodeTime());

    // With 11 digits the number passes. The wait and the button's new text start with the tap
    // itself, before the server has answered.
    edit(CBoundPhone::kLayout, "InputPhoneNumber")->setText("13800138000");
    tapOn(getCode);
    EXPECT_EQ(CBoundPhone::kWaitSeconds, CBoundPhone::instance()->getGetCodeTime());
    EXPECT_EQ("Wait(60)", getCode->getText());
    EXPECT_EQ("13800138000", CBoundPhone::instance()->getThePhoneNumber());
    ASSERT_TRUE(serverSees("BoundPhoneRequestCodeResult"));
    EXPECT_TRUE(server.saw("phone=\"13800138000\" loginServerId="));
    tapOn(getCode);
    // A few more frames give a wrongly sent second request the time to reach the server's log
    // before the lines are counted.
    frames(5, 0.01f);
    EXPECT_EQ(1, seen("recv game 2 BoundPhoneRequestCodeRequest")) << "no second request during the wait";

    // The countdown takes whole seconds: 1.5 turns 60 into 59, and the half second is not carried
    // over to the next call.
    CBoundPhone::instance()->updateGetCodeTime(1.5f);
    EXPECT_EQ(59, CBoundPhone::instance()->getGetCodeTime()) << "one second, the rest dropped";
    EXPECT_EQ("Wait(59)", getCode->getText());

    // An empty code and one of the wrong form each get their own tip.
    edit(CBoundPhone::kLayout, "InputBox2")->setText("");
    tapOn(phone("Button12"));
    EXPECT_EQ("t1012", lastTip());
    edit(CBoundPhone::kLayout, "InputBox2")->setText("123");
    tapOn(phone("Button12"));
    EXPECT_EQ("t1021", lastTip());

    // Eight letters and digits have the right form, so this code goes out and the refusal is the
    // server's. That is why the tip is waited for instead of being read right after the tap.
    edit(CBoundPhone::kLayout, "InputBox2")->setText("ZZ99zz99");
    tapOn(phone("Button12"));
    ASSERT_TRUE(runUntil([&] { return lastTip() == "t1019"; })) << "the wrong code";
    EXPECT_EQ("", edit(CBoundPhone::kLayout, "InputBox2")->getText()) << "emptied for a new try";
    EXPECT_FALSE(server.saw("ZZ99zz99")) << "the code is a secret in the server's log";

    edit(CBoundPhone::kLayout, "InputBox2")->setText("AB12cd34");
    tapOn(phone("Button12"));
    ASSERT_TRUE(runUntil([&] { return lastTip() == "t1017"; }));
    frames(30, 0.05f);
    EXPECT_FALSE(window->isVisible()) << "bound: the window closes";

    // The countdown goes on after the window has closed. With at most 59 seconds left, 59 steps of
    // one second end it, and the button gets its first text back.
    for (int i = 0; i < 59; ++i)
        CBoundPhone::instance()->updateGetCodeTime(1.f);
    EXPECT_EQ(0, CBoundPhone::instance()->getGetCodeTime());
    EXPECT_EQ("t1009", getCode->getText());
}

TEST_F(AccountWindows, RewardsFillTheFramesInOrderSkippingEmptyOnes)
{
    GlobalSetup* constants = GlobalSetup::instance();
    // The constants are shared by the whole process, so a copy is kept and written back as soon as
    // init has filled the frames from the changed ones.
    const GlobalSetup saved = *constants;
    constants->RewardId1 = 1001;
    constants->amount1 = 5;
    // The id alone decides whether a reward exists. The amount 9 beside the id 0 must therefore
    // not turn up among the numbers read below.
    constants->RewardId2 = 0;
    constants->amount2 = 9;
    constants->RewardId3 = 1004;
    constants->amount3 = 2;
    constants->RewardId4 = 0;
    ASSERT_EQ(1, CBoundPhone::instance()->init());
    *constants = saved;
    EXPECT_TRUE(phone("FrameBase1")->isVisible());
    EXPECT_EQ(1001, phone("FrameBase1")->getTag());
    EXPECT_TRUE(phone("FrameBase2")->isVisible()) << "the third reward takes the second frame";
    EXPECT_EQ(1004, phone("FrameBase2")->getTag());
    EXPECT_FALSE(phone("FrameBase3")->isVisible());
    EXPECT_FALSE(phone("FrameBase4")->isVisible());
    std::vector<std::string> counts;
    // The amounts are separate elements placed directly in the window, not inside the frames.
    // Reading the children in order gives "5" and then "2", matching the frames. They ignore touch
    // so that they do not catch a tap meant for what lies beneath.
    for (eng::Node* child : CBoundPhone::instance()->getmRegUI()->getChildren()) {
        if (auto* ui = dynamic_cast<UI*>(child); ui && ui->getName() == "EquipQualityIcon") {
            counts.push_back(ui->getText());
            EXPECT_TRUE(ui->isIgnoreTouch());
        }
    }
    EXPECT_EQ((std::vector<std::string>{"5", "2"}), counts);
    EXPECT_FALSE(check_str("12a"));
    EXPECT_TRUE(check_str("0123456789"));
    // The check looks for characters other than digits, so an empty string passes it.
    EXPECT_TRUE(check_str(""));
}
