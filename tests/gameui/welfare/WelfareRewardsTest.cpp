// The welfare rewards over the sample world: the sign-in state's handling
// (when the welfare centre opens and on which page, the sign button, the
// hub's highlight and the remembered notice value), the seven-day rows'
// states and the main screen's seven-day button, the offline experience's
// numbers, the welfare centre's pages, and the share dialog offered once a
// hero name; the prize draw's highlights drawn on their cells.
#include <algorithm>
#include <iterator>
#include <limits>

#include "gameui/WelfareTestSupport.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "engine/SettingsStore.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/welfare/CDailySignUI.h"
#include "gameui/welfare/CGoldTreeUI.h"
#include "gameui/welfare/COfflineExpAddUI.h"
#include "gameui/welfare/CSevenDaysUI.h"
#include "gameui/welfare/CWelfareUI.h"
#include "gameui/welfare/MFPrizeDrawCenter.h"
#include "gameui/welfare/MFShareFaceBookShare.h"
#include "gameui/welfare/MFShareWeiboUI.h"
#include "gameui/welfare/WelfarePicture.h"
#include "protocol/pk_player_welfare.h"
#include "protocol/pk_player_world.h"
#include "support/ElementEvents.h"

namespace {

using welfaretest::WelfareTest;

// Feeds server messages straight into their pk::On handlers and compares what the welfare windows,
// the hub and the main screen's buttons then show. The windows are singletons and the remembered
// notices sit in g_ClientSetup, so state passes from one step to the next unless a test resets it.
// A test enters the world first, then sends its state, and runs frames wherever a window has to
// finish opening or closing. Drained outgoing messages, tips and picture holder counts serve as
// evidence beside the windows' own texts.
class WelfareRewards : public WelfareTest {
protected:
    void TearDown() override
    {
        // The notice list is global and the seven-day window is a singleton, so both are emptied
        // here, before the base class takes the world down.
        g_ClientSetup.setNoticeInfo(0, "", ClientSetup::TYPE_CLEAR);
        CSevenDaysUI::instance()->uninit();
        WelfareTest::TearDown();
    }
    static void signinInfo(int signedToday, int days)
    {
        pk::GS2U_PlayerSigninInfo m{};
        // Despite its name, the field open carries whether the hero has signed today: 0 leaves the
        // sign button on, 1 turns it off.
        m.open = static_cast<int8_t>(signedToday);
        m.days = static_cast<int8_t>(days);
        pk::OnGS2U_PlayerSigninInfo(&m);
    }
    static void sevenInfo(int count, std::initializer_list<int> states)
    {
        pk::GS2U_SevenDaysInfo m{};
        m.days = static_cast<int8_t>(count);
        int n = 0;
        // States are given for day 1 first, so day d lands at index d - 1. Callers pass seven
        // values; the list must not outgrow the message's array, since the loop has no bound of
        // its own.
        for (int s : states)
            m.state[n++] = static_cast<int8_t>(s);
        pk::OnGS2U_SevenDaysInfo(&m);
    }
};

}  // namespace

