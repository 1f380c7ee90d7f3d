// Character creation against the test server: the camp chooser on top, the
// class and sex choices with their pictures, generated names, the names the
// client refuses before sending and those the server refuses, the created
// character selected in the lobby, and the way back.
#include "game/login/LobbyTestSupport.h"

#include "app/ClientSetup.h"
#include "game/login/RndnameCfg.h"

using namespace lobbytest;

namespace {

// Drives the creation screen by taps at element positions and reads the outcome from the state's
// getters, the elements' pictures, the newest tip or box and the test server's output. Entry goes
// through the lobby, after which the camp chooser holds the touches, so a test calls chooseCamp
// before it taps anything underneath. The helpers look their elements up by name at each call, so
// they also work after the screen was left and entered again. Generated names are random and are
// checked for being a possible combination, not for a fixed value.
class CreatePlayer : public LobbyFixture {
protected:
    // From an empty account's lobby through its first empty row.
    CCreatePlayerState* enterCreation()
    {
        CCharLobbyState* lobby = enterLobby();
        EXPECT_NE(nullptr, lobby);
        // EXPECT_NE does not leave the function, and ASSERT_NE cannot be used in one that returns
        // a value, so the null case returns by hand and the caller asserts on it.
        if (!lobby)
            return nullptr;
        tapOn(lobby->getRowWindows()[0]->findUI("LoginPlayerSelect2"));
        return currentCreation();
    }
    UI* part(const std::string& name) { return in(CCreatePlayerState::kLayout, name); }
    UIEditNew* nameBox() { return edit(CCreatePlayerState::kLayout, "InputName"); }
    UI* chooser() { return window(CCreatePlayerState::kCampLayout); }
    // Whether the name is a family part followed by a given part of the sex.
    static bool generated(const std::string& name, int sex)
    {
        // The two parts may come from different rows of the table, so each family part is tried
        // with each given part: the first name of row 2 with the boy's name of row 7 counts as
        // generated.
        for (const auto& [i, a] : RndnameCfg::instance()->getRndnameCfgMap()) {
            for (const auto& [j, b] : RndnameCfg::instance()->getRndnameCfgMap())
                if (name == a.firstname + (sex == 1 ? b.girlname : b.boyname))
                    return true;
        }
        return false;
    }
    // Camp 0 taps "tianji", any other value "xuanzhong". The tap also hides the chooser, which
    // frees the controls below it.
    void chooseCamp(int camp) { tapOn(chooser()->findUI(camp == 0 ? "tianji" : "xuanzhong")); }
};

}  // namespace

TEST_F(CreatePlayer, TheFirstEntryShowsTheCampChooserOverARandomClassAndAMansName)
{
    CCreatePlayerState* creation = enterCreation();
    ASSERT_NE(nullptr, creation);
    EXPECT_EQ(0, creation->getSelSex());
    EXPECT_EQ(0, creation->getSelCamp());
    // The class is random, so it is read once and the expected pictures follow from it. Class 2
    // must show "Sel2M", counted from 0, but "Job3Info" and a visible "Job3Select1", counted from
    // 1.
    const int c = creation->getSelClass();
    EXPECT_TRUE(c >= 0 && c <= 3);
    EXPECT_TRUE(generated(nameBox()->getText(), 0)) << nameBox()->getText();
    EXPECT_EQ("Sel" + std::to_string(c) + "M", picture(part("PlayerImage1")));
    EXPECT_EQ("Job" + std::to_string(c + 1) + "Info", picture(part("JobInfo")));
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(n == c + 1, part("Job" + std::to_string(n) + "Select1")->isVisible()) << n;
    ASSERT_NE(nullptr, chooser());
    EXPECT_TRUE(chooser()->isVisible());
    EXPECT_TRUE(chooser()->isMonopolizeTouch()) << "a camp first";
    EXPECT_EQ("CampTian", picture(chooser()->findUI("tianji")));

    tapOn(part("CreatePlayerOK"));
    EXPECT_FALSE(server.saw("U2GS_RequestCreatePlayer")) << "the chooser takes the touch";
    chooseCamp(1);
    EXPECT_FALSE(chooser()->isVisible());
    EXPECT_EQ(1, creation->getSelCamp());
    // Text ids without a special text read "t<id>", so this identifies the tip by its id; camp 0
    // gives t1384 instead.
    EXPECT_EQ("t1385", lastTip());
    EXPECT_TRUE(part("Camp11")->isVisible());
    EXPECT_FALSE(part("Camp21")->isVisible());
}

