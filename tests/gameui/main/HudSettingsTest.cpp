// The settings window and what its choices do to the world and the wire,
// the welcome dialog on the first entry, the reminder icons with their
// flight, time-outs and answers, the swipe mover and the actions of the
// ring menu on a player's head. Drawn in a real off-screen GL view; the
// pictures go to build/test-output/.
#include <cstring>
#include <string>
#include <vector>

#include "gameui/HudTestSupport.h"

#include "BaseModule/Combat/CombatModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/UISlider.h"
#include "app/ClientSetup.h"
#include "engine/AudioEngine.h"
#include "game/SpriteTestSupport.h"
#include "game/actor/CPlayer.h"
#include "gameui/chat/CChat.h"
#include "gameui/flower/CFlowersUI.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/main/CTargetHeadMenu.h"
#include "gameui/main/CWelcomeUI.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/worldboss/ActiveWorldBossJoinUI.h"
#include "protocol/handlers/HandlerGlobals.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_task.h"
#include "protocol/pk_team.h"

namespace {

using hudtest::HudTest;
using hudtest::outputFile;
using hudtest::Pixel;

// The colour tests accept ranges, not exact values. Callers count the matching pixels inside a
// rectangle and compare the total with a floor, so a few blended edge pixels do not decide a
// result.
bool tickYellow(const Pixel& p) { return p.r > 200 && p.g > 170 && p.b < 110; }
// The last condition only bites when blue is above 110: (175, 140, 118) passes the first three
// tests but fails here, because 175 is not above 178.
bool frameGold(const Pixel& p) { return p.r > 170 && p.g > 130 && p.b < 120 && p.r > p.b + 60; }
bool tradeGreen(const Pixel& p) { return p.g > 130 && p.r < 90 && p.b > 50 && p.b < 120; }
bool skin(const Pixel& p) { return p.r > 150 && p.g > 80 && p.b > 40 && p.r > p.b + 50; }

std::map<int, std::string> settingTexts()
{
    return {{137, "%s trades?"},   {406, "%s befriends?"},
            {411, "Not yourself"}, {512, "%s duels?"},
            {647, "Leader only"},  {650, "%s teams?"},
            {651, "%s joins?"},    {654, "Welcome, hero"},
            {655, "Queue"},        {656, "Stay queued?"},
            {657, "Stay"},         {658, "Leave"},
            {659, "Yes"},          {660, "No"},
            {807, "All"},          {1275, "Not to yourself"},
            {1277, "Simplified"},  {1278, "Traditional"},
            {1810, "Boss up"}};
}

class HudSettings : public HudTest {
protected:
    // The order matters: the texts are replaced before the hero enters, so that what the tests
    // open afterwards reads this table, and the connection is made once the world stands.
    void SetUp() override
    {
        HudTest::SetUp();
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(hudtest::hudTexts(settingTexts()));
        hero = enterWorld(10);
        ASSERT_NE(nullptr, hero);
        frame();
        connect();
        frame();
        // Discards what entering and connecting have put on the wire, so that a test's first look
        // at the sent frames sees only what the test itself caused.
        sent();
    }
    // The icon page's clock is set through a static call and would outlive the test, so it is
    // taken back before the base class tears the world down.
    void TearDown() override
    {
        CIconRemindPage::setClock(nullptr);
        HudTest::TearDown();
    }

    static CSystemSetUI* settings() { return CSystemSetUI::instance(); }
    static UI* settingsWindow() { return window(CSystemSetUI::kWindow); }

    // The server's 17-byte settings: the switches given, volumes and the limit.
    static pk::GSWithU_GameSetMenu_3 stored(int music = 60, int effects = 80, int limit = 100)
    {
        // Value-initialised, so every field not set below is zero: the handle mode (function4) and
        // the shields are off. The volumes and the limit are percentages from 0 to 100 and
        // therefore fit into an int8_t.
        pk::GSWithU_GameSetMenu_3 s{};
        s.function0 = 1;
        s.function1 = 1;
        s.function2 = 1;
        s.function6 = 1;
        s.musicVolume = int8_t(music);
        s.soundVolume = int8_t(effects);
        s.shield7 = int8_t(limit);
        s.function3 = 1;
        return s;
    }

    // The settings frames sent since the last look.
    std::vector<worldtest::Sent> settingFrames()
    {
        // sent() hands over the frames once. Reading it here also uses up the frames of other
        // messages, so a test that needs both must call sent() itself and filter.
        std::vector<worldtest::Sent> out;
        for (const worldtest::Sent& s : sent())
            if (s.id == pk::MSG_GSWithU_GameSetMenu || s.id == pk::MSG_GSWithU_GameSetMenu_3)
                out.push_back(s);
        return out;
    }

    // Runs frames so that windows can finish opening or closing. It does not move the icon clock,
    // so a reminder icon keeps its blink phase and its age while this runs.
    void settle(int n = 15)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // The clock callback is a plain function pointer and cannot capture, so the time lives in a
    // function-local static. The returned reference lets a test jump forwards or backwards. The
    // value survives between tests, which is why useIconClock() sets it again.
    static int32_t& clockMs()
    {
        static int32_t ms = 0;
        return ms;
    }
    void useIconClock(int32_t start)
    {
        clockMs() = start;
        // The unary plus turns the captureless lambda into an ordinary function pointer.
        CIconRemindPage::setClock(+[]() -> int32_t { return clockMs(); });
    }
    // Frames while the icon clock runs on by the frame time.
    void iconFrames(int n, float dt = 0.05f)
    {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame is run, so the frame already sees the new time. The
            // default step of 0.05 s adds 50 ms, and 0.1 s adds 100 ms.
            clockMs() += int32_t(dt * 1000.f);
            frame(dt);
        }
    }

    // Set by SetUp() for each test, since the test framework builds a new fixture object every
    // time.
    CHero* hero = nullptr;
};

// ---- the settings window ------------------------------------------------------------------

