// The character lobby against the test server over loopback: the rows of a
// list, selection and entry, deletion with the typed name, the way to
// creation and back to the login, the game server's refusals, the re-login's
// silent re-entry, the old top-up prompt and a list that does not decode.
#include "game/login/LobbyTestSupport.h"

#include "UI/ShownText.h"
#include "app/ClientSetup.h"
#include "game/login/CDisconnectionLoginState.h"
#include "gameui/login/CPlayerChangeName.h"
#include "protocol/pk_player_login.h"

using namespace lobbytest;

namespace {

// The helpers look rows up by their position in the list, counted from 0, while the lobby's own
// selected index counts from 1 and is -1 without a selection.
class CharLobby : public LobbyFixture {
protected:
    UI* row(CCharLobbyState* lobby, size_t i)
    {
        // A missing lobby or an index past the last row gives null, so a failed expectation is
        // reported instead of the test crashing on a bad access.
        return lobby && i < lobby->getRowWindows().size() ? lobby->getRowWindows()[i] : nullptr;
    }
    UI* rowButton(CCharLobbyState* lobby, size_t i)
    {
        UI* r = row(lobby, i);
        return r ? r->findUI("LoginPlayerSelect2") : nullptr;
    }
    std::string rowText(CCharLobbyState* lobby, size_t i, const char* element)
    {
        UI* r = row(lobby, i);
        UI* e = r ? r->findUI(element) : nullptr;
        // An empty row has an empty name, so a missing element needs an answer of its own that
        // cannot be mistaken for that.
        return e ? e->getText() : "<none>";
    }
    std::vector<std::string> visibleMarks()
    {
        std::vector<std::string> out;
        // The eight marks combine class and sex as class * 2 + sex: Anna with class 2 and sex 1
        // has mark 5, Bert with class 0 and sex 0 has mark 0. Collecting all visible ones also
        // shows that the previous mark was hidden.
        for (int k = 0; k < 8; ++k) {
            UI* mark = in(CCharLobbyState::kLayout, "JobAddsex" + std::to_string(k));
            if (mark && mark->isVisible())
                out.push_back(mark->getName());
        }
        return out;
    }
    // Two characters: Anna (class 2, woman, camp 1, renamable) and Bert.
    void twoCharacters()
    {
        // The tests rely on this order, with Anna at index 0 and Bert at index 1. They also rely
        // on the levels, since 12 and 20 lie on either side of the guest limit of 19, and on Anna
        // alone having the rename mark.
        ASSERT_TRUE(server.ok("character alice Anna level=12 class=2 sex=1 camp=1 rename=1"));
        ASSERT_TRUE(server.ok("character alice Bert level=20 class=0 sex=0 camp=0"));
    }
};

}  // namespace

TEST_F(CharLobby, RowCountsStayBetweenThreeAndTwelve)
{
    // Up to three characters still give three rows, from four on there is a row for each, and
    // beyond twelve the number stays at twelve.
    const std::pair<size_t, int> cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 4}, {12, 12}, {13, 12}, {14, 12}};
    for (const auto& [characters, rows] : cases)
        EXPECT_EQ(rows, CCharLobbyState::rowCount(characters)) << characters;
}

TEST_F(CharLobby, AnEmptyAccountShowsThreeEmptyRowsAndAnyRowOpensCreation)
{
    // No character has been created for the account, so the server's list arrives empty and the
    // lobby is built from nothing.
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    EXPECT_EQ(GAME_STATE_CHARLOBBY, scene->getGameState());
    ASSERT_EQ(3u, lobby->getRowWindows().size());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ("t131", rowText(lobby, i, "LoginPlayerSelect1")) << i;
        EXPECT_EQ("", rowText(lobby, i, "PlayerName1"));
        EXPECT_EQ("null", picture(row(lobby, i)->findUI("PlayerHeadImage1")));
    }
    EXPECT_EQ("null", picture(in(CCharLobbyState::kLayout, "PlayerImageWindows")));
    EXPECT_TRUE(visibleMarks().empty());
    EXPECT_EQ(-1, lobby->getSelectedIndex());
    // The vertical position grows upwards, so the first row has the larger value and the
    // difference is positive.
    const float y0 = row(lobby, 0)->getPositionY(), y1 = row(lobby, 1)->getPositionY();
    EXPECT_FLOAT_EQ(float(CCharLobbyState::kRowStep), y0 - y1) << "rows stand 122 points apart, the first on top";

    // The middle row is tapped, not the first, to show that creation does not depend on which
    // empty row is chosen.
    tapOn(rowButton(lobby, 1));
    EXPECT_EQ(GAME_STATE_CREATEPLAYER, scene->getGameState());
    // The state changes at once, but the windows may need further frames to disappear, so their
    // absence is waited for.
    EXPECT_TRUE(runUntil([&] { return !window(CCharLobbyState::kLayout) && !window(CCharLobbyState::kDeleteLayout); }))
        << "the lobby's windows go with it";
}