TEST_F(CreatePlayer, ClassAndSexChangeTheFigureAndTheSexDrawsANewName)
{
    CCreatePlayerState* creation = enterCreation();
    ASSERT_NE(nullptr, creation);
    chooseCamp(0);
    EXPECT_EQ("t1384", lastTip());
    EXPECT_TRUE(part("Camp21")->isVisible());
    EXPECT_TRUE(part("CampT21")->isVisible());
    EXPECT_FALSE(part("CampT11")->isVisible());

    tapOn(part("Job3Button1"));
    EXPECT_EQ(2, creation->getSelClass());
    EXPECT_EQ("Sel2M", picture(part("PlayerImage1")));
    EXPECT_EQ("Job3Info", picture(part("JobInfo")));
    // The selection mark moves with the chosen class and sits 12 left of and 14 below the button's
    // own position values: a button at (300, 200) puts it at (288, 186).
    EXPECT_FLOAT_EQ(part("Job3Button1")->getPositionX() - 12.f, part("JobSelect1")->getPositionX());
    EXPECT_FLOAT_EQ(part("Job3Button1")->getPositionY() - 14.f, part("JobSelect1")->getPositionY());

    tapOn(part("PlayerImage1"));
    EXPECT_EQ(1, creation->getSelSex());
    EXPECT_EQ("Sel2W", picture(part("PlayerImage1")));
    EXPECT_TRUE(generated(nameBox()->getText(), 1)) << nameBox()->getText();
    tapOn(part("PlayerImage1"));
    EXPECT_EQ(0, creation->getSelSex()) << "a second tap goes back to a man";
    EXPECT_TRUE(generated(nameBox()->getText(), 0)) << nameBox()->getText();

    // The box is emptied first because the name already in it would pass the check even if the
    // button did nothing.
    nameBox()->setText("");
    tapOn(part("Random1"));
    EXPECT_TRUE(generated(nameBox()->getText(), 0));
}

TEST_F(CreatePlayer, NamesTheClientRefusesAreNeverSent)
{
    ASSERT_NE(nullptr, enterCreation());
    chooseCamp(0);
    struct Case {
        const char* name;
        const char* tip;
    };
    // Lengths are counted in bytes. The snowman takes three in UTF-8, so the last name has 7 and
    // is refused for its content, not its length. Its literal is split after \x83 because c and d
    // are hex digits and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"abc", "t601"},  // 3 bytes
        {"", "t601"},
        {"abcdefghijklmno", "t600"},  // 15 bytes
        {"abc_123", "t126"},          // "_" and digits at the end
        {"ab cd", "t126"},            // a space outside language 4
        {"ab.cd", "t126"},
        {"ab\xe2\x98\x83"
         "cd",
         "t126"},  // a character the font cannot draw
    };
    for (const Case& c : cases) {
        nameBox()->setText(c.name);
        tapOn(part("CreatePlayerOK"));
        EXPECT_EQ(c.tip, lastTip()) << c.name;
    }
    frames(5, 0.1f);
    EXPECT_FALSE(server.saw("U2GS_RequestCreatePlayer"));
    EXPECT_EQ("", g_strLastCreatePlayerName);
}

TEST_F(CreatePlayer, ServerRefusalsShowTheirBoxAndGiveTheNoticeSlotBack)
{
    // The taken name belongs to a second account, so alice's own list stays empty and her first
    // row still opens creation.
    ASSERT_TRUE(server.ok("account bob secret"));
    ASSERT_TRUE(server.ok("character bob Taken"));
    ASSERT_TRUE(server.ok("forbid troll"));
    ASSERT_NE(nullptr, enterCreation());
    chooseCamp(0);
    struct Case {
        const char* name;
        const char* text;
    };
    // "taken" collides with "Taken", so letter case does not make a name free, and "bigtroll" is
    // refused for the forbidden word inside it.
    const Case cases[] = {{"taken", "t125"}, {"bigtroll", "t126"}};
    for (const Case& c : cases) {
        // The count is taken before the press, so the wait ends on a new box and not on one that
        // is already listed.
        const size_t boxes = MessageBoxUI::getBoxes().size();
        nameBox()->setText(c.name);
        tapOn(part("CreatePlayerOK"));
        ASSERT_TRUE(runUntil([&] { return MessageBoxUI::getBoxes().size() > boxes; })) << c.name;
        EXPECT_EQ(c.text, lastBoxText()) << c.name;
        EXPECT_EQ("", g_ClientSetup.getPlayerName_1()) << c.name;
        EXPECT_EQ("", g_strLastCreatePlayerName);
        EXPECT_FALSE(CWaitingUI::instance()->getWindow()->isVisible());
        EXPECT_EQ(GAME_STATE_CREATEPLAYER, scene->getGameState()) << "creation stays open";
        MessageBoxUI::OnBtnYes(MessageBoxUI::getBoxes().back()->getWindow()->findUI("YES"), nullptr);
        frame();
    }
    // The limit drops while creation is already open, so the lobby cannot stop the entry and the
    // refusal has to come from the server. The name is neither taken nor forbidden, which leaves
    // the limit as the reason.
    ASSERT_TRUE(server.ok("max-characters 0"));
    nameBox()->setText("Freshname");
    tapOn(part("CreatePlayerOK"));
    ASSERT_TRUE(runUntil([&] { return lastBoxText() == "t510"; }));
}

