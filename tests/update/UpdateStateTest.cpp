// The update run state in the running root scene: the worker against the
// loopback update server, the screen's lines, the questions it asks and the
// switch to the login state.
#include <gtest/gtest.h>

#include "UpdateTestSupport.h"
#include "common/AppCoreTestSupport.h"
#include "platform/services/HostDriver.h"
#include "update/CUpdateState.h"

using namespace updatetest;

namespace {

// Plays the update state through the root scene's frames while a detached worker downloads on its
// own thread, then checks the game state, the screen's lines, the open boxes and the recorded Java
// calls. serve() has to come before the change to GAME_STATE_UPDATE, since it writes the
// localVersion.xml that holds the server's address. From then on framesUntil() drives the scene on
// the test thread, and boxes are answered by calling their stored callback directly. Both threads
// work on the scene's one update process, so TearDown waits for the flow to end.
class UpdateStateTest : public testsupport::CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        ASSERT_NE(nullptr, scene);
        // Borrowed from the scene, not owned: the pointer must not be used after
        // CoreFixture::TearDown().
        process = scene->getUpdateProcess();
        ASSERT_NE(nullptr, process);
        process->m_stallSeconds = 2;
        process->m_pollMs = 5;
        // This singleton outlives a test, so the fields are set again each time; the repair test's
        // m_platformId 24, for example, would otherwise leak into the next one.
        updateGlobal* global = updateGlobal::getInstance();
        global->m_platformId = 2;  // the update flow
        global->m_usedSdcardSpace = 0;
        global->m_spaceQueried = true;
        global->m_repairMode = false;
        documents = root + "/quorvel/";
        bridge::registerHandler("com/velqomart/quorvel/Quorvel", "clearCoverImage", "()V",
                                [](const std::vector<bridge::Arg>&) { return bridge::Value(); });
        // Reads the member when it is called, so a test may still change wifi after SetUp, as long
        // as it does so before entering the state.
        bridge::registerHandler("com/velqomart/quorvel/Quorvel", "getConnectedType", "()I",
                                [this](const std::vector<bridge::Arg>&) { return bridge::Value(wifi); });
        bridge::registerHandler("com/velqomart/quorvel/C2Java", "getUsedSdcardSpace", "()I",
                                [](const std::vector<bridge::Arg>&) { return bridge::Value(4096); });
        // Restart and exit are only recorded in javaCalls, which lets a test compare the list
        // after answering a box.
        registerVoid("com/velqomart/quorvel/C2Java", "restartGame", &javaCalls);
        registerVoid("com/velqomart/quorvel/C2Java", "exitGame", &javaCalls);
        screen = addWindow("Update.ui", {"Text1", "Text2", "VerNow", "VerNew", "LoadingUI1", "LoadingUI2", "Quit",
                                         "skip", "Update", "showimage"});
    }
    // waitFor() draws no frames here, so the worker has to reach its end without the scene's help.
    // A timeout fails the test but does not stop the teardown.
    void TearDown() override
    {
        // The worker is detached: it must be done before the scene goes.
        EXPECT_TRUE(waitFor([&] { return !process->isFlowRunning(); }));
        CoreFixture::TearDown();
    }
    // The server starts first because its port, and so the text for {BASE_URL}, is known only
    // then. A failed assertion leaves only this function; the calling test goes on.
    void serve(const std::string& hasCopyRes = "yes")
    {
        ASSERT_TRUE(server.start(std::string(QV_UPDATE_SAMPLE) + "/server"));
        std::string local = testsupport::readFile(std::string(QV_UPDATE_SAMPLE) + "/package/localVersion.xml.in");
        local = replaceAll(local, "{BASE_URL}", server.base());
        // The closing "<" is part of the match, so only the whole value "no" is replaced:
        // "<has_copy_res>no<" becomes "<has_copy_res>yes<".
        local = replaceAll(local, "<has_copy_res>no<", "<has_copy_res>" + hasCopyRes + "<");
        testsupport::writeFile(resources + "/localVersion.xml", local);
        testsupport::writeFile(resources + "/appVersion.xml",
                               testsupport::readFile(std::string(QV_UPDATE_SAMPLE) + "/package/appVersion.xml"));
    }
    // Frames until the condition holds (or the deadline).
    bool framesUntil(const std::function<bool()>& done)
    {
        // The frame comes before the check, so at least one is drawn even if the condition already
        // holds.
        return waitFor([&] {
            frame();
            return done();
        });
    }
    std::string textOf(const char* element) const { return screen->findUI(element)->getText(); }

    CupdateProcess* process = nullptr;
    UpdateServer server;
    UI* screen = nullptr;
    std::string documents;
    std::vector<std::string> javaCalls;
    // The answer of getConnectedType: with 1 the flow starts by itself, with 0 the state asks
    // first.
    int wifi = 1;
};