TEST_F(HudSettings, TheWindowShowsTheServersSettingsAndIsDrawn)
{
    // Limit 40 differs from the helper's default of 100, so the label on the display panel further
    // down can only show it if the message was taken over.
    pk::GSWithU_GameSetMenu_3 in = stored(60, 80, 40);
    in.function4 = 0;
    pk::OnGSWithU_GameSetMenu_3(&in);
    // 1 stands for the 17-byte form. The audio engine already has the volumes at this point,
    // before the window has been opened: 60 becomes 0.6 and 80 becomes 0.8.
    EXPECT_EQ(1, settings()->getExtendedFormat());
    EXPECT_FLOAT_EQ(0.6f, eng::AudioEngine::getInstance()->getBackgroundMusicVolume());
    EXPECT_FLOAT_EQ(0.8f, eng::AudioEngine::getInstance()->getEffectsVolume());

    settings()->show(true);
    settle();
    UI* win = settingsWindow();
    ASSERT_NE(nullptr, win);
    ASSERT_TRUE(win->isVisible());
    UI* game = settings()->getPanel(0);
    ASSERT_NE(nullptr, game);
    EXPECT_TRUE(game->isVisible());
    EXPECT_NEAR(0.6f, settings()->getMusicSlider()->getValue(), 1e-4);
    EXPECT_NEAR(0.8f, settings()->getEffectSlider()->getValue(), 1e-4);
    // An exact comparison, unlike the sliders above: setting a slider while the window fills must
    // not write back a value that has lost a unit.
    EXPECT_EQ(60, settings()->getSetValueByIndex(eFunction_MusicVolume)) << "showing a value keeps it whole";

    const std::vector<uint8_t> px = view.readPixels();
    ASSERT_TRUE(view.saveScreenshot(outputFile("settings_screen.png").string()));
    // Each tick is drawn exactly where its switch is on.
    for (int i = 0; i < 7; ++i) {
        UI* tick = game->findUI("FunSetSelected" + std::to_string(i));
        ASSERT_NE(nullptr, tick) << i;
        const eng::Point at = tick->getRealPos();
        // Counts inside the tick's own rectangle, so a neighbour's tick cannot stand in for it.
        // With this message switches 0 to 3 and 6 are on and switch 4 is off.
        const int yellow =
            count(px, int(at.x), int(at.y), int(at.x) + tick->getWidth(), int(at.y) + tick->getHeight(), tickYellow);
        const bool on = settings()->getSetValueByIndex(i) > 0;
        EXPECT_EQ(on, yellow > 100) << "switch " << i << " has " << yellow << " yellow pixels";
    }
    const eng::Point at = win->findUI("Back")->getRealPos();
    EXPECT_GT(count(px, int(at.x), int(at.y), int(at.x) + 720, int(at.y) + 460, frameGold), 2000)
        << "the window's frame is drawn";

    // The display panel through its tab.
    tap(centreOf(win->findUI("Disable")));
    settle(5);
    ASSERT_NE(nullptr, settings()->getPanel(1));
    EXPECT_TRUE(settings()->getPanel(1)->isVisible());
    EXPECT_FALSE(game->isVisible());
    EXPECT_EQ(1, settings()->getCurPanelType());
    EXPECT_EQ("40", settings()->getLimitLabel()->getText());
    ASSERT_TRUE(view.saveScreenshot(outputFile("settings_display.png").string()));
}

// One switch of either panel. The index counts from 0 separately within the game panel and the
// display panel, so the same index occurs in both, and the flag says which of the two is meant.
struct SwitchCase {
    const char* what;
    bool function;
    int index;
    int byteInFull;  // its byte in the 17-byte message
};

TEST_F(HudSettings, TappingASwitchTogglesItAndSavingSendsEveryValueOnce)
{
    // The byte positions do not follow the index: switch 6 travels in byte 4, guild protection in
    // byte 14, the sound shield in byte 13. Game switches 4 and 5 are absent because they act in
    // other ways and have their own test below.
    const SwitchCase cases[] = {
        {"team invitations", true, 0, 0},  {"unused switch", true, 1, 1},  {"trade requests", true, 2, 2},
        {"guild protection", true, 3, 14}, {"first tap acts", true, 6, 4}, {"other factions", false, 0, 7},
        {"own faction", false, 1, 8},      {"pets", false, 2, 9},          {"name labels", false, 3, 10},
        {"effects", false, 4, 11},         {"sounds", false, 5, 13},       {"spare shield", false, 6, 16},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from the same received settings, so the value that the previous round
        // toggled and saved does not carry over.
        pk::GSWithU_GameSetMenu_3 in = stored();
        pk::OnGSWithU_GameSetMenu_3(&in);
        settings()->show(true);
        settle();
        UI* win = settingsWindow();
        tap(centreOf(win->findUI(c.function ? "setting" : "Disable")));
        UI* panel = settings()->getPanel(c.function ? 0 : 1);
        ASSERT_NE(nullptr, panel);
        const int before =
            c.function ? settings()->getSetValueByIndex(c.index) : settings()->getShieldValueByIndex(c.index);
        // The two panels name their buttons differently: the game panel counts from 0 (FunSet0),
        // the display panel from 1, so shield 0 is toggled by Btn1. The ticks count from 0 in
        // both.
        UI* button =
            panel->findUI(c.function ? "FunSet" + std::to_string(c.index) : "Btn" + std::to_string(c.index + 1));
        ASSERT_NE(nullptr, button);
        tap(centreOf(button));
        const int after =
            c.function ? settings()->getSetValueByIndex(c.index) : settings()->getShieldValueByIndex(c.index);
        // Zero becomes 1 and anything else becomes 0. Team invitations arrive as 1, so the tap
        // leaves 0 and byte 0 of the saved frame must be 0; the pets shield arrives as 0, so byte
        // 9 must be 1.
        EXPECT_EQ(before == 0 ? 1 : 0, after);
        UI* tick = panel->findUI((c.function ? "FunSetSelected" : "ShieldSetSelected") + std::to_string(c.index));
        EXPECT_EQ(after > 0, tick->isVisible());
        EXPECT_TRUE(settingFrames().empty()) << "nothing goes out before saving";

        // Button11 saves. A single frame with the complete settings goes out, so the untouched
        // volumes in bytes 5 and 6 are checked along with the switch.
        tap(centreOf(panel->findUI("Button11")));
        settle(3);
        const auto out = settingFrames();
        ASSERT_EQ(1u, out.size());
        EXPECT_EQ(pk::MSG_GSWithU_GameSetMenu_3, out[0].id) << "the 17-byte form after a 17-byte message";
        ASSERT_EQ(17u, out[0].body.size());
        EXPECT_EQ(after, out[0].body[size_t(c.byteInFull)]);
        EXPECT_EQ(1, out[0].body[3]) << "byte 3 is always 1";
        EXPECT_EQ(60, out[0].body[5]);
        EXPECT_EQ(80, out[0].body[6]);
        settle();
        EXPECT_FALSE(win->isVisible()) << "saving closes the window";
        // Reopening keeps the saved value.
        settings()->show(true);
        EXPECT_EQ(after,
                  c.function ? settings()->getSetValueByIndex(c.index) : settings()->getShieldValueByIndex(c.index));
        // Closed without saving, so the next round opens the window afresh on its own message.
        settings()->show(false);
        settle(5);
    }
}