TEST_F(CharLobby, TheOldNameIsSelectedAndASecondTapEntersTheWorld)
{
    twoCharacters();
    // The stored name is set before the lobby opens, because the lobby picks its first selection
    // from it.
    g_ClientSetup.setOldPlayerName("Bert");
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    ASSERT_EQ(2u, lobby->getUserPlaysers().size());
    ASSERT_EQ(3u, lobby->getRowWindows().size()) << "two characters still show three rows";
    EXPECT_EQ("Anna", rowText(lobby, 0, "PlayerName1"));
    EXPECT_EQ("12", rowText(lobby, 0, "PlayerLevel1"));
    EXPECT_EQ("t230", rowText(lobby, 0, "CampInfo1")) << "text 229 + camp";
    EXPECT_EQ("Head2W", picture(row(lobby, 0)->findUI("PlayerHeadImage1")));
    EXPECT_EQ("t131", rowText(lobby, 2, "LoginPlayerSelect1"));

    // Bert is at index 1 of the list, which is 2 in the lobby's count from 1.
    EXPECT_EQ(2, lobby->getSelectedIndex()) << "the character last entered";
    EXPECT_EQ("LoginPlayerSelected", picture(row(lobby, 1)->findUI("LoginPlayerSelect1")));
    EXPECT_EQ("LoginPlayerSelect", picture(row(lobby, 0)->findUI("LoginPlayerSelect1")));
    EXPECT_EQ(std::vector<std::string>{"JobAddsex0"}, visibleMarks());
    EXPECT_FALSE(in(CCharLobbyState::kLayout, "ChangeName1")->isVisible()) << "Bert may not be renamed";

    // A tap on a row that is not selected moves the selection: picture, mark and rename button
    // change to Anna, and nothing is sent. Only the tap on the row already selected enters the
    // world.
    tapOn(rowButton(lobby, 0));
    ASSERT_EQ(lobby, currentLobby()) << "one tap only selects";
    EXPECT_EQ(1, lobby->getSelectedIndex());
    EXPECT_EQ(std::vector<std::string>{"JobAddsex5"}, visibleMarks()) << "class 2, woman";
    EXPECT_EQ("Big2W", picture(in(CCharLobbyState::kLayout, "PlayerImageWindows")));
    EXPECT_TRUE(in(CCharLobbyState::kLayout, "ChangeName1")->isVisible());
    EXPECT_FALSE(server.saw("U2GS_SelPlayerEnterGame"));

    // The id is copied before the second tap, because entering can end the lobby and with it the
    // list it was read from.
    const long long anna = lobby->getUserPlaysers()[0].playerId;
    tapOn(rowButton(lobby, 0));
    // The text after the assertion is evaluated only when it fails, so the server's lines are
    // joined just for a failure report.
    ASSERT_TRUE(serverSees("U2GS_SelPlayerEnterGame")) << [&] {
        std::string all;
        for (const std::string& l : server.process.lines())
            all += l + "\n";
        return all;
    }();
    // Entering records the character in several places: the global id that a reconnect uses to
    // find it again, the scene's id and name, and the stored name that the next lobby selects.
    EXPECT_EQ(anna, g_lastPlayerID);
    EXPECT_EQ(anna, scene->getUserID());
    EXPECT_EQ("Anna", scene->getUserName());
    EXPECT_EQ("Anna", g_ClientSetup.getOldPlayerName());
    EXPECT_EQ(1, logCount("onSelPlayerToEnterGame playerID:" + std::to_string(anna) + " name:Anna"));
    EXPECT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_LOADING; }))
        << "the server's answer 0 goes on to the loading state";
}