// Runs the cases on one hero in one world, so each pass must undo the last: level, notice list and
// the centre itself are set anew before the message is sent.
TEST_F(WelfareRewards, SigninStateOpensTheCentreAndSetsTheButton)
{
    // The remembered value works as a daily switch. An unsigned state puts it back to 0, even at
    // level 11 where nothing opens. A signed state at level 12 finds the 0, opens page 0 and
    // raises it to 1, so the next signed state opens nothing.
    struct Case {
        const char* what;
        int level;
        int signedToday;
        int notice;  // the hero's remembered notice value; -1: not remembered
        bool justSigned;
        int openedPage;  // -1: the centre stays closed
        bool buttonOn;
        int noticeAfter;
    };
    const Case cases[] = {
        {"level 12, not signed: the sign-in page", 12, 0, 1, false, 2, true, 0},
        {"level 11, not signed: nothing opens, the value is reset", 11, 0, 1, false, -1, true, 0},
        {"level 12, signed, value 0: the notice once", 12, 1, 0, false, 0, false, 1},
        {"level 12, signed, value 1: nothing opens", 12, 1, 1, false, -1, false, 1},
        {"right after the hero's own sign-in: nothing opens", 12, 1, 0, true, -1, false, 0},
        {"a hero not remembered never gets the notice", 40, 1, -1, false, -1, false, -1},
        {"level 11, signed, value 0", 11, 1, 0, false, -1, false, 0},
    };
    ASSERT_NE(nullptr, enter(12));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->setLevel(c.level);
        g_ClientSetup.setNoticeInfo(0, "", ClientSetup::TYPE_CLEAR);
        // A value can be set for a hero once the name has been added, hence ADD before SET. With
        // -1 both are skipped, the name stays unknown, and getNoticeInfo still gives -1 at the end
        // of the case.
        if (c.notice >= 0) {
            g_ClientSetup.setNoticeInfo(0, hero->GetName().c_str(), ClientSetup::TYPE_ADD);
            g_ClientSetup.setNoticeInfo(c.notice, hero->GetName().c_str(), ClientSetup::TYPE_SET);
        }
        CWelfareUI* centre = CWelfareUI::instance();
        // An open centre keeps its page, so one left open by the previous case would spoil both
        // the isOpen and the page check. The frames that follow let the closing run out.
        centre->close();
        for (int i = 0; i < 40; ++i)
            frame();
        UI* signPage = CDailySignUI::instance()->getUI();
        ASSERT_NE(nullptr, signPage);
        // A successful result raises the justSigned flag, and the next sign-in state uses it up.
        // Without the flag, level 12, signed and value 0 would open the notice page as in the
        // third case; with it the centre stays closed and the value stays 0.
        if (c.justSigned) {
            pk::GS2U_PlayerSignInResult r{};
            r.result = 0;
            r.day = 3;
            pk::OnGS2U_PlayerSignInResult(&r);
            ASSERT_TRUE(CDailySignUI::instance()->justSigned());
        }
        signinInfo(c.signedToday, 4);
        EXPECT_FALSE(CDailySignUI::instance()->justSigned());
        EXPECT_EQ(c.openedPage >= 0, centre->isOpen());
        if (c.openedPage >= 0) {
            EXPECT_EQ(c.openedPage, centre->currentPage());
        }
        UI* button = CDailySignUI::instance()->signButton();
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(c.buttonOn, button->isEnable());
        EXPECT_EQ(c.buttonOn ? "Sign" : "Done", textOf(button));
        // The sign-in entry is page 0, entry 0 of the hub; its highlight goes with the button, lit
        // as long as today's sign-in is still open.
        EXPECT_EQ(c.buttonOn, CGiftShortUI::instance()->getShortShowAnimation(0, 0));
        EXPECT_EQ(c.noticeAfter, g_ClientSetup.getNoticeInfo());
        EXPECT_EQ("<C=255,0,0>4</C>", textOf(CDailySignUI::instance()->daysText()));
    }
}