TEST_F(HudSettings, CancelQuitAndReopeningDropUnsavedChanges)
{
    pk::GSWithU_GameSetMenu_3 in = stored(50, 50);
    pk::OnGSWithU_GameSetMenu_3(&in);
    settings()->show(true);
    settle();
    UI* game = settings()->getPanel(0);
    ASSERT_NE(nullptr, game);
    // Three ways to leave the changes behind. Button12 sits in the game panel and BtnQuit in the
    // outer window, hence the two lookups below; the null entry stands for calling show(true)
    // again while the window is still open.
    const char* leave[] = {"Button12", "BtnQuit", nullptr};
    for (const char* how : leave) {
        SCOPED_TRACE(how ? how : "reopen");
        // Needed from the second round on, because the button of the round before may have closed
        // the window.
        settings()->show(true);
        settle();
        tap(centreOf(game->findUI("FunSet0")));
        EXPECT_EQ(0, settings()->getSetValueByIndex(0));
        // The music slider moves the music at once.
        settings()->getMusicSlider()->setValue(0.25f);
        EXPECT_EQ(25, settings()->getSetValueByIndex(eFunction_MusicVolume));
        EXPECT_FLOAT_EQ(0.25f, eng::AudioEngine::getInstance()->getBackgroundMusicVolume());
        if (how)
            tap(centreOf(std::string(how) == "BtnQuit" ? settingsWindow()->findUI(how) : game->findUI(how)));
        else
            settings()->show(true);
        // Switch 0 arrived as 1 and was tapped to 0, so reading 1 again shows that the edited copy
        // was replaced by the stored settings.
        EXPECT_EQ(1, settings()->getSetValueByIndex(0)) << "the stored value is back";
        EXPECT_EQ(50, settings()->getSetValueByIndex(eFunction_MusicVolume));
        // The slider is back at 0.5, so moving it to 0.25 in the next round is a real change
        // again.
        EXPECT_NEAR(0.5f, settings()->getMusicSlider()->getValue(), 1e-4);
        EXPECT_FLOAT_EQ(0.25f, eng::AudioEngine::getInstance()->getBackgroundMusicVolume())
            << "the audio keeps the slider's volume until the volumes are applied again";
        EXPECT_TRUE(game->findUI("FunSetSelected0")->isVisible());
    }
    // Covers all three rounds at once: neither the taps, the slider nor the ways of leaving have
    // put a settings frame on the wire.
    EXPECT_TRUE(settingFrames().empty());
}

TEST_F(HudSettings, TheShortMessageForcesGuildProtectionAndSavingUsesTheFormLastReceived)
{
    // Before anything arrives: all zero, saving sends the short form... unless
    // the long form arrived earlier in this process, which is kept for good.
    pk::GSWithU_GameSetMenu shortForm{};
    // Music and effects differ (30 and 40), so swapped bytes in the frame sent later would show.
    shortForm.function0 = 1;
    shortForm.musicVolume = 30;
    shortForm.soundVolume = 40;
    shortForm.shield3 = 1;
    shortForm.shield7 = 100;
    // The long form sets three values to the opposite of what the short form must leave behind:
    // guild protection 0 against 1, and shields 5 and 6 at 1 against 0. Values merely left over
    // from the earlier message would therefore fail the checks.
    pk::GSWithU_GameSetMenu_3 longForm = stored();
    longForm.function3 = 0;
    longForm.shield5 = 1;
    longForm.shield6 = 1;
    pk::OnGSWithU_GameSetMenu_3(&longForm);
    EXPECT_EQ(0, settings()->getSetValueByIndex(eFunction_GuildMemberAttack)) << "the long form carries it";
    EXPECT_EQ(1, settings()->getShieldValueByIndex(eShield_OthersSounds));

    pk::OnGSWithU_GameSetMenu(&shortForm);
    EXPECT_EQ(0, settings()->getExtendedFormat());
    EXPECT_EQ(1, settings()->getSetValueByIndex(eFunction_GuildMemberAttack)) << "forced on";
    EXPECT_EQ(0, settings()->getShieldValueByIndex(eShield_OthersSounds));
    EXPECT_EQ(0, settings()->getShieldValueByIndex(eShield_Unused6));
    EXPECT_EQ(30, settings()->getSetValueByIndex(eFunction_MusicVolume));
    // Called directly, without the window: saving depends on the held settings and the remembered
    // form, not on the panels being open.
    settings()->sendSetting();
    auto out = settingFrames();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(pk::MSG_GSWithU_GameSetMenu, out[0].id);
    // Thirteen bytes: the switches 0 to 2, the constant 1 in byte 3, switch 6, the two volumes,
    // shields 0 to 4 and the limit. Shield 3 is the 1 in byte 10. The string is built from a list
    // because a literal would end at its first zero.
    const std::string expected = {1, 0, 0, 1, 0, 30, 40, 0, 0, 0, 1, 0, 100};
    EXPECT_EQ(expected, out[0].body);

    // Back to the long form: the format follows the latest message, so a short one in between does
    // not pin it.
    pk::OnGSWithU_GameSetMenu_3(&longForm);
    settings()->sendSetting();
    out = settingFrames();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(17u, out[0].body.size());
    EXPECT_EQ(0, out[0].body[14]) << "guild protection as received";
    EXPECT_EQ(1, out[0].body[13]);
    EXPECT_EQ(1, out[0].body[16]);
}

TEST_F(HudSettings, TheLimitSliderRoundsAndNamesTheUnlimitedEnd)
{
    pk::GSWithU_GameSetMenu_3 in = stored(100, 100, 100);
    pk::OnGSWithU_GameSetMenu_3(&in);
    settings()->show(true);
    // Switches to the display panel by call instead of through its tab, since the limit slider
    // belongs to that panel.
    settings()->updateBasePanel(1);
    UISlider* limit = settings()->getLimitSlider();
    ASSERT_NE(nullptr, limit);
    const struct {
        float value;
        int stored;
        const char* label;
    } cases[] = {{1.f, 100, "All"}, {0.99f, 99, "99"}, {0.304f, 30, "30"}, {0.305f, 31, "31"}, {0.f, 0, "0"}};
    // The pair 0.304 and 0.305 tells rounding from cutting off: 30.4 gives 30, while 30.5 gives
    // 31. Only 100 counts as no limit and takes its label from the text table; 99 is already a
    // limit, and so is 0.
    for (const auto& c : cases) {
        limit->setValue(c.value);
        EXPECT_EQ(c.stored, settings()->getShieldValueByIndex(eShield_DisplayLimit)) << c.value;
        EXPECT_EQ(c.label, settings()->getLimitLabel()->getText()) << c.value;
        EXPECT_EQ(c.stored != 100, settings()->isLimitDispPlayer());
    }
}