TEST_F(CharLobby, TheEnterButtonOnAGuestAccountOfPlatform337WaitsAboveLevel19)
{
    twoCharacters();
    updateGlobal::getInstance()->m_platformId = 337;
    // The handler captures this variable by reference, so changing it later changes the answer of
    // the platform method without a new registration.
    int guest = 1;
    bridge::registerHandler("com/velqomart/quorvel/C2Java", "isTempUser", "()I",
                            [&](const std::vector<bridge::Arg>&) { return bridge::Value(guest); });
    // Selects Bert, since the enter button acts on the selected character. At level 20 he is above
    // the limit that holds guests back.
    g_ClientSetup.setOldPlayerName("Bert");
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    const long long bert = lobby->getUserPlaysers()[1].playerId;
    tapOn(in(CCharLobbyState::kLayout, "LoginButtonLIngame1"));
    // The global id is written when an entry begins, so 0 means that the tap started none.
    EXPECT_EQ(0, g_lastPlayerID) << "Bert is level 20 on a guest account";
    guest = 0;
    tapOn(in(CCharLobbyState::kLayout, "LoginButtonLIngame1"));
    EXPECT_EQ(bert, g_lastPlayerID);
    // The handler refers to a local variable of this test and must be gone before the test
    // returns. The platform id is global as well and would change the entry in later tests.
    bridge::clearHandlers();
    updateGlobal::getInstance()->m_platformId = 0;
}

TEST_F(CharLobby, AMissingPlatformMethodDoesNotHoldTheEntryBack)
{
    twoCharacters();
    g_ClientSetup.setOldPlayerName("Bert");
    // With no handler registered, a call to the platform finds nothing to answer it. The entry has
    // to go on regardless, on both platforms tried below.
    bridge::clearHandlers();
    for (int platform : {337, 3}) {
        updateGlobal::getInstance()->m_platformId = platform;
        // Resetting the id keeps the second round from passing on the value that the first one
        // left.
        g_lastPlayerID = 0;
        // The first round finds no lobby yet. In the second the lobby may still be there or may
        // have given way to the loading state, so it is entered again only when it is gone.
        if (!currentLobby()) {
            ASSERT_NE(nullptr, enterLobby());
        }
        const long long bert = currentLobby()->getUserPlaysers()[1].playerId;
        currentLobby()->onSelPlayerToEnterGame();
        EXPECT_EQ(bert, g_lastPlayerID) << platform;
    }
    // One line over both rounds: this method is called on one of the two platforms, and its
    // absence is logged rather than treated as an error.
    EXPECT_EQ(1, logCount("sendData of ThirdPartFenlo is missing"));
    updateGlobal::getInstance()->m_platformId = 0;
}

TEST_F(CharLobby, DeletionNeedsTheNameTypedByteForByte)
{
    twoCharacters();
    // A notice slot is filled with Anna's name beforehand, so that the deletion can be seen to
    // free it.
    g_ClientSetup.setNoticeInfo(0, "Anna", ClientSetup::TYPE_ADD);
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    ASSERT_EQ(1, lobby->getSelectedIndex()) << "no old name: the first character";
    tapOn(in(CCharLobbyState::kLayout, "LoginButtonDelrole1"));
    UI* confirm = lobby->getConfimDeleteActor();
    ASSERT_NE(nullptr, confirm);
    frames(30, 0.05f);  // slides into place
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_EQ("Anna level 12", lobby->getToDeleteActorStr());
    EXPECT_EQ("Anna level 12", confirm->findUI("null1")->getText());
    // The element's raw text carries the colour tags around the name. The plain question above it
    // has none.
    EXPECT_EQ("<C=255,0,0>Anna</C>", confirm->findUI("playerName")->getText());

    // The four inputs differ from "Anna" in case, by a trailing space, by being empty and by a
    // missing last letter. Each is refused on the client with the window left open, so the server
    // hears nothing.
    for (const char* typed : {"anna", "Anna ", "", "Ann"}) {
        edit(CCharLobbyState::kDeleteLayout, "InputBox1")->setText(typed);
        tapOn(confirm->findUI("YES"));
        EXPECT_EQ("t1040", lastTip()) << typed;
        EXPECT_TRUE(confirm->isVisible()) << typed;
    }
    EXPECT_FALSE(server.saw("U2GS_RequestDeletePlayer"));

    // The number of lists is taken before the tap, so that nextList waits for the one that answers
    // the deletion and does not settle for the list already shown.
    const int before = lists();
    edit(CCharLobbyState::kDeleteLayout, "InputBox1")->setText("Anna");
    tapOn(confirm->findUI("YES"));
    EXPECT_EQ("", edit(CCharLobbyState::kDeleteLayout, "InputBox1")->getText());
    EXPECT_EQ("", g_ClientSetup.getPlayerName_1()) << "the notice slot is free again";
    ASSERT_TRUE(nextList(before));
    EXPECT_EQ("Deleted Anna level 12", lastTip());
    // The lobby is fetched again after a new list, because the pointer from before may no longer
    // be the current one.
    lobby = currentLobby();
    ASSERT_EQ(1u, lobby->getUserPlaysers().size());
    EXPECT_EQ("Bert", lobby->getUserPlaysers()[0].name);
    // The waiting window opened for the request must be closed again by the answer, or it would
    // stay over the new list.
    EXPECT_FALSE(CWaitingUI::instance()->getWindow()->isVisible());
}