// Sends a success and a refusal to the result handler, then presses the sign button and looks for
// the request, and last compares the rows with the sign-in table.
TEST_F(WelfareRewards, SigninResultTipsAndAsksAgain)
{
    ASSERT_NE(nullptr, enter(20));
    ASSERT_NE(nullptr, CDailySignUI::instance()->getUI());
    // The return value is dropped on purpose: the call takes out the messages gathered while
    // entering the world, so later checks see new ones.
    sent();
    const struct {
        int result;
        const char* tip;
    } cases[] = {{0, "Signed"}, {-1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Clears the earlier tip. Otherwise the refusal, which shows none, would still read
        // "Signed" from the case before.
        MessageTips::instance()->unInit();
        // An unsigned state turns the button on and clears justSigned, so both cases start alike.
        // Afterwards the success has turned the button off while the refusal has left it on, and
        // both have set the flag.
        signinInfo(0, 1);
        pk::GS2U_PlayerSignInResult r{};
        r.result = c.result;
        r.day = 2;
        pk::OnGS2U_PlayerSignInResult(&r);
        EXPECT_EQ(c.tip, lastTip());
        EXPECT_TRUE(CDailySignUI::instance()->justSigned());
        EXPECT_EQ(c.result != 0, CDailySignUI::instance()->signButton()->isEnable());
        frameUntil([&] { return !sent().empty(); }, 20);
    }
    // The sign button sends the request.
    signinInfo(0, 1);
    sent();
    BtnOnEnterDaySign(nullptr, nullptr);
    bool signed965 = false;
    frameUntil([&] {
        // The outcome is gathered with "or" because each call to sent() hands over a fresh batch;
        // a request found in one frame must not be forgotten when the next batch is empty.
        for (const auto& s : sent())
            signed965 = signed965 || s.id == pk::MSG_U2GS_Signin;
        return signed965;
    });
    EXPECT_TRUE(signed965);
    // The rows: one per sample record, titled by their number.
    const auto& rows = CDailySignUI::instance()->rows();
    ASSERT_EQ(CSignCfg::instance()->getSigns().size(), rows.size());
    // Stops the test here if there are no rows, since front() below needs at least one.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ("Day 1", textOf(rows.front()->m_title));
    EXPECT_EQ(1001, rows.front()->m_cells[0]->getTag());
}

// Sends three successive states through the same window and buttons: one with days to claim, one
// with nothing left, and one whose count lies past the seven days.
TEST_F(WelfareRewards, SevenDayStatesShapeTheRowsAndTheMainButton)
{
    ASSERT_NE(nullptr, enter(20));
    CSevenDaysUI* seven = CSevenDaysUI::instance();
    const UI* button = hud()->getMainShortBtn(eMainShortBtn_SevenGift).button;
    const QVUIAnimation* glow = hud()->getMainShortBtn(eMainShortBtn_SevenGift).animation;
    ASSERT_NE(nullptr, button);

    seven->open();
    EXPECT_EQ(nullptr, seven->getWindow()) << "before any state the count is 8: nothing opens";
    EXPECT_FALSE(button->isVisible());

    // The count is 3 and the states belong to days 1 to 7: day 1 is claimed (2), day 2 was sent as
    // 0, day 3 is claimable (1), and the rest are still to come.
    sevenInfo(3, {2, 0, 1, 0, 0, 0, 0});
    EXPECT_TRUE(button->isVisible());
    ASSERT_NE(nullptr, glow);
    EXPECT_TRUE(glow->isVisible());
    seven->open();
    ASSERT_NE(nullptr, seven->getWindow());
    ASSERT_EQ(7u, seven->rows().size());
    EXPECT_EQ(1, welfare::pictureHolders(welfare::kLoliPicture));

    struct Row {
        int day;
        int state;
        bool buttonShown, buttonOn;
        const char* caption;
        bool black, claimed, closed;
    };
    // Day 2 was sent as 0 but is expected as 1, because it lies before the count of 3 and was not
    // claimed. Days 4 to 7 lie beyond the count, keep their 0, and show a disabled button under
    // the Black cover.
    const Row expected[] = {
        {1, 2, false, false, nullptr, false, true, false},
        {2, 1, true, true, "Claim", false, false, false},  // a past day left: claimable
        {3, 1, true, true, "Claim", false, false, false},
        {4, 0, true, false, "Tomorrow", true, false, false},
        {5, 0, true, false, "After tomorrow", true, false, false},
        {6, 0, true, false, "In 2 days", true, false, false},
        {7, 0, true, false, "In 3 days", true, false, false},
    };
    for (const Row& r : expected) {
        SCOPED_TRACE(r.day);
        EXPECT_EQ(r.state, seven->getState(r.day)->state);
        // Rows count from 0 and days from 1, so day 7 is row 6.
        UI* root = seven->rows()[size_t(r.day - 1)]->m_root;
        ASSERT_NE(nullptr, root);
        UI* claim = root->findUI("Button1");
        EXPECT_EQ(r.buttonShown, claim->isVisible());
        EXPECT_EQ(r.buttonOn, claim->isEnable());
        // Day 1 has no caption to compare, as its button is hidden once the reward is claimed.
        if (r.caption) {
            EXPECT_EQ(r.caption, textOf(claim));
        }
        EXPECT_EQ(r.black, root->findUI("Black")->isVisible());
        EXPECT_EQ(r.claimed, root->findUI("statu2")->isVisible());
        EXPECT_EQ(r.closed, root->findUI("statu1")->isVisible());
    }

    // None claimable: the glow goes off; a count past 7 hides the button.
    sevenInfo(2, {2, 2, 0, 0, 0, 0, 0});
    // With a count of 2, days 1 and 2 are both claimed and the zeros from day 3 on lie in the
    // future, so none of them turns claimable and the glow has no reason to stay.
    EXPECT_FALSE(glow->isVisible());
    sevenInfo(8, {2, 2, 3, 3, 3, 3, 3});
    EXPECT_FALSE(button->isVisible());
    // Days run from 1 to 7; the neighbours 0 and 8 yield null, so callers must check the pointer
    // before reading a state.
    EXPECT_EQ(nullptr, seven->getState(0));
    EXPECT_EQ(nullptr, seven->getState(8));

    // A claim result outside 0 to 3 shows no tip and asks again.
    MessageTips::instance()->unInit();
    // Empties the outgoing messages first, so that a state request found below was caused by the
    // reward response.
    sent();
    pk::GS2U_GetSevenDaysRewardResp resp{};
    resp.result = 7;
    pk::OnGS2U_GetSevenDaysRewardResp(&resp);
    EXPECT_EQ("", lastTip());
    bool asked = false;
    frameUntil([&] {
        for (const auto& s : sent())
            asked = asked || s.id == pk::MSG_U2GS_GetSevenStateReward;
        return asked;
    });
    EXPECT_TRUE(asked);
    seven->close();
    // Closing the window gives back its single hold on the picture, the one counted as 1 after
    // opening.
    EXPECT_EQ(0, welfare::pictureHolders(welfare::kLoliPicture));
}

// Checks the sums shown for money redemption over several absences and VIP states, then follows
// one gold redemption to its success and one refusal.
TEST_F(WelfareRewards, OfflineExperienceCountsHalfHoursAndTheVipBonus)
{
    // The sample row of level L: money experience 100 L, cost 50 L, gold experience 160 L,
    // cost L / 10 (at least 1); VIP bonuses 5, 10, 15, 20, 30.
    struct Case {
        // Time counts in whole half hours: 5399 / 1800 gives 2, shown as 1.0 hours, while 1799
        // gives 0. At level 5 the money experience is 2 * 100 * 5 = 1000, and the 15 percent bonus
        // adds 150. For the trial VIP at level 7 one half hour gives 700, and 5 percent of it is
        // 35.
        const char* what;
        int level, seconds, vipLevel;
        bool vipActive;
        const char* hours;
        int half, bonus, moneyExp, moneyBonus;
    };
    const Case cases[] = {
        {"5399 s: two half hours, 1.0 hours; silver VIP 15", 5, 5399, 3, true, "1.0", 2, 15, 1000, 150},
        {"1799 s: none", 5, 1799, 3, true, "0.0", 0, 15, 0, 0},
        {"negative counts as 0", 5, -30, 0, true, "0.0", 0, 0, 0, 0},
        {"diamond VIP ended: no bonus", 7, 3600, 5, false, "1.0", 2, 0, 1400, 0},
        {"trial VIP rounds toward zero", 7, 1800, 1, true, "0.5", 1, 5, 700, 35},
    };
    ASSERT_NE(nullptr, enter(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->setLevel(c.level);
        Variant::instance().setPlayerVariant(46, c.seconds);
        const double now = GameScene::GetScene()->getServerTimeStamp();
        VIPInfo vip;
        // The end time is set against the scene's server clock, an hour ahead or a minute past. An
        // ended VIP keeps its level 5 but earns a bonus of 0.
        vip.expireTime = c.vipActive ? int(now) + 3600 : int(now) - 60;
        hero->setVIPInfo(vip);
        // Set after the VIP info, which has a level field of its own that this test does not fill
        // in; the other order could lose the level.
        hero->setVIPLevel(static_cast<signed char>(c.vipLevel));
        COfflineExpAddUI* offline = COfflineExpAddUI::instance();
        offline->openOffLineExpAddUI();
        UI* window = offline->getWindow();
        ASSERT_NE(nullptr, window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(c.hours, textOf(window->findUI("hours")));
        EXPECT_EQ(c.half, offline->halfHours());
        EXPECT_EQ(c.bonus, offline->vipBonus());
        EXPECT_EQ(c.moneyExp, offline->moneyExp());
        EXPECT_EQ(c.moneyBonus, offline->moneyBonus());
        EXPECT_EQ(std::to_string(c.moneyExp) + "(+" + std::to_string(c.moneyBonus) + ")",
                  textOf(window->findUI("MoneyExp")));
        // The label names the silver rate itself, not the hero's: it reads 15% in the cases
        // without a bonus too.
        EXPECT_EQ("15%", textOf(window->findUI("SilveVIP")));
        offline->closeOffLineExpAddUI();
    }

    // A gold redemption's success: the tip shows the gold numbers, the hub's entry goes dark.
    hero->setLevel(10);
    // VIP level 0 brings the bonus to 0 although the end time left by the last case is still
    // ahead. At level 10 with 3600 seconds the gold experience is 2 * 160 * 10 = 3200, the number
    // the tip must show.
    hero->setVIPLevel(0);
    Variant::instance().setPlayerVariant(46, 3600);
    COfflineExpAddUI* offline = COfflineExpAddUI::instance();
    offline->openOffLineExpAddUI();
    CGiftShortUI::instance()->SetShortShowAnimation(0, 5, true);
    // Choosing gold comes before the result, because the result message below is given no amounts:
    // the window must remember which redemption was asked for. The question box is removed
    // unanswered and the server's reply delivered directly.
    offline->addExpByGold();
    MessageBoxUI::deleteAllBox();
    MessageTips::instance()->unInit();
    pk::GS2U_ResultOffLineExp done{};
    done.result = 1;
    pk::OnGS2U_ResultOffLineExp(&done);
    EXPECT_EQ("Got 3200 (+0)", lastTip());
    EXPECT_FALSE(offline->getWindow()->isVisible());
    EXPECT_FALSE(CGiftShortUI::instance()->getShortShowAnimation(0, 5));
    // The success has closed the window, so it is opened again; only then can the refusal show
    // that it leaves the window open.
    offline->openOffLineExpAddUI();
    done.result = -1;
    pk::OnGS2U_ResultOffLineExp(&done);
    EXPECT_EQ("No half hour", lastTip());
    EXPECT_TRUE(offline->getWindow()->isVisible()) << "a refusal leaves it open";
}

// Covers page switching first and then who holds the shared picture, with the seven-day window as
// a second, independent holder.
TEST_F(WelfareRewards, CentreKeepsItsPageAndSwitchesOnTouchDown)
{
    ASSERT_NE(nullptr, enter(20));
    CWelfareUI* centre = CWelfareUI::instance();
    centre->close();
    for (int i = 0; i < 40; ++i)
        frame();
    centre->open(0);
    frame();
    ASSERT_TRUE(centre->isOpen());
    EXPECT_EQ(0, centre->currentPage());
    ASSERT_NE(nullptr, centre->getPage(0)) << "the notice page";
    EXPECT_FALSE(centre->getTab(1)->isVisible()) << "the rewards tab is always hidden";
    centre->open(2);
    EXPECT_EQ(0, centre->currentPage()) << "an open centre keeps its page";

    // Pressing a tab switches at once, on touch down.
    for (int i = 0; i < 40; ++i)
        frame();
    // The point is taken after the frames above, when the window has come to rest, and serves for
    // both press and release. Measured during the opening, it could miss the tab.
    const eng::Point at = centreOf(centre->getTab(2));
    touchDown(at.x, at.y);
    for (int i = 0; i < 3; ++i)
        frame();
    // Read while the finger is still down, which is what tells a switch on press from one on
    // release.
    EXPECT_EQ(2, centre->currentPage());
    touchUp(at.x, at.y);
    frame();
    EXPECT_TRUE(centre->getPage(2)->isVisible());
    EXPECT_FALSE(centre->getPage(0)->isVisible());
    EXPECT_TRUE(centre->getTab(2)->isSelected());
    EXPECT_FALSE(centre->getTab(0)->isSelected());

    // The shared picture is held by page 4 while shown and by the recharge panel it
    // builds until the centre is torn down; the seven-day window's hold survives both.
    auto loaded = [] {
        // A picture the image centre does not know and one whose data is not loaded both count as
        // not loaded.
        const ImageResource* r = ImageCenter::instance().findResource(ImageCenter::pathKey(welfare::kLoliPicture));
        return r && r->GetResourceState() == kResourceLoaded;
    };
    centre->setPage(4);
    ASSERT_NE(nullptr, centre->getPage(4)) << "the recharge panel";
    // The holder count goes 2 for page 4 and its panel, 3 with the seven-day window, 2 after
    // leaving page 4, 1 after the centre's teardown, and 0 once the seven-day window closes. The
    // picture may be unloaded at the last step and not before.
    EXPECT_EQ(2, welfare::pictureHolders(welfare::kLoliPicture));
    sevenInfo(2, {1, 0, 0, 0, 0, 0, 0});
    CSevenDaysUI::instance()->open();
    EXPECT_EQ(3, welfare::pictureHolders(welfare::kLoliPicture));
    ASSERT_TRUE(loaded());
    centre->setPage(0);
    EXPECT_EQ(2, welfare::pictureHolders(welfare::kLoliPicture)) << "closing one never blanks the other";
    centre->close();
    EXPECT_FALSE(centre->isOpen());
    centre->unInit();
    EXPECT_EQ(1, welfare::pictureHolders(welfare::kLoliPicture));
    EXPECT_TRUE(loaded()) << "the recharge panel's teardown leaves the seven-day window its picture";
    centre->unInit();
    EXPECT_EQ(1, welfare::pictureHolders(welfare::kLoliPicture)) << "a second teardown lets go of nothing";
    CSevenDaysUI::instance()->close();
    EXPECT_EQ(0, welfare::pictureHolders(welfare::kLoliPicture));
    EXPECT_FALSE(loaded());
}

// Shows the dialog twice for the same hero: the first time it opens and records the name, the
// second time the record keeps it shut.
TEST_F(WelfareRewards, ShareDialogOpensOncePerHeroName)
{
    ASSERT_NE(nullptr, enter(20));
    // The record is kept in the settings store under the hero's name, which may outlast a run.
    // Removing it before and after keeps this test independent of earlier runs and leaves no trace
    // for later ones.
    eng::SettingsStore::getInstance()->removeKey(hero->GetName().c_str());
    MFShareWeiboUI* share = MFShareWeiboUI::shareInstance();
    ASSERT_NE(nullptr, share->getWindow());
    EXPECT_EQ(1, share->getWindow()->findUI("TeamHead4")->getTag());
    share->show(true);
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_TRUE(share->getWindow()->isVisible());
    EXPECT_EQ(1, eng::SettingsStore::getInstance()->getIntegerForKey(hero->GetName().c_str(), 0));
    share->show(false);
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_FALSE(share->getWindow()->isVisible());
    // The same call that opened the dialog before; the difference is the value 1 now stored under
    // the name. The frames after it give a wrong opening time to become visible.
    MFShareWeiboUI::shareInstance()->show(true);
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_FALSE(share->getWindow()->isVisible()) << "the name is done";
    eng::SettingsStore::getInstance()->removeKey(hero->GetName().c_str());
}

// The windows go with the world; a rules text told after the teardown (the next
// world's, before its windows are made) must not reach the old rules window.
// On the channel 1881 a level of 20 opens the social-share dialog with its share text and
// gift; the gift shows its tips, "Share" does nothing and "Later" closes the dialog. A level
// between the tens opens nothing.
TEST_F(WelfareRewards, ALevelOfTwentyOpensTheShareDialogWithItsTextAndGift)
{
    // The texts are replaced before the world is entered, so that whatever is built on entering
    // already finds them.
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts({{1821, "I reached level %d!"}}));
    // Starts one level short, so that the message carrying 20 is a real step up to a multiple of
    // ten.
    ASSERT_NE(nullptr, enter(19));
    GameScene::GetScene()->setPlatformID(1881);
    auto level = [](int value) {
        pk::PlayerPropertyChanged msg;
        // A property message is a list of index and value pairs; index 0 is the level.
        msg.values = {{0, value}};
        itemtest::deliverPlayer(pk::MSG_PlayerPropertyChanged, msg, pk::SizeOfPlayerPropertyChanged,
                                pk::WritePlayerPropertyChanged);
    };
    level(20);
    UI* dialog = window("Share_Facebook.ui");
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(frameUntil([&] { return atRest(dialog); }));
    MFShareFaceBookShare* share = MFShareFaceBookShare::ShareInstance();
    EXPECT_EQ(0, share->occasion());
    EXPECT_EQ(20, share->value());
    EXPECT_EQ("I reached level 20!", textOf(dialog->findUI("Account")));
    UI* gift = dialog->findUI("Lift");
    ASSERT_EQ(2u, gift->getChildrenCount()) << "the gift's icon and its quality frame";

    ASSERT_TRUE(testsupport::runEvent(gift));
    UI* tips = ItemTipsUI::instance()->getWindow();
    // The tips window may be null; the condition tests that first, so a missing window ends in a
    // failed wait and not in a null access two lines down.
    ASSERT_TRUE(frameUntil([&] { return tips && tips->isVisible(); })) << "the gift's tips";
    EXPECT_NE(std::string::npos, tips->findUI("ItemName")->getText().find("Gift pouch"));
    ItemTipsUI::instance()->show(false);
    // The dialog's buttons act on touch down, so that event is named here, unlike for the gift
    // above.
    ASSERT_TRUE(testsupport::runEvent(dialog->findUI("Button3"), TE_TOUCH_DOWN));
    EXPECT_TRUE(atRest(dialog)) << "the share itself is the platform's";
    ASSERT_TRUE(testsupport::runEvent(dialog->findUI("Button1"), TE_TOUCH_DOWN));
    ASSERT_TRUE(frameUntil([&] { return !dialog->isVisible(); }));

    level(21);  // a level between the tens: the dialog is not asked to open
    // Asks the open and close handler what was requested instead of looking at visibility: opening
    // takes frames, so a dialog just asked to open could still look closed here. The value staying
    // at 20 shows that it was not filled for level 21 either.
    EXPECT_FALSE(CMainUIOpenCloseHandle::instance()->getUIHandleData(dialog)->m_bOpen);
    EXPECT_EQ(20, share->value());
}

TEST_F(WelfareRewards, ThePrizeDrawsTeardownLetsGoOfBothItsWindows)
{
    ASSERT_NE(nullptr, enter(20));
    MFPrizeDrawCenter* draw = MFPrizeDrawCenter::ShareInstance();
    // Init builds the main and the help window; both are checked before the teardown, so the null
    // pointers after it prove a change.
    draw->Init();
    ASSERT_NE(nullptr, draw->GetMainUI());
    ASSERT_NE(nullptr, draw->GetHelpUI());
    draw->UnInit();
    EXPECT_EQ(nullptr, draw->GetMainUI());
    EXPECT_EQ(nullptr, draw->GetHelpUI());
    pk::GS2U_LotteryInfo info;
    info.text = "Rules";
    // The info arrives with no windows in place: the text must be stored for the next build
    // without touching either element that went.
    draw->OnGS2U_LotteryInfo(&info);
    EXPECT_EQ("Rules", draw->getRuleText());
}

TEST_F(WelfareRewards, TheMoneyTreesTeardownLetsGoOfItsWindow)
{
    ASSERT_NE(nullptr, enter(20));
    CGoldTreeUI* tree = CGoldTreeUI::instance();
    ASSERT_NE(nullptr, tree->getWindow());
    tree->unInit();
    EXPECT_EQ(nullptr, tree->getWindow());
    // With the window gone the click must not start a spin, so the first coin's rotation stays at
    // 0.
    tree->OnChickTree();  // spins no coin of the old window
    EXPECT_EQ(0.f, tree->getCoin(0).getRotation());
}

// The tree's yields are the server's int32 base plus step per harvest: their
// sum is shown within the int range whatever the server sends.
TEST_F(WelfareRewards, TheMoneyTreesYieldsAndWaitStayWithinTheirTexts)
{
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts(
        {{109, "h"}, {110, "m"}, {1580, "s"}, {1831, "Harvest %d gave %d"}, {1833, "Yield %d +%d for %d, up to %d"}}));
    ASSERT_NE(nullptr, enter(20));
    // A fixed server clock makes the remaining wait an exact number, since it is reckoned against
    // this time.
    GameScene::GetScene()->setServerTimeStamp(1000000);
    CGoldTreeUI* tree = CGoldTreeUI::instance();
    UI* window = tree->getWindow();
    ASSERT_NE(nullptr, window);
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // In the worked example the last harvest was the second of 3 - 1, giving 100 + 2 * 20 = 140,
    // and the limit of 10 leaves 9 steps, up to 100 + 9 * 20 = 280. Near the top, three times
    // 2147483642 is far past the int range and is held at 2147483647; near the bottom the sum is
    // held at -2147483648.
    const struct {
        const char* what;
        // The wait left is waitStart + wait - clock: 999000 + 3600 - 1000000 = 2600 seconds, or
        // 0h43m20s. With both fields at the int maximum it is 4293967294 seconds, so the sum needs
        // more than 32 bits. With the start at the minimum it is negative and shows as zero.
        int count, base, step, limit, waitStart, wait;
        const char *allGet, *income, *waitText;
    } cases[] = {
        {"the worked example", 3, 100, 20, 10, 999000, 3600, "Harvest 2 gave 140", "Yield 100 +20 for 9, up to 280",
         "0h43m20s"},
        {"base and step near the top", 3, kMax - 5, kMax - 5, 10, 999000, 3600, "Harvest 2 gave 2147483647",
         "Yield 2147483642 +2147483642 for 9, up to 2147483647", "0h43m20s"},
        {"base and step near the bottom", 2, kMin + 5, kMin + 5, 5, 999000, 3600, "Harvest 1 gave -2147483648",
         "Yield -2147483643 +-2147483643 for 4, up to -2147483648", "0h43m20s"},
        {"a wait past the int range", 1, 1, 1, 3, kMax, kMax, "Harvest 0 gave 1", "Yield 1 +1 for 2, up to 3",
         "1192768h41m34s"},
        {"a last harvest far in the past", 1, 1, 1, 3, kMin, kMax, "Harvest 0 gave 1", "Yield 1 +1 for 2, up to 3",
         "0h0m0s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pk::GS2U_playerGoldTreeInfo info{};
        info.planted = 1;
        info.pickings = int8_t(c.count);
        info.waitStart = c.waitStart;
        info.wait = c.wait;
        info.maxPickings = int8_t(c.limit);
        info.firstYield = c.base;
        info.yieldStep = c.step;
        pk::OnGS2U_playerGoldTreeInfo(&info);
        // A step of no time refreshes the tree without moving anything on, so the texts belong to
        // the message just handled.
        tree->update(0.f);
        EXPECT_EQ(c.allGet, textOf(window->findUI("allget")));
        EXPECT_EQ(c.income, textOf(window->findUI("InCome")));
        EXPECT_EQ(c.waitText, tree->waitText());
    }
}

TEST_F(WelfareRewards, PrizeHighlightsAreDrawnOnTheirCells)
{
    ASSERT_NE(nullptr, enter(20));
    // The shared effect sprite the highlights play is in (the HUD holds it).
    eng::ResourceLoader* loader = eng::ResourceLoader::getInstance();
    // Waiting and drawing alternate because a frame may take in finished loads and ask for new
    // ones. The limit of 200 rounds keeps a load that never ends from hanging the test.
    for (int i = 0; i < 200 && loader->pendingCount() > 0; ++i) {
        loader->waitUntilIdle();
        frame();
    }
    struct Cell {
        int16_t item;
        int16_t highlight;
    };
    // Five cells are highlighted and three are not, mixed in order, so a highlight drawn on a
    // neighbouring cell shows up as an error.
    const Cell cells[] = {{1001, 1}, {1002, 0}, {1003, 1}, {1004, 1}, {101, 0}, {102, 1}, {2001, 0}, {3002, 1}};
    pk::GS2U_LotteryInfo info;
    for (const Cell& c : cells)
        info.prizes.push_back(pk::NetLotteryItemData{c.item, 1, c.highlight});
    MFPrizeDrawCenter* draw = MFPrizeDrawCenter::ShareInstance();
    draw->OnGS2U_LotteryInfo(&info);
    // The window must have stopped moving before the picture is read, because cell positions are
    // used below as pixel coordinates.
    for (int i = 0; i < 60; ++i)
        frame();
    UI* window = draw->GetMainUI();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->isVisible());
    // Guards the indexing below, where cell i of the table is compared with item i of the draw.
    ASSERT_EQ(std::size(cells), draw->getItems().size());

    const std::vector<uint8_t> px = view.readPixels();
    ASSERT_TRUE(view.saveScreenshot(hudtest::outputFile("prize_highlights.png").string()));
    // The focus outline of the effect sprite.
    auto focusCyan = [](const hudtest::Pixel& p) { return p.r > 130 && p.r < 190 && p.g > 220 && p.b > 235; };
    // Serves the trace texts alone, which give positions relative to the window; the comparisons
    // themselves use screen positions.
    const eng::Point origin = window->getRealPos();
    // Less than the gap between two cells.
    constexpr int kMargin = 12;
    for (size_t i = 0; i < std::size(cells); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i + 1));
        const MFPrizeDrawItem& item = draw->getItems()[i];
        ASSERT_NE(nullptr, item.m_cell);
        ASSERT_NE(nullptr, item.m_anim);
        ASSERT_EQ(item.m_cell, item.m_anim->getParent()) << "the highlight is on its cell";
        // The animation exists on cells without a highlight too and is merely hidden, so
        // visibility is what tells them apart.
        EXPECT_EQ(cells[i].highlight == 1, item.m_anim->isVisible());
        const eng::Point at = item.m_cell->getRealPos();
        const int x0 = int(at.x), y0 = int(at.y);
        const int x1 = x0 + item.m_cell->getWidth(), y1 = y0 + item.m_cell->getHeight();
        // The outline's bounding box, searched around the cell.
        int left = x1 + kMargin, right = x0 - kMargin, bottom = y1 + kMargin, top = y0 - kMargin;
        // The box starts inside out, so a search that finds nothing leaves it that way. For a cell
        // from x 100 to 144, left starts at 156 and right at 88, and left > right then means no
        // outline.
        for (int y = y0 - kMargin; y < y1 + kMargin; ++y) {
            for (int x = x0 - kMargin; x < x1 + kMargin; ++x) {
                if (!focusCyan(rendertest::pixelAt(px, kWidth, kHeight, x, y)))
                    continue;
                left = std::min(left, x);
                // The right and top edges lie one past the last matching pixel, like x1 and y1,
                // which are start plus size. A single pixel at x = 100 gives 100 to 101.
                right = std::max(right, x + 1);
                bottom = std::min(bottom, y);
                top = std::max(top, y + 1);
            }
        }
        if (cells[i].highlight != 1) {
            EXPECT_GT(left, right) << "no outline on a cell without the highlight";
            // Without an outline the box still holds its inverted starting values, which mean
            // nothing to the edge comparisons below.
            continue;
        }
        // In the window's space the drawn box is the cell's (the outline is
        // inset by the transparent border its picture is packed with).
        const auto inWindow = [&](int x, int y) {
            return std::to_string(x - int(origin.x)) + "," + std::to_string(y - int(origin.y));
        };
        SCOPED_TRACE("cell " + inWindow(x0, y0) + " - " + inWindow(x1, y1) + ", drawn " + inWindow(left, bottom) +
                     " - " + inWindow(right, top));
        // The tolerance of 5 is smaller than the search margin of 12, so an outline standing out
        // too far is still measured in full and fails. One that was not drawn fails as well, as
        // left is then x1 + 12.
        EXPECT_NEAR(left, x0, 5);
        EXPECT_NEAR(right, x1, 5);
        EXPECT_NEAR(bottom, y0, 5);
        EXPECT_NEAR(top, y1, 5);
    }
}