TEST_F(HudSettings, DefaultsAreSentAndTheLanguageChoiceIsKept)
{
    // An all-zero message, so every non-zero byte in the frame checked below, apart from the
    // constant in byte 3, must come from the defaults button.
    pk::GSWithU_GameSetMenu_3 in{};
    pk::OnGSWithU_GameSetMenu_3(&in);
    settings()->show(true);
    settle();
    // Button13 restores the defaults and sends them at once; no tap on the save button is needed.
    tap(centreOf(settings()->getPanel(0)->findUI("Button13")));
    const auto out = settingFrames();
    ASSERT_EQ(1u, out.size());
    // In wire order: switches 0 to 2, the constant, switch 6, both volumes at 100, five shields
    // off, limit 100, sound shield off, guild protection on, then two zeros.
    const std::string defaults = {1, 1, 1, 1, 1, 100, 100, 0, 0, 0, 0, 0, 100, 0, 1, 0, 0};
    EXPECT_EQ(defaults, out[0].body);
    EXPECT_FLOAT_EQ(1.f, eng::AudioEngine::getInstance()->getBackgroundMusicVolume());

    settings()->showChangeLanguage(true);
    UI* dialog = window(CSystemSetUI::kLanguageDialog);
    ASSERT_NE(nullptr, dialog);
    settle(20);
    // The handler is called directly with the data that the layout attached to the button's click,
    // so the test also covers that each button carries the right language. Traditional goes first,
    // which leaves the setting at 1 in the end.
    OnSystemSelectLanguageBtnUP(dialog->findUI("Traditional1"),
                                dialog->findUI("Traditional1")->getEvent(TE_CLICK).data);
    EXPECT_EQ(2, g_ClientSetup.getDefaultLanguage());
    OnSystemSelectLanguageBtnUP(dialog->findUI("Simplified1"), dialog->findUI("Simplified1")->getEvent(TE_CLICK).data);
    EXPECT_EQ(1, g_ClientSetup.getDefaultLanguage());
}

// ---- what the choices do -----------------------------------------------------------------

TEST_F(HudSettings, TradeRequestsFollowTheTradeSwitch)
{
    // Three outcomes: with the switch off the request is refused at once with 3; with it on and no
    // trade waiting, an icon appears and nothing is sent; with a trade icon already there the
    // newcomer gets 4 and the earlier icon stays.
    const struct {
        int tradeSwitch;
        bool iconBefore;
        int answer;  // on the wire at once, 0 none
        bool icon;
    } cases[] = {{0, false, 3, false}, {1, false, 0, true}, {1, true, 4, true}};
    for (const auto& c : cases) {
        // The rows share one icon page, and the second row leaves its trade icon behind. Without
        // this the third row would not start from its own earlier request.
        CIconRemindPage::instance()->delIconbyType(Icon_Trade);
        pk::GSWithU_GameSetMenu_3 in = stored();
        in.function2 = int8_t(c.tradeSwitch);
        pk::OnGSWithU_GameSetMenu_3(&in);
        if (c.iconBefore)
            CIconRemindPage::instance()->addIcon(Icon_Trade, new IconUserTrade{"Earlier", 2001});
        // One frame and a look at the wire clear away anything the preparation caused, so the
        // answer read below belongs to this request.
        frame();
        sent();
        pk::TradeAsk ask;
        ask.playerId = 2002;
        ask.name = "Trader";
        pk::OnTradeAsk(&ask);
        frame();
        // Stays 0 when no answer was sent, which is what the second row expects.
        int answer = 0;
        for (const worldtest::Sent& s : sent())
            if (s.id == pk::MSG_TradeAskResult)
                answer = static_cast<int8_t>(s.body.back());  // the i8 answer
        EXPECT_EQ(c.answer, answer) << c.tradeSwitch << c.iconBefore;
        EXPECT_EQ(c.icon, CIconRemindPage::instance()->isHaveIcon(Icon_Trade));
    }
}

TEST_F(HudSettings, ShieldsHideOtherPlayersAndTheirNamesAsChosen)
{
    CPlayer* a = addPlayer(2001, "Ann", 500);
    CPlayer* b = addPlayer(2002, "Bob", 540);
    CPlayer* c = addPlayer(2003, "Cid", 580);
    ASSERT_TRUE(a && b && c);
    // The name shield and the limit act independently: in the second row all three players are
    // shown without names, while in the third one player is hidden although every name label stays
    // visible. A limit of 100 hides nobody and 0 hides all three.
    const struct {
        int nameShield;
        int limit;
        int shown;  // players not shielded
    } cases[] = {{0, 100, 3}, {1, 100, 3}, {0, 2, 2}, {1, 1, 1}, {0, 0, 0}};
    for (const auto& k : cases) {
        pk::GSWithU_GameSetMenu_3 in = stored(60, 80, k.limit);
        in.shield3 = int8_t(k.nameShield);
        pk::OnGSWithU_GameSetMenu_3(&in);
        // The shields are read after a frame has run, not straight after the message.
        frame();
        int shown = 0;
        // Only the number of shown players is checked, not which of them the limit picks.
        for (CPlayer* p : {a, b, c}) {
            shown += p->isSheild() ? 0 : 1;
            ASSERT_NE(nullptr, p->GetNameLabel());
            EXPECT_EQ(k.nameShield == 0, p->GetNameLabel()->isVisible()) << p->GetName();
        }
        EXPECT_EQ(k.shown, shown) << "limit " << k.limit;
    }
}

TEST_F(HudSettings, TheEffectAndSoundShieldsSilenceOthersSkillsButNeverTheHeros)
{
    CPlayer* other = addPlayer(2001, "Ann", 500);
    ASSERT_NE(nullptr, other);
    CombatModule& combat = Singleton<CombatModule, Tag_Singleton_Auto>::instance();
    // All four combinations, because each shield must silence its own kind alone: shield 4 the
    // skill effects, shield 5 the sounds.
    const struct {
        int effects, sounds;
        bool otherEffect, otherSound;  // ignored for the other player
    } cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}};
    for (const auto& c : cases) {
        pk::GSWithU_GameSetMenu_3 in = stored();
        in.shield4 = int8_t(c.effects);
        in.shield5 = int8_t(c.sounds);
        pk::OnGSWithU_GameSetMenu_3(&in);
        frame();
        EXPECT_EQ(c.otherEffect, combat.isIgnoreEffect(other, nullptr, true)) << c.effects << c.sounds;
        EXPECT_EQ(c.otherSound, combat.isIgnoreSoundEffect(other)) << c.effects << c.sounds;
        // Checked in every row, so the hero's own effects and sounds are also tested with both
        // shields on.
        EXPECT_FALSE(combat.isIgnoreEffect(hero, nullptr, true));
        EXPECT_FALSE(combat.isIgnoreSoundEffect(hero));
    }
}

TEST_F(HudSettings, TheHandleModeSwitchMovesTheHudAndSkipCgIsKeptLocally)
{
    pk::GSWithU_GameSetMenu_3 in = stored();
    in.function4 = 1;
    pk::OnGSWithU_GameSetMenu_3(&in);
    settings()->show(true);
    settle();
    EXPECT_EQ(1, hud()->getHandleMode());
    // The HUD changes with the tap itself, before anything is saved; the window edits the handle
    // mode live, unlike the switches that wait for the save button.
    tap(centreOf(settings()->getPanel(0)->findUI("FunSet4")));
    EXPECT_EQ(0, hud()->getHandleMode());
    // Switch 5 is expected to start at 0, so one tap makes it 1. Saving writes that value to the
    // client's own setup.
    tap(centreOf(settings()->getPanel(0)->findUI("FunSet5")));
    tap(centreOf(settings()->getPanel(0)->findUI("Button11")));
    EXPECT_EQ(1, g_ClientSetup.getSkipCG()) << "saved as the client's own setting";
    const auto out = settingFrames();
    ASSERT_EQ(1u, out.size());
    // Byte 15 carries the handle mode: it arrived as 1 and the tap made it 0.
    EXPECT_EQ(0, out[0].body[15]);
    // The client setup is a global object that later tests share, so the choice is undone here.
    g_ClientSetup.setSkipCG(0);
}