TEST_F(UpdateStateTest, AnUpdateThatReplacedResourcesAsksForARestartAndTheNextStartGoesToLogin)
{
    serve();
    scene->ChangeState(GAME_STATE_UPDATE);
    CRunState* updateState = scene->GetState();
    ASSERT_NE(nullptr, dynamic_cast<CUpdateState*>(updateState));
    // The box is the sign that the run is over and has replaced resources; the state stays
    // GAME_STATE_UPDATE until it is answered.
    ASSERT_TRUE(framesUntil([] { return !MessageBoxUI::getBoxes().empty(); }));
    EXPECT_EQ(GAME_STATE_UPDATE, scene->getGameState());
    EXPECT_EQ("1.0.3", process->get_local_res_version());
    EXPECT_FALSE(textOf("VerNow").empty());
    MessageBoxUI* box = MessageBoxUI::getBoxes()[0];
    box->GetMSGFun()(MSG_YES, box->GetUserData(), nullptr);
    EXPECT_EQ(std::vector<std::string>{"restartGame"}, javaCalls);

    // The next start: nothing left to update, on to login with the remote file's login server.
    MessageBoxUI::deleteAllBox();
    // Leaving for login and coming back makes a second entry. The first run left version 1.0.3 in
    // place, so this one ends in login without a box.
    scene->ChangeState(GAME_STATE_LOGIN);
    scene->ChangeState(GAME_STATE_UPDATE);
    EXPECT_EQ(updateState, scene->GetState());  // the same kept object
    ASSERT_TRUE(framesUntil([&] { return scene->getGameState() == GAME_STATE_LOGIN; }));
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    EXPECT_EQ("127.0.0.1", g_ClientSetup.getLoginIP());
    EXPECT_EQ(4444, g_ClientSetup.getLoginPort());
    EXPECT_EQ("Release_Res", scene->getGameResRelativePath());
    EXPECT_FALSE(screen->isVisible());
}

// The repair flow checks the files against the file map after the patches; with
// nothing left to fetch, the screen under the restart box reads the finished check,
// not a download of nothing.
TEST_F(UpdateStateTest, ARepairWithNothingToFetchShowsTheCheckDoneUnderTheRestartBox)
{
    // Replaces the 2 from SetUp and must be set before the state is entered.
    updateGlobal::getInstance()->m_platformId = 24;  // the repair flow
    serve();
    scene->ChangeState(GAME_STATE_UPDATE);
    ASSERT_TRUE(framesUntil([] { return !MessageBoxUI::getBoxes().empty(); }));
    // The texts below are read after a frame drawn with the box already open.
    frame();
    EXPECT_TRUE(process->m_need_download_file_list.empty());
    EXPECT_EQ(CText::Instance()->GetText(558), textOf("Text2"));
    // Also guards the line above: if both text numbers gave the same string, that check alone
    // would prove nothing.
    EXPECT_NE(CText::Instance()->GetText(559), textOf("Text2"));
    EXPECT_EQ("100 %", textOf("Text1"));
}

// The test takes the single flow slot itself with tryBeginFlow(), standing in for a worker left
// over from an earlier entry. While the slot is held, the new entry must neither fail nor ask
// anything.
TEST_F(UpdateStateTest, AnEntryWhileTheLastRunIsStillEndingStartsItsOwnRunOnceThatOneHasEnded)
{
    serve();
    // The last entry's worker, detached, has not yet released the updater.
    ASSERT_TRUE(process->tryBeginFlow());
    scene->ChangeState(GAME_STATE_UPDATE);
    frame();
    EXPECT_EQ(UPDATE_RESULT_RUNNING, process->getUpdateResult());
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    // The state is not entered again after this, so the run that follows belongs to the entry made
    // above.
    process->endFlow();
    // This entry's own run updates the resources and asks for the restart.
    ASSERT_TRUE(framesUntil([] { return !MessageBoxUI::getBoxes().empty(); }));
    EXPECT_EQ("1.0.3", process->get_local_res_version());
    MessageBoxUI* box = MessageBoxUI::getBoxes()[0];
    box->GetMSGFun()(MSG_YES, box->GetUserData(), nullptr);
    EXPECT_EQ(std::vector<std::string>{"restartGame"}, javaCalls);
    MessageBoxUI::deleteAllBox();
}

TEST_F(UpdateStateTest, AFailedFlowShowsTheLineOfItsError)
{
    serve();
    // Set after serve(), as the request needs a running server, and before the entry, so that the
    // worker's fetch of the version file meets the 404.
    server.fault("/qv_android_ResourceVersion.xml", "status", "&code=404");
    scene->ChangeState(GAME_STATE_UPDATE);
    ASSERT_TRUE(framesUntil([&] { return process->getUpdateResult() == UPDATE_RESULT_FAILED; }));
    frame();
    EXPECT_EQ(CText::Instance()->GetText(1110), textOf("Text2"));
    // Five frames of 1/60 s, about 83 ms of scene time, in which a failed flow must not move on to
    // login.
    frames(5, 1.f / 60.f);
    EXPECT_EQ(GAME_STATE_UPDATE, scene->getGameState());
}