// A character's name comes from the game server: the row and the deletion's
// texts show the characters it holds.
TEST_F(CharLobby, ACharactersNameShowsTheCharactersItHolds)
{
    // The name contains a tag-like piece and a loose angle bracket, the same signs that the colour
    // markup uses. Put into a text as it stands, part of it could be taken for markup and vanish.
    const std::string name = "Eve<<C>@12";  // the control command takes no "=" in a name
    ASSERT_TRUE(server.ok("character alice " + name + " level=12"));
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    // With no stored name the first character is selected, so the delete button acts on this one.
    tapOn(in(CCharLobbyState::kLayout, "LoginButtonDelrole1"));
    UI* confirm = lobby->getConfimDeleteActor();
    ASSERT_NE(nullptr, confirm);
    ASSERT_NE(nullptr, row(lobby, 0));
    const struct {
        const char* where;
        UI* element;
        std::string shows;
    } cases[] = {
        {"the row", row(lobby, 0)->findUI("PlayerName1"), name},
        {"the deletion's question", confirm->findUI("null1"), name + " level 12"},
        {"the deletion's name", confirm->findUI("playerName"), name},
    };
    // The comparison uses the characters a player would see, not the raw text, which may contain
    // tags or escapes.
    for (const auto& c : cases)
        EXPECT_EQ(c.shows, uitest::shownText(c.element)) << c.where;
}

TEST_F(CharLobby, CancellingTheDeletionEmptiesTheInput)
{
    twoCharacters();
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    tapOn(in(CCharLobbyState::kLayout, "LoginButtonDelrole1"));
    frames(30, 0.05f);
    // The correct name is typed, so it is the NO button and not a mismatch that prevents the
    // deletion.
    edit(CCharLobbyState::kDeleteLayout, "InputBox1")->setText("Anna");
    tapOn(lobby->getConfimDeleteActor()->findUI("NO"));
    EXPECT_EQ("", edit(CCharLobbyState::kDeleteLayout, "InputBox1")->getText());
    // The window slides out and still counts as visible on the way, hence 1.5 seconds of frames
    // before the check.
    frames(30, 0.05f);
    EXPECT_FALSE(lobby->getConfimDeleteActor()->isVisible());
    EXPECT_FALSE(server.saw("U2GS_RequestDeletePlayer"));
}

TEST_F(CharLobby, RenamingChecksTheNameAndTheNewListShowsIt)
{
    twoCharacters();
    // Anna has to be the selected one, because the rename button is hidden for a character without
    // the rename mark.
    g_ClientSetup.setOldPlayerName("Anna");
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    tapOn(in(CCharLobbyState::kLayout, "ChangeName1"));
    UI* dialog = window(CPlayerChangeName::kLayout);
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(lobby->getUserPlaysers()[0].playerId, CPlayerChangeName::instance()->getPlayerID());
    EXPECT_EQ("", edit(CPlayerChangeName::kLayout, "LoginInputBox1")->getText()) << "the old name is not shown";

    struct Case {
        const char* name;
        const char* tip;
    };
    // Three characters are too few and fifteen too many, and an underscore or a space is refused
    // with a third tip. "Annika" below has six letters and passes.
    const Case refused[] = {{"Ann", "t601"}, {"Annabellezzzzzz", "t600"}, {"Ann_123", "t126"}, {"An na", "t126"}};
    for (const Case& c : refused) {
        edit(CPlayerChangeName::kLayout, "LoginInputBox1")->setText(c.name);
        tapOn(dialog->findUI("YES"));
        EXPECT_EQ(c.tip, lastTip()) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << c.name;
    }
    // All four refusals are made by the client, so up to here no rename may have reached the
    // server.
    EXPECT_FALSE(server.saw("U2GS_ChangePlayerName"));

    const int before = lists();
    edit(CPlayerChangeName::kLayout, "LoginInputBox1")->setText("Annika");
    tapOn(dialog->findUI("YES"));
    // The dialog does not wait for the answer. It closes once the request is out, and success
    // shows later as a tip and a new list.
    EXPECT_FALSE(dialog->isVisible()) << "a sent request closes the dialog";
    ASSERT_TRUE(nextList(before));
    EXPECT_EQ("t686", lastTip());
    lobby = currentLobby();
    EXPECT_EQ("Annika", lobby->getUserPlaysers()[0].name);
    EXPECT_EQ(0, lobby->getUserPlaysers()[0].rename) << "the server took the mark away";
}