// ---- the welcome dialog ------------------------------------------------------------------

TEST_F(HudSettings, TheWelcomeDialogGreetsOnTheFirstEntryOnlyAndSendsTheHeroOn)
{
    // The welcome quest by faction.
    const int quests[][2] = {{0, 100}, {1, 1}, {2, 0}, {-1, 0}};
    // Factions 0 and 1 each have a quest of their own. For faction 2 and for the unset value -1
    // the answer is 0, meaning none.
    for (const auto& q : quests) {
        hero->setFaction(q[0]);
        EXPECT_EQ(q[1], CWelcomeUI::instance()->getWhichTask()) << "faction " << q[0];
    }
    // Faction 1's first quest is finished but not delivered: the lists of a first entry.
    hero->setFaction(1);
    // The accepted list comes before the completed list, as the greeting needs both: quest 1 must
    // be known and finished, and it must be missing from the delivered ones.
    pk::GS2U_AcceptedTaskList accepted;
    pk::AcceptTask quest;
    quest.questId = 1;
    quest.aims.push_back(pk::TaskProgess{1});
    accepted.quests.push_back(quest);
    pk::OnGS2U_AcceptedTaskList(&accepted);
    ASSERT_NE(nullptr, tasks()->GetTask(1));
    EXPECT_EQ(TASKSTATE_FINISHED, tasks()->GetTask(1)->getTaskState());
    // Left empty on purpose: nothing delivered yet marks this as a first entry. The same object is
    // filled and used again at the end of the test.
    pk::GS2U_CompletedTaskIDList completed;
    pk::OnGS2U_CompletedTaskIDList(&completed);
    UI* dialog = window(CWelcomeUI::kLayout);
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ("Welcome, hero", dialog->findUI("Text")->getText());
    UI* button = dialog->findUI("BtnContinue");
    ASSERT_NE(nullptr, button);
    auto* focus = dynamic_cast<QVUIAnimation*>(button->findUI("FocusRectAnimation"));
    ASSERT_NE(nullptr, focus);
    // The focus frame is an animated sprite, so it gets time to load and play before its size is
    // compared with the button.
    spritetest::settle();
    settle(10);
    spritetest::expectCoversHost(focus, 8, button);
    const std::vector<uint8_t> px = view.readPixels();
    ASSERT_TRUE(view.saveScreenshot(outputFile("welcome.png").string()));
    // The rectangle is 160 by 200, or 32000 pixels, so the floor of 8000 asks for a quarter of it
    // in skin tones.
    UI* picture = dialog->findUI("Picture");
    const eng::Point at = picture->getRealPos();
    EXPECT_GT(count(px, int(at.x), int(at.y), int(at.x) + 160, int(at.y) + 200, skin), 8000)
        << "the welcome picture is drawn";

    // Clears any walk already under way, so that the task found after the tap can only come from
    // the button.
    GameScene::GetHeroNavigation()->CancelNavigation();
    tap(centreOf(button));
    EXPECT_FALSE(dialog->isVisible()) << "the focus frame over the button lets the tap through";
    NavigationModule* navigation = GameScene::GetHeroNavigation();
    // The new walk may already be running or may still wait in the queue, depending on whether the
    // navigation has picked it up, so both places are looked at.
    NavigationTask* walk = navigation->GetCurTask();
    if (!walk && !navigation->GetTaskQueue().empty())
        walk = navigation->GetTaskQueue().front();
    auto* toNpc = dynamic_cast<AutoDialogTask*>(walk);
    ASSERT_NE(nullptr, toNpc) << "continue walks the hero to deliver the quest";
    EXPECT_EQ(1, toNpc->GetDataID()) << "the quest's delivery NPC";

    // Loading again shows the same window, not a new one.
    CWelcomeUI::instance()->load();
    EXPECT_EQ(dialog, window(CWelcomeUI::kLayout));
    EXPECT_TRUE(dialog->isVisible());
    // Loading twice must not hang a second focus frame on the button. The frames are counted by
    // name among the button's direct children.
    int focusFrames = 0;
    for (eng::Node* child : button->getChildren())
        if (auto* ui = dynamic_cast<UI*>(child); ui && ui->getName() == "FocusRectAnimation")
            ++focusFrames;
    EXPECT_EQ(1, focusFrames);
    CWelcomeUI::instance()->show(false);

    // A later entry: the quest was delivered, no greeting.
    pk::GS2U_AcceptedTaskList none;
    // The quest has now moved from the accepted to the completed list. The dialog was hidden just
    // before, so it staying hidden shows that these lists do not open it again.
    pk::OnGS2U_AcceptedTaskList(&none);
    completed.questIds.push_back(1);
    pk::OnGS2U_CompletedTaskIDList(&completed);
    EXPECT_FALSE(dialog->isVisible());
}

// ---- reminder icons ----------------------------------------------------------------------