TEST_F(UpdateStateTest, WithoutWifiTheUpdateWaitsForTheAnswerAndOnlyOneFlowRunsAtATime)
{
    wifi = 0;
    serve();
    scene->ChangeState(GAME_STATE_UPDATE);
    frame();
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    EXPECT_FALSE(process->isFlowRunning());
    MessageBoxUI* box = MessageBoxUI::getBoxes()[0];
    // Comparing the callback tells this question apart from other boxes, such as the restart one.
    EXPECT_EQ(&CUpdateState::startThread, box->GetMSGFun());
    // Holds the base package back for 1500 ms, below the 2 seconds of m_stallSeconds, so the flow
    // is still running when the next checks look at it.
    server.fault("/base-no-1.0.pak", "stall", "&after=100&ms=1500&count=1");
    box->GetMSGFun()(MSG_YES, box->GetUserData(), nullptr);
    EXPECT_TRUE(process->isFlowRunning());
    EXPECT_FALSE(CUpdateState::startWorker());  // a second flow never starts
    ASSERT_TRUE(framesUntil([&] { return !process->isFlowRunning(); }));
}

TEST_F(UpdateStateTest, SkippingGoesToLoginAtOnceAndTheWorkerEndsOnItsOwn)
{
    serve();
    scene->ChangeState(GAME_STATE_UPDATE);
    UI* skip = screen->findUI("skip");
    // Calls the click handler directly; no frame follows before the check, so the switch to login
    // has to happen inside the handler.
    skip->getEvent(TE_CLICK).fun(skip, skip->getEvent(TE_CLICK).data);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    // Frames go on until the worker is done, to show that its late result does not pull the scene
    // out of login.
    ASSERT_TRUE(framesUntil([&] { return !process->isFlowRunning(); }));
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
}

TEST_F(UpdateStateTest, Platform4AsksForConsentBeforeTheDownload)
{
    scene->setPlatformID(4);
    serve();
    scene->ChangeState(GAME_STATE_UPDATE);
    ASSERT_TRUE(framesUntil([] { return !MessageBoxUI::getBoxes().empty(); }));
    MessageBoxUI* box = MessageBoxUI::getBoxes()[0];
    ASSERT_EQ(&CUpdateState::UpdateRes, box->GetMSGFun());
    EXPECT_EQ(UPDATE_PROGRESS_DOWNLOADING, process->getUpdateProgress());
    // The flow has reached the download step but consent is not yet given; the YES below lets it
    // finish.
    EXPECT_FALSE(process->getUserWantUpdate());
    box->GetMSGFun()(MSG_YES, nullptr, nullptr);
    MessageBoxUI::deleteAllBox();
    ASSERT_TRUE(framesUntil([&] { return !process->isFlowRunning(); }));
    EXPECT_EQ(UPDATE_RESULT_UPDATED, process->getUpdateResult());
}

// The desktop host's scripted player: YES on each box once it was open long
// enough, one box per call (the tap deletes the box it answers).
TEST_F(UpdateStateTest, TheHostsScriptedYesAnswersEachBoxOnce)
{
    std::vector<std::string> answered;
    // Has no captures, so it converts to a plain function pointer; the list of answers travels as
    // the box's user data.
    auto answer = [](enMSG result, void* data, void*) {
        if (result == MSG_YES)
            static_cast<std::vector<std::string>*>(data)->push_back("yes");
    };
    MessageBoxUI::UIMessageBox("first", "one", 3, answer, &answered, nullptr);
    MessageBoxUI::UIMessageBox("second", "two", 3, answer, &answered, nullptr);
    ASSERT_EQ(2u, MessageBoxUI::getBoxes().size());
    // With a limit of 2, the first call only counts and the second answers. Both boxes are old
    // enough by then, yet just one is closed.
    EXPECT_EQ(0, hostdriver::confirmMessageBoxes(2));  // open for one call only
    EXPECT_EQ(1, hostdriver::confirmMessageBoxes(2));
    EXPECT_EQ(std::vector<std::string>{"yes"}, answered);
    EXPECT_EQ(1, hostdriver::openMessageBoxes());
    // Bounded to three calls, so a box that never closes fails the check below instead of hanging
    // the test.
    for (int call = 0; call < 3 && hostdriver::openMessageBoxes() > 0; ++call)
        hostdriver::confirmMessageBoxes(2);
    EXPECT_EQ(0, hostdriver::openMessageBoxes());
    EXPECT_EQ((std::vector<std::string>{"yes", "yes"}), answered);
    EXPECT_EQ(0, hostdriver::confirmMessageBoxes(2));
}

}  // namespace