TEST_F(CharLobby, AServerRefusalOfTheRenameIsATip)
{
    twoCharacters();
    g_ClientSetup.setOldPlayerName("Anna");
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    tapOn(in(CCharLobbyState::kLayout, "ChangeName1"));
    // Four letters pass the client's own checks, so the request is sent. The server compares
    // without regard to case and finds the name taken by Bert.
    edit(CPlayerChangeName::kLayout, "LoginInputBox1")->setText("bert");
    tapOn(in(CPlayerChangeName::kLayout, "YES"));
    EXPECT_TRUE(runUntil([&] { return lastTip() == "t687"; })) << "name taken";
    // A refusal brings no new list, so the waiting window has to be closed by the answer itself.
    EXPECT_FALSE(CWaitingUI::instance()->getWindow()->isVisible());
}

TEST_F(CharLobby, TheBackButtonLeadsToTheLoginState)
{
    ASSERT_NE(nullptr, enterLobby());
    tapOn(in(CCharLobbyState::kLayout, "LoginButtonRServerList1"));
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
}

TEST_F(CharLobby, ARefusedGameLoginShowsItsBoxAndYesGoesBackToTheLogin)
{
    // The server is told to refuse before the login begins. The test then logs in without waiting
    // for a lobby, as none will open.
    ASSERT_TRUE(server.ok("answer game-login -2"));
    logInToGameServer();
    ASSERT_TRUE(runUntil([&] { return !MessageBoxUI::getBoxes().empty(); }));
    EXPECT_EQ("t122", lastBoxText());
    EXPECT_EQ(1, logCount("GS2U_LoginResult result:-2"));
    // The button's handler is called directly with the YES element, and one frame runs before the
    // state is read.
    MessageBoxUI::OnBtnYes(MessageBoxUI::getBoxes().back()->getWindow()->findUI("YES"), nullptr);
    frame();
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
}

TEST_F(CharLobby, DuringAReconnectTheListIsNeverShownAndTheCharacterEntersAtOnce)
{
    twoCharacters();
    ASSERT_NE(nullptr, enterLobby());
    const long long bert = currentLobby()->getUserPlaysers()[1].playerId;
    // These two globals put the client into reconnect mode: the flag says that the next list
    // belongs to a reconnect, and the id names the character to enter with.
    g_lastPlayerID = bert;
    g_requestServiceFightConnectToMainService = true;
    pk::GS2U_UserPlayerList list;
    // The characters are copied out while the lobby still exists, because the state change on the
    // next line ends it.
    list.players = currentLobby()->getUserPlaysers();
    scene->ChangeState(GAME_STATE_LOADING);
    // The handler is called directly with the prepared list. It clears the flag, finds Bert by his
    // id and sends the entry without opening the lobby.
    pk::OnGS2U_UserPlayerList(&list);
    EXPECT_FALSE(g_requestServiceFightConnectToMainService);
    EXPECT_NE(GAME_STATE_CHARLOBBY, scene->getGameState());
    ASSERT_TRUE(serverSees("U2GS_SelPlayerEnterGame id=836"));
    EXPECT_TRUE(server.saw("playerId=" + std::to_string(bert)));

    // The flag was cleared by the first list and must be set again, or the second would be treated
    // as an ordinary one. The id 4242 matches neither character, so the way leads back to the
    // login.
    g_requestServiceFightConnectToMainService = true;
    g_lastPlayerID = 4242;
    pk::OnGS2U_UserPlayerList(&list);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState()) << "the remembered character is gone";
}