TEST_F(HudSettings, ANewIconBlinksFliesIntoTheRowAndIsDrawn)
{
    useIconClock(5000);
    CIconRemindPage* page = CIconRemindPage::instance();
    ASSERT_NE(nullptr, page->getRoot());
    const int id = page->addIcon(Icon_Trade, new IconUserTrade{"Trader", 2002});
    ASSERT_EQ(1u, page->getIcons().size());
    // A reference into a std::list, which stays valid while other icons come and go. It may be
    // used until this icon itself is removed at the end.
    const IconData& icon = page->getIcons().front();
    EXPECT_EQ(id, icon.id);
    UI* element = icon.element;
    ASSERT_NE(nullptr, element);
    EXPECT_EQ("QuickButton_Trade.png", element->getName());
    EXPECT_EQ(eng::Point(-180.f, -23.f), icon.target) << "one icon: the first slot";

    // Blinking at its start point: grey and white every 200 ms.
    std::vector<int> greys;
    // Eight frames of 100 ms cover two full blink periods, two frames per colour. Grey is seen as
    // a red tint of 128, white as 255, and the icon must not move meanwhile.
    for (int i = 0; i < 8; ++i) {
        iconFrames(1, 0.1f);
        greys.push_back(element->getColor().r == 128 ? 1 : 0);
        EXPECT_EQ(eng::Point(380.f, 190.f), element->getPosition());
    }
    EXPECT_EQ((std::vector<int>{1, 1, 0, 0, 1, 1, 0, 0}), greys);
    // The icon clock stands still in this frame, so the picture shows the icon in the white phase
    // that the loop ended on.
    settle(1);
    const std::vector<uint8_t> blinking = view.readPixels();
    const eng::Point start = centreOf(element);
    ASSERT_TRUE(view.saveScreenshot(outputFile("remind_icon_new.png").string()));
    EXPECT_GT(count(blinking, int(start.x) - 28, int(start.y) - 28, int(start.x) + 28, int(start.y) + 28,
                    [](const Pixel& p) { return p.g > 60 && p.r < 90; }),
              800)
        << "the icon is drawn at its start";

    // After ten seconds it flies at 800 units per second, ignoring touches.
    clockMs() = 5000 + 10000;
    // The clock goes to 10 s after the icon was added and this frame adds 100 ms, which is past
    // the waiting time. The tint must be back to full white when the flight starts.
    iconFrames(1, 0.1f);
    EXPECT_TRUE(element->isIgnoreTouch());
    EXPECT_EQ(255, element->getColor().r);
    // From (380, 190) to (-180, -23) is about 599 units, or 0.75 s at 800 units per second. Twenty
    // frames of 50 ms make one second, enough to arrive.
    iconFrames(20, 0.05f);
    EXPECT_FALSE(icon.active) << "arrived";
    // Equal, not merely near: the last step has to end on the slot without overshooting it.
    EXPECT_EQ(icon.target, element->getPosition());
    EXPECT_FALSE(element->isIgnoreTouch());
    settle(1);
    const std::vector<uint8_t> arrived = view.readPixels();
    ASSERT_TRUE(view.saveScreenshot(outputFile("remind_icon_row.png").string()));
    const eng::Point slot = centreOf(element);
    EXPECT_GT(count(arrived, int(slot.x) - 28, int(slot.y) - 28, int(slot.x) + 28, int(slot.y) + 28, tradeGreen), 800)
        << "the icon is drawn in its slot";
    page->delIconById(id);
    EXPECT_TRUE(page->getIcons().empty());
}

TEST_F(HudSettings, TheRowGivesFlyingIconsTheirSlotsFromTheRight)
{
    useIconClock(1000);
    CIconRemindPage* page = CIconRemindPage::instance();
    // First slot's x by the number of icons.
    const float firstSlot[] = {-180.f, -119.f, -58.f, 3.f, 64.f, 125.f, 125.f};
    // Ids in the order of adding, while the page lists the newest icon first. So ids[0] belongs to
    // the icon at the back of the list.
    std::vector<int> ids;
    for (int n = 1; n <= 7; ++n) {
        // A comment icon needs no payload, so null is passed.
        ids.push_back(page->addIcon(Icon_Comment, nullptr));
        float x = firstSlot[n - 1];
        for (const IconData& icon : page->getIcons()) {
            // Each further icon pushes the first slot 61 units to the right, from -180 up to 125
            // with six icons; a seventh no longer moves it. From there the slots run leftwards in
            // steps of 61, so the oldest of seven sits at 125 - 6 * 61 = -241.
            EXPECT_FLOAT_EQ(x, icon.target.x) << n << " icons";
            x -= 61.f;
        }
    }
    // The three oldest arrive; then one flying icon goes: only flying ones move.
    for (IconData& icon : const_cast<std::list<IconData>&>(page->getIcons()))
        if (icon.id <= ids[2])
            icon.active = false;
    const eng::Point arrivedAt = page->getIcons().back().target;
    // The fifth icon is one of the four still flying; three flying and three arrived ones remain.
    page->delIconById(ids[4]);
    ASSERT_EQ(6u, page->getIcons().size());
    EXPECT_EQ(arrivedAt, page->getIcons().back().target) << "an arrived icon keeps its place";
    // The first slot counts the arrived icons too: six in all give 125, whereas three would give
    // -58. The flying ones then take 125, 64 and 3.
    float x = 125.f;
    for (const IconData& icon : page->getIcons()) {
        if (!icon.active)
            continue;
        EXPECT_FLOAT_EQ(x, icon.target.x);
        x -= 61.f;
    }
    // One call removes all six icons of the type, the arrived ones as well as the flying ones.
    page->delIconbyType(Icon_Comment);
    EXPECT_TRUE(page->getIcons().empty());
}

TEST_F(HudSettings, InvitationsLeftAloneAreRefusedOnceAfterThirtySeconds)
{
    struct Case {
        Icon_Type type;
        int message;  // 0: dropped without an answer
        size_t idAt;
        bool stays;
    };
    const Case cases[] = {
        {Icon_Trade, pk::MSG_TradeAskResult, 0, false},
        {Icon_Friend, 0, 0, false},
        {Icon_TeamInviteCreate, pk::MSG_ackInviteCreateTeam, 0, false},
        {Icon_TeamInviteJoin, pk::MSG_ackInviteJointTeam, 0, false},
        {Icon_TeamJoinYour, pk::MSG_ackQueryApplyJoinTeam, 0, false},
        {Icon_QieCuo, pk::MSG_U2GS_QieCuoInviteAck, 0, false},
        {Icon_WorldBoss, 0, 0, true},
        {Icon_FastTeamCopyMap, 0, 0, true},
    };
    // The duel icon is added without a payload, so its refusal has to take the player's id from
    // the stored query. The other invitations below carry 2005 in their payload.
    g_GS2U_QieCuoInviteQuery.playerId = 2005;
    // The world boss's own rule keeps its icon only during today's event: all day here.
    bossActiveCfg allDay;
    // The entry must bear today's id to count. An overtime of 86400 seconds stretches it over the
    // whole day, so the result does not depend on when the test runs.
    allDay.id = ActiveWorldBossJoinUI::instance().getConfigIDToday();
    allDay.mapid = 99;
    allDay.overtime = 24 * 3600;
    ActiveWorldBossJoinUI::instance().schedule() = {allDay};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // The clock goes back to the same start in every round, so the ages below are simply the
        // offsets added to 100000.
        useIconClock(100000);
        CIconRemindPage* page = CIconRemindPage::instance();
        void* payload = nullptr;
        if (c.type == Icon_Trade)
            payload = new IconUserTrade{"Trader", 2005};
        else if (c.type == Icon_Friend)
            payload = new IconUserFriend{"Friend", 2005};
        else if (c.type >= Icon_TeamInviteCreate && c.type <= Icon_TeamJoinYour)
            payload = new IconInviteCreateTeam{"Mate", 2005};
        page->addIcon(c.type, payload);
        sent();
        // A box of the page is open: no time-out however long.
        page->setMessageBoxIsoff(true);
        clockMs() = 100000 + 60000;
        iconFrames(2);
        EXPECT_TRUE(page->isHaveIcon(c.type));
        page->setMessageBoxIsoff(false);
        // The clock is turned back to 29 s after adding. The two frames bring it to 29.1 s, still
        // below the limit now that no box holds the time-out off.
        clockMs() = 100000 + 29000;
        iconFrames(2);
        EXPECT_TRUE(page->isHaveIcon(c.type));
        for (const worldtest::Sent& s : sent())
            for (const Case& answer : cases)
                EXPECT_NE(answer.message, s.id) << "no answer before thirty seconds";
        // Three frames are run beyond the limit, not one, so a refusal repeated in every frame
        // would be counted more than once.
        clockMs() = 100000 + 30001;
        iconFrames(3);
        EXPECT_EQ(c.stays, page->isHaveIcon(c.type));
        int answers = 0;
        for (const worldtest::Sent& s : sent()) {
            if (s.id != c.message)
                continue;
            ++answers;
            // Answers begin with the inviting player's 64-bit id and end with the verdict. A
            // refused trade is 3, a refused team or duel invitation 0.
            EXPECT_EQ(2005, s.field<int64_t>(0));
            const int refusal = c.type == Icon_Trade ? 3 : 0;
            EXPECT_EQ(refusal, s.body.back());
        }
        EXPECT_EQ(c.message ? 1 : 0, answers);
        // The boss and fast-team icons outlive the time-out and must be removed by hand before the
        // next round.
        page->delIconbyType(c.type);
    }
    // The schedule belongs to a shared instance, so the all-day event is taken out again.
    ActiveWorldBossJoinUI::instance().schedule().clear();
}

