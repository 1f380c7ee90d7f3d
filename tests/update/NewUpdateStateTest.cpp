// The new update state (used when the application updater is switched on):
// the application updater's run behind the update screen, its texts, its
// questions as message boxes and the switch to the login state.
#include <gtest/gtest.h>

#include "UpdateTestSupport.h"
#include "common/AppCoreTestSupport.h"
#include "common/AppUpdater/SystemSupport.h"
#include "update/NewUpdateState.h"

using namespace updatetest;

namespace {

// Drives the whole application update from the update state, frame by frame, with a sample server
// on the loopback and a package zip built for the test. Set-up prepares the server, the package,
// the platform calls and the screen; a test then enters the state and runs frames until the scene
// changes or a question appears. A server fault has to be set before the state is entered, so that
// the run meets it.
class NewUpdateStateTest : public testsupport::CoreFixture {
protected:
    void SetUp() override
    {
        updateGlobal::getInstance()->m_platformId = 2;
        CoreFixture::SetUp();
        ASSERT_TRUE(server.start(std::string(QV_UPDATE_SAMPLE) + "/server"));
        std::string local = testsupport::readFile(std::string(QV_UPDATE_SAMPLE) + "/package/localVersion.xml.in");
        // The server must be running by now: its address goes into the version file that is packed
        // below.
        local = replaceAll(local, "{BASE_URL}", server.base());
        const std::string apk = testsupport::testPath("app.apk");
        // Files of an application package lie below assets/, and the code under test asks for them
        // without that prefix.
        ASSERT_TRUE(testsupport::writeZip(
            apk, {{"assets/appVersion.xml",
                   testsupport::readFile(std::string(QV_UPDATE_SAMPLE) + "/package/appVersion.xml")},
                  {"assets/localVersion.xml", local},
                  {"assets/base_res", "1, 1\nData/packaged.txt\n"},
                  {"assets/Data/packaged.txt", "p"}}));
        ASSERT_TRUE(eng::FileUtils::getInstance()->setPackagePath(apk));
        updateGlobal::getInstance()->m_platformId = 2;
        bridge::registerHandler("com/velqomart/quorvel/Quorvel", "getConnectedType", "()I",
                                [](const std::vector<bridge::Arg>&) { return bridge::Value(1); });
        bridge::registerHandler("com/velqomart/quorvel/C2Java", "getUsedSdcardSpace", "()I",
                                [](const std::vector<bridge::Arg>&) { return bridge::Value(4096); });
        // The instance outlives a single test, so it is reset before its folder is checked against
        // this test's root.
        UpdateTool::SystemSupport::reset();
        ASSERT_EQ(root + "/quorvel_Zyq/", UpdateTool::SystemSupport::instance()->getDocumentsDir());
        screen = addWindow("Update.ui", {"Text1", "Text2", "VerNow", "VerNew", "LoadingUI1", "Quit", "skip", "Update",
                                         "showimage", "GameName1"});
    }

    // A new update state made current and entered.
    NewUpdateState* enter()
    {
        auto* state = new NewUpdateState();
        // The state is made the scene's current one before it is entered, as frames run the
        // current state.
        GameSceneTestAccess::setState(scene, state);
        state->EnterState();
        return state;
    }
    // Frames until the condition holds.
    bool framesUntil(const std::function<bool()>& done)
    {
        // The update advances only while frames run, so each poll runs one before it looks at the
        // condition.
        return waitFor(
            [&] {
                frame();
                return done();
            },
            60000);
    }

    UpdateServer server;
    UI* screen = nullptr;
};

TEST_F(NewUpdateStateTest, TheRunEndsInTheLoginStateWithTheRemoteFilesLoginServer)
{
    enter();
    // Reaching the login state means every step succeeded without a question, since nobody answers
    // one here.
    ASSERT_TRUE(framesUntil([&] { return scene->getGameState() == GAME_STATE_LOGIN; }));
    EXPECT_EQ("127.0.0.1", g_ClientSetup.getLoginIP());
    // The address and port come from the remote version file, which shows that it was fetched and
    // applied.
    EXPECT_EQ(4444, g_ClientSetup.getLoginPort());
    EXPECT_EQ("100 %", screen->findUI("Text1")->getText());
    EXPECT_FALSE(screen->isVisible());
    // The packaged file was also copied out of the zip into the resource folder.
    EXPECT_EQ("p", testsupport::readFile(root + "/quorvel_Zyq/Release_Res/Data/packaged.txt"));
}

TEST_F(NewUpdateStateTest, AFailedStepAsksAndARefusalEndsTheGame)
{
    std::vector<std::string> calls;
    registerVoid("com/velqomart/quorvel/C2Java", "exitGame", &calls);
    // The patch arrives damaged, so the step that uses it fails and the state asks whether to
    // retry.
    server.fault("/patch-1.0.1-1.0.2.pak", "corrupt");
    NewUpdateState* state = enter();
    ASSERT_TRUE(framesUntil([] { return !MessageBoxUI::getBoxes().empty(); }));
    MessageBoxUI* box = MessageBoxUI::getBoxes()[0];
    EXPECT_EQ(&NewUpdateState::onRetryAnswer, box->GetMSGFun());
    // The answer is given by calling the box's own callback with its user data, as a press on the
    // button would.
    box->GetMSGFun()(MSG_NO, box->GetUserData(), state);
    // The refusal is followed by one more frame before the result is checked.
    frame();
    // The comparison of the whole list also proves that the game is ended just once.
    EXPECT_EQ(std::vector<std::string>{"exitGame"}, calls);
    EXPECT_EQ(UpdateTool::FLOW_UPDATER, state->getUpdater().getCurrentStateId());  // stopped
}

}  // namespace
