// The equipment forge played by taps in the host against the test server: the enhance
// tab enhances the weapon once (first refused by the server's own purse check, then
// done) and in one click, the quality tab raises its quality, the re-roll tab re-rolls
// with a locked line and saves; in the upgrade tree a cell activates the iron sword, whose
// tooltip then opens the fast quality-up dialog, and its yes raises the sword.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWithAny;
using meet::serverSaw;

std::string forgeLines(netsupport::PlayServer& server) { return linesWithAny(server, {"Equip", "Money"}); }

const char* const kForge = "tap PlayerHead.ui HeroIcon\n"
                           "wait settled MenuUI1.ui Equip\n"
                           "tap MenuUI1.ui Equip\n"
                           "wait settled EquipBase.ui CloseButton1\n"
                           "tap EquipBase.ui ctrBtnWeapon\n"
                           "tap EquipBase.ui ctrBtnWeapon\n"
                           "wait settled EquipTips.ui CloseButton1\n"
                           "tap EquipTips.ui CloseButton1\n"
                           "wait hidden EquipTips.ui CloseButton1\n"
                           // Refused by the server (its prices are a hundred times the tables'), then done.
                           "tap EquipBase.ui EquipUpgrade.ui/Button11\n"
                           // The test's second price (its first came before the session).
                           "wait line {SERVER_LOG} ok forge-price\n"
                           "wait line {SERVER_LOG} ok forge-price\n"
                           "tap EquipBase.ui EquipUpgrade.ui/Button11\n"
                           "wait line {SERVER_LOG} enhanceLevel=3 steps=1\n"
                           // One click: the box's yes (the host confirms boxes) steps until the moonherbs run out.
                           "tap EquipBase.ui EquipUpgrade.ui/Button12\n"
                           "wait line {SERVER_LOG} enhanceLevel=3 steps=2\n"
                           "tap EquipBase.ui PageButton2\n"
                           "wait settled EquipBase.ui EquipLevelUp.ui/Button11\n"
                           "tap EquipBase.ui EquipLevelUp.ui/Button11\n"
                           "wait line {SERVER_LOG} EquipQualityUPByTypeBack\n"
                           "tap EquipBase.ui PageButton3\n"
                           "wait settled EquipBase.ui EquipEnhance.ui/Button11\n"
                           "tap EquipBase.ui PlayerTrade_UnLock2\n"
                           "wait settled EquipBase.ui EquipEnhance.ui/Button11\n"
                           "tap EquipBase.ui EquipEnhance.ui/Button11\n"
                           "wait line {SERVER_LOG} GetEquipNewPropertyByType\n"
                           "tap EquipBase.ui EquipEnhance.ui/Button12\n"
                           "wait line {SERVER_LOG} RequestEquipChangeAddSavePropertyByType\n"
                           "tap EquipBase.ui CloseButton1\n"
                           "wait hidden EquipBase.ui CloseButton1\n"
                           // The upgrade tree: activate the iron sword, then raise it in the fast dialog.
                           "tap PlayerHead.ui HeroIcon\n"
                           "wait settled MenuUI1.ui Role\n"
                           "tap MenuUI1.ui Role\n"
                           "wait settled Player_InfoBase.ui AtkValue\n"
                           "tap Player_InfoBase.ui PlayerEquip\n"
                           "wait settled Player_InfoBase.ui EquipTreeScrollView\n"
                           "tap Player_InfoBase.ui EquipGrid_2\n"
                           "wait settled EquipTips.ui Button11\n"
                           "tap EquipTips.ui Button11\n"
                           "wait line {SERVER_LOG} PlayerEquipActiveResult\n"
                           // The activation's answer shows the iron sword's tree form: put on, fast quality-up.
                           "wait settled EquipTips.ui Button12\n"
                           "tap EquipTips.ui Button12\n"
                           "wait settled MassageEquipUP.ui YES\n"
                           "tap MassageEquipUP.ui YES\n"
                           "wait line {SERVER_LOG} EquipQualityFastUPByTypeBack\n"
                           "wait settled MassageEquipUP.ui NO\n"
                           "shot {DIR}/fast.png\n"
                           "tap MassageEquipUP.ui NO\n"
                           "wait settled Player_InfoBase.ui btnQuit\n"
                           "tap Player_InfoBase.ui btnQuit\n"
                           "wait hidden Player_InfoBase.ui btnQuit\n"
                           "wait settled PlayerHead.ui HeroIcon\n";

}  // namespace

TEST(Forge, EnhanceRaiseRerollActivateAndFastQualityUpByTaps)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.ok("account smith smith-password"));
    ASSERT_TRUE(server.ok("character smith Smith level=10"));
    ASSERT_TRUE(server.ok("forge-price 100"));

    testsupport::HostSession smith;
    ASSERT_TRUE(smith.start(server, "smith", "smith", "smith-password", kForge, 9000));
    // The first enhance meets the hundredfold price: the server refuses it for money (6).
    bool refused = false;
    for (int i = 0; i < 900 && !refused; ++i)
        refused = serverSaw(server, "EquipEnhanceByTypeBack", "result=6");
    ASSERT_TRUE(refused) << forgeLines(server) << smith.output();
    ASSERT_TRUE(server.ok("forge-price 1"));
    EXPECT_TRUE(smith.finish()) << smith.output();

    // Enhance once (the weapon's slot 1): a step; the one click then stops when the
    // moonherbs run out (3, one more step done).
    EXPECT_TRUE(serverSaw(server, "RequestEquipEnhanceByType", "equipType=1")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "EquipEnhanceByTypeBack", "result=1")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "RequestEquipOnceEnhanceByType", "equipType=1")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "EquipOnceEnhanceByTypeBack", "result=3 value1=1")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "GetPlayerEquipEnhanceByTypeBack", "equipType=1 enhanceLevel=3 steps=2"))
        << forgeLines(server);
    // Quality 2 to 3 from the tab.
    EXPECT_TRUE(serverSaw(server, "RequestEquipQualityUPByType", "equipType=1")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "EquipQualityUPByTypeBack", "result=0")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "GetPlayerEquipQualityByTypeBack", "equipType=1 quality=3")) << forgeLines(server);
    // The re-roll with line 2 locked, then the save.
    EXPECT_TRUE(serverSaw(server, "RequestEquipChangePropertyByType",
                          "equipType=1 reroll1=1 reroll2=0 reroll3=1 reroll4=0 reroll5=0"))
        << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "GetEquipNewPropertyByType", "equipType=1")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "RequestEquipSaveNewPropertyByType", "equipType=1")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "RequestEquipChangeAddSavePropertyByType", "result=0")) << forgeLines(server);
    // The tree: the iron sword (2) activated, then raised white to green by its database id.
    EXPECT_TRUE(serverSaw(server, "RequestPlayerEquipActive", "equipDataId=2")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "PlayerEquipActiveResult", "equipDataId=2")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "RequestEquipFastUpQuality", "0002")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "PlayerEquipInit", "equipDataId=2 enhanceType=1 quality=1")) << forgeLines(server);
    EXPECT_TRUE(serverSaw(server, "EquipQualityFastUPByTypeBack", "result=0")) << forgeLines(server);
}