TEST_F(CreatePlayer, ACreatedCharacterComesBackSelectedInTheLobby)
{
    ASSERT_TRUE(server.ok("character alice Zed level=3"));
    // The remembered name points at Zed, so the selection at the end shows that the created name
    // wins over it.
    g_ClientSetup.setOldPlayerName("Zed");
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    tapOn(lobby->getRowWindows()[1]->findUI("LoginPlayerSelect2"));
    CCreatePlayerState* creation = currentCreation();
    ASSERT_NE(nullptr, creation);
    EXPECT_EQ(1u, creation->getPlayers().size()) << "the lobby's list is handed over";
    chooseCamp(1);
    tapOn(part("Job2Button1"));
    tapOn(part("PlayerImage1"));
    // Read after the tap on the figure, since changing the sex draws a new name.
    const std::string name = nameBox()->getText();
    // Counted before the press, so nextList waits for the list that follows the creation and not
    // the one from the login.
    const int before = lists();
    tapOn(part("CreatePlayerOK"));
    ASSERT_TRUE(nextList(before));
    EXPECT_TRUE(serverSees("name=\"" + name + "\" camp=1 job=1 sex=1"));
    lobby = currentLobby();
    ASSERT_EQ(2u, lobby->getUserPlaysers().size());
    // The index counts from 1: with two characters in the list, 2 is the second one.
    EXPECT_EQ(2, lobby->getSelectedIndex()) << "the new character, not the old name";
    EXPECT_EQ(name, CCreatePlayerState::m_createRoleName);
    EXPECT_EQ("", g_strLastCreatePlayerName);
    EXPECT_EQ(name, g_ClientSetup.getPlayerName_1());
}

TEST_F(CreatePlayer, BackGivesTheListBackAndTheNextEntryStartsAfresh)
{
    ASSERT_TRUE(server.ok("character alice Zed level=3"));
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    tapOn(lobby->getRowWindows()[2]->findUI("LoginPlayerSelect2"));
    ASSERT_NE(nullptr, currentCreation());
    // Camp 1 differs from the starting value, so the 0 expected on the next entry proves a reset.
    chooseCamp(1);
    tapOn(part("LoginButtonRSelectrole1"));
    lobby = currentLobby();
    ASSERT_NE(nullptr, lobby);
    ASSERT_EQ(1u, lobby->getUserPlaysers().size());
    EXPECT_EQ("Zed", lobby->getUserPlaysers()[0].name);
    EXPECT_EQ(1, lobby->getSelectedIndex());
    // The old window must be gone before creation opens again, or the lookups by name could still
    // find it.
    ASSERT_TRUE(runUntil([&] { return !window(CCreatePlayerState::kLayout); }));

    tapOn(lobby->getRowWindows()[1]->findUI("LoginPlayerSelect2"));
    CCreatePlayerState* again = currentCreation();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(0, again->getSelSex());
    EXPECT_EQ(0, again->getSelCamp());
    EXPECT_TRUE(chooser()->isVisible()) << "the camp chooser is on top again";
    EXPECT_TRUE(generated(nameBox()->getText(), 0));
}

TEST_F(CreatePlayer, Platform3370ReportsEveryPressAndPlatform337None)
{
    for (int platform : {3370, 337}) {
        std::vector<std::string> calls;
        registerVoid("com/velqomart/quorvel/C2Java", "CreateRole", &calls);
        updateGlobal::getInstance()->m_platformId = platform;
        // Only the first pass has to log in and enter; the second finds creation still open and
        // its chooser already hidden.
        if (!currentCreation()) {
            ASSERT_NE(nullptr, enterCreation());
        }
        if (chooser()->isVisible())
            chooseCamp(0);
        // Two bytes are too short to be sent, so the report counts the press itself, not a created
        // character.
        nameBox()->setText("ab");
        tapOn(part("CreatePlayerOK"));
        EXPECT_EQ(platform == 3370 ? 1u : 0u, calls.size()) << platform;
        // The handler was given the address of calls, which ends with this pass, so it is removed
        // first.
        bridge::clearHandlers();
    }
    // The platform id lives in a shared instance and would carry over into later tests.
    updateGlobal::getInstance()->m_platformId = 0;
}