TEST_F(HudSettings, TouchingAnInvitationAsksAndTheAnswerGoesToTheServer)
{
    useIconClock(1000);
    CIconRemindPage* page = CIconRemindPage::instance();
    // The verdict's values depend on the message: a trade answers 2 for yes and 3 for no, a team
    // invitation 1 and 0. The trade is tried both ways.
    const struct {
        Icon_Type type;
        enMSG answer;
        int message;
        int8_t expected;  // last byte
        const char* asks;
    } cases[] = {
        {Icon_Trade, MSG_YES, pk::MSG_TradeAskResult, 2, "trades?"},
        {Icon_Trade, MSG_NO, pk::MSG_TradeAskResult, 3, "trades?"},
        {Icon_TeamInviteJoin, MSG_YES, pk::MSG_ackInviteJointTeam, 1, "teams?"},
        {Icon_TeamJoinYour, MSG_NO, pk::MSG_ackQueryApplyJoinTeam, 0, "joins?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        // The name ends in a "<", and the check below looks for "Mate" alone, so it holds however
        // the box treats that sign. The payload class has to match the icon type, because it is
        // passed as a void pointer.
        void* payload = c.type == Icon_Trade ? static_cast<void*>(new IconUserTrade{"Mate<", 2007})
                                             : static_cast<void*>(new IconInviteCreateTeam{"Mate<", 2007});
        page->addIcon(c.type, payload);
        frame();
        UI* element = page->getIcons().front().element;
        CIconRemindPage::onIconDown(element, nullptr);
        EXPECT_TRUE(page->getMessageBoxIsOn());
        ASSERT_FALSE(MessageBoxUI::getBoxes().empty());
        MessageBoxUI* box = MessageBoxUI::getBoxes().back();
        const std::string asked = box->getTextLabel()->getText();
        EXPECT_NE(std::string::npos, asked.find("Mate")) << asked;
        EXPECT_NE(std::string::npos, asked.find(c.asks)) << asked;
        // Empties the wire before the answer, so that what opening the box may have sent is not
        // counted.
        sent();
        // Calls the box's own callback with its own user data, as a button press would. That does
        // not remove the box, so the boxes are deleted separately afterwards.
        box->GetMSGFun()(c.answer, box->GetUserData(), nullptr);
        MessageBoxUI::deleteAllBox();
        EXPECT_FALSE(page->getMessageBoxIsOn());
        EXPECT_FALSE(page->isHaveIcon(c.type));
        int answers = 0;
        for (const worldtest::Sent& s : sent()) {
            if (s.id == c.message) {
                ++answers;
                EXPECT_EQ(2007, s.field<int64_t>(0));
                EXPECT_EQ(c.expected, s.body.back());
            }
        }
        EXPECT_EQ(1, answers);
    }
    // The fast-team box: no leaves the queue, the icon stays for the result.
    page->addIcon(Icon_FastTeamCopyMap, nullptr);
    CIconRemindPage::onIconDown(page->getIcons().front().element, nullptr);
    sent();
    // The handler is called without user data: leaving the queue needs nothing from the icon. The
    // request is recognised by its 13 bytes with a 1 in the last one.
    CIconRemindPage::MSGBoxOnFastTeamCopyMap(MSG_NO, nullptr, nullptr);
    bool quit = false;
    for (const worldtest::Sent& s : sent())
        quit = quit || (s.id == pk::MSG_U2GS_FastTeamCopyMapRequest && s.body.size() == 13 && s.body[12] == 1);
    EXPECT_TRUE(quit);
    EXPECT_TRUE(page->isHaveIcon(Icon_FastTeamCopyMap));
    MessageBoxUI::deleteAllBox();
}

TEST_F(HudSettings, AnAnswerToTheBoxOfAnIconRemovedMeanwhileSendsNothing)
{
    CIconRemindPage* page = CIconRemindPage::instance();
    page->addIcon(Icon_Trade, new IconUserTrade{"Trader", 2008});
    UI* element = page->getIcons().front().element;
    CIconRemindPage::onIconDown(element, nullptr);
    ASSERT_FALSE(MessageBoxUI::getBoxes().empty());
    MessageBoxUI* box = MessageBoxUI::getBoxes().back();
    // The box holds the element's address instead of the payload. The answer can then look the
    // icon up again and finds nothing if it has gone.
    EXPECT_EQ(static_cast<void*>(element), box->GetUserData());
    page->delIconbyType(Icon_Trade);
    // From here on the pointer serves only as a key to compare with; the element must not be
    // touched any more.
    EXPECT_EQ(nullptr, page->findByElement(element));
    sent();
    // With the icon still there, yes would have sent a trade answer of 2. The page must also
    // forget that its box was open, or time-outs would stay held off.
    box->GetMSGFun()(MSG_YES, box->GetUserData(), nullptr);
    MessageBoxUI::deleteAllBox();
    EXPECT_FALSE(page->getMessageBoxIsOn());
    for (const worldtest::Sent& s : sent())
        EXPECT_NE(pk::MSG_TradeAskResult, s.id);
}

TEST_F(HudSettings, DailyIconsAreAddedOncePerPictureAndUnInitDropsEveryIcon)
{
    // The flag selects the kind: false for daily icons, which are unique per picture, and true for
    // the quiz icon, of which there is one whatever picture is asked for. Hence "Other.png" adds
    // nothing, while a daily icon with the quiz picture counts separately.
    CIconRemindPage* page = CIconRemindPage::instance();
    page->addDailyIcon("DailyIcon.png", false);
    page->addDailyIcon("DailyIcon.png", false);
    EXPECT_EQ(1u, page->getIcons().size()) << "the same picture again adds none";
    page->addDailyIcon("QuizIcon.png", false);
    EXPECT_EQ(2u, page->getIcons().size()) << "another picture adds a second one";
    page->addDailyIcon("QuizIcon.png", true);
    page->addDailyIcon("Other.png", true);
    EXPECT_EQ(3u, page->getIcons().size()) << "one quiz icon";
    EXPECT_EQ("QuizIcon.png", page->getIcons().front().element->getName());
    // Hiding touches only the visibility: the icons stay in the list, and the second call below
    // brings them back.
    page->hideAllIconInServiceFightMap(true);
    for (const IconData& icon : page->getIcons())
        EXPECT_FALSE(icon.element->isVisible());
    page->hideAllIconInServiceFightMap(false);
    page->hideDailyIcon(false);
    EXPECT_EQ(2u, page->getIcons().size());
    // A second duel invitation finds the icon already there and adds none, so three is the total.
    page->addQieCuo();
    page->addQieCuo();
    EXPECT_EQ(3u, page->getIcons().size());
    page->unInit();
    EXPECT_TRUE(page->getIcons().empty());
    EXPECT_FALSE(page->getMessageBoxIsOn());
}

// ---- the swipe mover ---------------------------------------------------------------------

TEST_F(HudSettings, TheSwipeMoverFollowsTheFingersAndSettles)
{
    CMainUIMove* mover = CMainUIMove::instance();
    UI* head = window("PlayerHead.ui");
    ASSERT_NE(nullptr, head);
    ASSERT_EQ(head, mover->getUI(eMoveUI_PlayerHead));
    const UIMovePos pos = mover->getPos(eMoveUI_PlayerHead);
    EXPECT_FLOAT_EQ(140.f, pos.length);
    auto at = [&] { return head->getPosition(); };
    // State 1 rests at the origin (shown), state 0 at the target (hidden). A spread of 400 covers
    // the whole way, clamped at both ends: 80 from the origin gives 0.2, and -80 from the target
    // gives 0.8. In either direction 80 is too little to change the state and 200 is enough.
    const struct {
        int state;
        float spread;
        float share;  // of the way from origin to target
        int stateAfter;
    } cases[] = {
        {1, 200.f, 0.5f, 0},  {1, 80.f, 0.2f, 1},  {1, -50.f, 0.f, 1}, {1, 600.f, 1.f, 0},
        {0, -200.f, 0.5f, 1}, {0, -80.f, 0.8f, 0}, {0, 50.f, 1.f, 0},  {0, -500.f, 0.f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spread);
        mover->setState(c.state);
        // The position has to agree with the state, as the share is measured from where the part
        // rests when the gesture begins.
        head->setPosition(c.state ? pos.origin : pos.target);
        // The start distance comes first, since the second call works with the difference: 300
        // followed by 500 is a spread of 200.
        mover->setStartDis(300.f);
        mover->setNonceDis(300.f + c.spread);
        EXPECT_TRUE(mover->isDrag());
        EXPECT_NEAR(pos.origin.y + c.share * 140.f, at().y, 0.01f);
        mover->update(0.5f);
        EXPECT_NEAR(pos.origin.y + c.share * 140.f, at().y, 0.01f) << "no settling during the gesture";
        mover->endMove(0.f);
        EXPECT_EQ(c.stateAfter, mover->getState());
        // Gliding at 300 units per second to where it rests.
        const eng::Point rest = c.stateAfter ? pos.origin : pos.target;
        const float before = at().y;
        mover->update(0.1f);
        // Parts already at rest are left out, such as the shown one after a spread of -50.
        // Otherwise a step of 0.1 s covers 30 units or what is left: after a spread of 80 only 28
        // units remain.
        if (before != rest.y) {
            EXPECT_NEAR(std::min(30.f, std::fabs(rest.y - before)), std::fabs(at().y - before), 0.01f);
        }
        // Ten more steps could cover 300 units, more than the full way of 140, so each part must
        // have stopped exactly at its resting place.
        for (int i = 0; i < 10; ++i)
            mover->update(0.1f);
        EXPECT_EQ(rest, at());
    }
    mover->setState(1);
    for (int i = 0; i < 10; ++i)
        mover->update(0.1f);

    // The HUD's frame glides the parts: hidden, then shown again.
    mover->setState(0);
    // The test no longer calls update() here; the frames themselves must drive the mover.
    settle(40);
    EXPECT_EQ(pos.target, at());
    mover->setState(1);
    settle(40);
    EXPECT_EQ(pos.origin, at());
}

// ---- the ring menu's actions -------------------------------------------------------------

TEST_F(HudSettings, EveryRingMenuButtonActsOnThePlayer)
{
    CTargetHeadMenu* menu = CTargetHeadMenu::instance();
    // Buttons 4 and 7 send nothing. They open the private talk and the flower window, and their
    // effect is read from those windows after the loop.
    const struct {
        int index;
        int message;  // sent with the player's id first; 0 none
    } cases[] = {
        {0, pk::MSG_RequestLookPlayer},
        {1, pk::MSG_U2GS_AddFriend},
        {2, pk::MSG_inviteCreateTeam},
        {3, pk::MSG_TradeAsk},
        {4, 0},
        {5, pk::MSG_U2GS_QieCuoInvite},
        {6, pk::MSG_U2GS_CheckPlayerConSalesItem},
        {7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Set anew in each round, because a click closes the menu.
        menu->setPlayerIDAndName(2009, "Mira");
        menu->show(true);
        frame();
        sent();
        menu->onIconClick(c.index);
        frame();
        EXPECT_FALSE(menu->isOpen());
        int found = 0;
        for (const worldtest::Sent& s : sent()) {
            if (s.id == c.message) {
                ++found;
                EXPECT_EQ(2009, s.field<int64_t>(0));
                if (c.message == pk::MSG_U2GS_AddFriend) {
                    EXPECT_EQ(1, s.body.back()) << "the friend list";
                }
            }
        }
        EXPECT_EQ(c.message ? 1 : 0, found);
    }
    // The targets were set in the rounds of buttons 4 and 7 and must still stand after the other
    // rounds.
    EXPECT_EQ("Mira", CChat::instance()->getPrivateTarget());
    EXPECT_EQ("Mira", FriendAudioTalkUI::getInstance()->getCurrentTarget()) << "the private talk on Mira";
    EXPECT_EQ(2009, CFlowersUI::instance()->getPlayerID());

    // On the hero itself: the friend and flower actions refuse with a tip.
    menu->setPlayerIDAndName(hero->getActorID(), "Hero");
    menu->show(true);
    sent();
    menu->onIconClick(1);
    menu->onIconClick(7);
    frame();
    for (const worldtest::Sent& s : sent())
        EXPECT_NE(pk::MSG_U2GS_AddFriend, s.id);
    // Still Mira's id: the refused click on the hero has not reached the flower window.
    EXPECT_EQ(2009, CFlowersUI::instance()->getPlayerID());
    FriendAudioTalkUI::getInstance()->show(false);
}

}  // namespace