TEST_F(CharLobby, TheOldTopUpPromptSendsTheAnswer)
{
    ASSERT_NE(nullptr, enterLobby());
    // The offer is written with the protocol's own writer and sent by the server, so it passes
    // through the client's real receiving and decoding before the box opens.
    pk::GS2U_WhetherTransferOldRecharge offer;
    offer.playerId = 77;
    offer.name = "Old";
    offer.amount = 300;
    ASSERT_TRUE(server.ok("send game 1033 " + testserver::bodyHex(offer, pk::SizeOfGS2U_WhetherTransferOldRecharge,
                                                                  pk::WriteGS2U_WhetherTransferOldRecharge)));
    ASSERT_TRUE(runUntil([&] { return !MessageBoxUI::getBoxes().empty(); }));
    EXPECT_EQ("Move 300 from Old?", lastBoxText());
    MessageBoxUI::OnBtnYes(MessageBoxUI::getBoxes().back()->getWindow()->findUI("YES"), nullptr);
    ASSERT_TRUE(serverSees("U2GS_TransferOldRechargeToPlayer"));
    // The id 77 comes from the offer and not from a character of this account. YES is sent as
    // answer 1.
    EXPECT_TRUE(server.saw("playerId=77 answer=1"));
    EXPECT_EQ(1, logCount("onMsgBoxConvertRMB playerId:77 yesorno:1"));
}

TEST_F(CharLobby, AListThatDoesNotDecodeIsDroppedWithALogLine)
{
    twoCharacters();
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    const int before = lists();
    // Two characters announced, the bytes of not even one.
    ASSERT_TRUE(server.ok("send game 842 020001000000"));
    // The log line marks the moment the broken message has been handled. Without this wait the
    // checks below could pass simply because it had not arrived yet.
    ASSERT_TRUE(runUntil([&] { return logCount("message GS2U_UserPlayerList(842) dropped") == 1; }));
    // Ten further frames give a handler that ran late the chance to show itself in the count of
    // lists.
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(before, lists()) << "the handler never ran";
    // The same lobby object with the same two characters shows that the bad message neither
    // rebuilt nor emptied the list.
    ASSERT_EQ(lobby, currentLobby());
    EXPECT_EQ(2u, lobby->getUserPlaysers().size()) << "the list shown stays";
}

TEST_F(CharLobby, TheReloginStateHearsOfARefusedLoginAndOfTheCharacterFound)
{
    twoCharacters();
    ASSERT_NE(nullptr, enterLobby());
    pk::GS2U_UserPlayerList list;
    // The list is copied before the re-login state replaces the lobby it comes from. The first
    // character's id then serves as the one to be found again.
    list.players = currentLobby()->getUserPlaysers();
    g_lastPlayerID = list.players[0].playerId;
    g_requestServiceFightConnectToMainService = true;
    auto* relogin = new CDisconnectionLoginState();
    // The state is put into the scene directly, so the test can drive its sub-states without a
    // real loss of connection.
    GameSceneTestAccess::setState(scene, relogin);

    pk::GS2U_LoginResult refused{};
    refused.result = -1;
    // The sub-state is set to the one that waits for the game server, where the refusal is
    // expected. Outside a reconnect the same refusal would open a message box.
    relogin->ChangeState(Dis_Login_GameServer);
    pk::OnGS2U_LoginResult(&refused);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty()) << "no box in reconnect mode";
    EXPECT_EQ(Dis_Login_Countdown, relogin->getSubState()) << "the next attempt";

    // The refusal moved the state on to the countdown, so it is set back to waiting before the
    // list arrives. The reconnect flag is still up, because a refused login does not clear it.
    relogin->ChangeState(Dis_Login_GameServer);
    pk::OnGS2U_UserPlayerList(&list);
    EXPECT_EQ(Dis_Login_EnterGame, relogin->getSubState()) << "the character was found";
    // The scene must still hold this very object: in reconnect mode the list is passed to the
    // current state and does not switch to the lobby.
    EXPECT_EQ(relogin, scene->GetState()) << "the lobby is not shown";
    ASSERT_TRUE(serverSees("U2GS_SelPlayerEnterGame"));

    // The server's answer may already have taken the game on to loading, which
    // ends that state: the last case starts on a new one.
    relogin = new CDisconnectionLoginState();
    GameSceneTestAccess::setState(scene, relogin);
    // The list that found the character lowered the flag, so it is raised again for the new state.
    g_requestServiceFightConnectToMainService = true;
    g_lastPlayerID = 4242;
    relogin->ChangeState(Dis_Login_GameServer);
    pk::OnGS2U_UserPlayerList(&list);
    // An unknown id leads back to the countdown here. The reconnect test above, which runs without
    // this state, ends at the login in the same case.
    EXPECT_EQ(Dis_Login_Countdown, relogin->getSubState()) << "the character is gone: the next attempt";
}
