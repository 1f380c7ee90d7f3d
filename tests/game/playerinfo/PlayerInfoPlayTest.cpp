// The character information window against the test server over loopback, from the
// lobby into the world on the sample resource set: the ability page's attributes, a
// skill study, the equipment panel with the worn pieces on a dressed model, and the
// profile saved from its editor and shown again when it is opened anew. Each step
// goes through the screens' buttons from the HUD's menu; the test checks what the
// server received (its event lines) and the client's state afterwards.
#include <gtest/gtest.h>

#include <string>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UIEditNew.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/login/LobbyTestSupport.h"
#include "gameui/playerinfo/CPlayerExplain.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "platform/services/HostDriver.h"

namespace {

class PlayerInfoPlay : public lobbytest::LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok("character " + lobbytest::kAccount + " Hero level=20"));
        g_ClientSetup.setOldPlayerName("Hero");
        enterWorldFromLobby();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_GAME && hero(); }));
    }

    static CHero* hero() { return game::hero(); }
    static bool shown(UI* element)
    {
        if (!element)
            return false;
        for (eng::Node* n = element; n; n = n->getParent())
            if (!n->isVisible())
                return false;
        return true;
    }
    // The shown element of that name in the window, after the panel registry's slide.
    UI* shownIn(const char* windowName, const std::string& name)
    {
        UI* found = nullptr;
        EXPECT_TRUE(runUntil([&] {
            UI* w = window(windowName);
            found = w ? hostdriver::findBelow(w, name) : nullptr;
            return shown(found);
        })) << windowName
            << " " << name;
        for (int i = 0; i < 40; ++i)
            frame();
        return found;
    }
    // Whether one line of the server holds both texts.
    bool sawLine(const std::string& a, const std::string& b) const
    {
        for (const std::string& l : server.process.lines())
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos)
                return true;
        return false;
    }
    std::string events() const
    {
        std::string all;
        for (const std::string& l : server.process.lines())
            all += l + "\n";
        return all;
    }
    // The information window from the hero's portrait and the menu's role entry.
    void openInformation()
    {
        tapOn(shownIn("PlayerHead.ui", "HeroIcon"));
        tapOn(shownIn("MenuUI1.ui", "Role"));
    }
    // The first element below the root whose tag is the value and whose name is given.
    static UI* tagged(eng::Node* root, const std::string& name, int tag)
    {
        if (!root)
            return nullptr;
        for (eng::Node* child : root->getChildren()) {
            if (auto* ui = dynamic_cast<UI*>(child); ui && ui->getName() == name && ui->getTag() == tag)
                return ui;
            if (UI* below = tagged(child, name, tag))
                return below;
        }
        return nullptr;
    }
    static std::string textOf(UI* element) { return element ? element->getText() : std::string(); }
};

TEST_F(PlayerInfoPlay, TheAbilityPageASkillStudyAndTheEquipmentPanel)
{
    openInformation();
    ASSERT_TRUE(serverSees("U2GS_QueryHeroProperty")) << events();
    CPlayerInfoUI* info = CPlayerInfoUI::instance();
    UI* attack = shownIn("Player_InfoBase.ui", "AtkValue");
    ASSERT_NE(nullptr, attack);
    EXPECT_EQ("280", textOf(attack)) << "level 20's attack";
    EXPECT_EQ("500(9.0%)", textOf(hostdriver::findBelow(info->getAttributeList(), "HitValue")));
    EXPECT_EQ(280, info->getPropertyValueByType(0));

    // The skill tab: Slash's row, then Learn studies its second level.
    tapOn(shownIn("Player_InfoBase.ui", "PlayerSkill"));
    ASSERT_EQ(1, info->getCurPanelType());
    UI* list = shownIn("Player_InfoBase.ui", "MainSkillList");
    ASSERT_NE(nullptr, list);
    UI* slash = tagged(list, "SkillUIHasBranch", 101);
    ASSERT_NE(nullptr, slash) << "Slash's row names the learned level";
    tapOn(slash);
    EXPECT_EQ(101, info->getSelectedSkillID());
    const int moneyBefore = hero()->getmoney();
    tapOn(shownIn("Player_InfoBase.ui", "BtnLearnSkill"));
    ASSERT_TRUE(serverSees("GS2U_StudySkillResult")) << events();
    EXPECT_TRUE(server.saw("U2GS_StudySkill")) << events();
    ASSERT_TRUE(runUntil([&] { return hero()->getCurSkillMaxLvl(10) == 102; })) << events();
    EXPECT_EQ(102, info->getSelectedSkillID());
    EXPECT_NE(nullptr, tagged(list, "SkillUIHasBranch", 102)) << "the row shows the new level";
    EXPECT_TRUE(runUntil([&] { return hero()->getmoney() == moneyBefore - 400; })) << "Slash II's cost was paid";

    // The equipment tab: the worn pieces in their slots on the dressed model.
    tapOn(shownIn("Player_InfoBase.ui", "PlayerEquip"));
    ASSERT_EQ(2, info->getCurPanelType());
    PlayerInfoEquipUI* equip = PlayerInfoEquipUI::instance();
    UI* weapon = equip->GetEquipedUI(1);
    ASSERT_NE(nullptr, weapon);
    UI* icon = hostdriver::findBelow(weapon, "item");
    ASSERT_TRUE(runUntil([&] { return shown(icon); })) << "the weapon's icon";
    EXPECT_TRUE(equip->isModelAttached());
    EXPECT_NE(nullptr, equip->getModel());
    UI* empty = equip->GetEquipedUI(3);
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(shown(hostdriver::findBelow(empty, "item"))) << "nothing worn in slot 3";

    tapOn(shownIn("Player_InfoBase.ui", "btnQuit"));
    EXPECT_TRUE(runUntil([&] { return !shown(window("Player_InfoBase.ui")); }));
}

// The explanation panel keeps its own open state: closed through the panel registry, it
// still counts as open, so the button's next press only clears that (the panel stays
// shut) and the press after it opens the panel again; quitting the window closes it.
TEST_F(PlayerInfoPlay, TheExplanationButtonFollowsThePanelsOwnOpenState)
{
    openInformation();
    CPlayerExplain* explain = CPlayerExplain::instance();
    UI* button = shownIn("Player_InfoBase.ui", "Explanation");
    ASSERT_NE(nullptr, button);
    tapOn(button);
    UI* panel = explain->GetMainUI();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(runUntil([&] { return shown(panel); })) << "the first press opens";
    EXPECT_TRUE(explain->GetUiOpenState());

    CMainUIOpenCloseHandle::instance()->CloseUI(panel);
    ASSERT_TRUE(runUntil([&] { return !panel->isVisible(); })) << "the registry's closing slide ends";
    EXPECT_TRUE(explain->GetUiOpenState()) << "a registry close leaves the state";

    tapOn(button);
    EXPECT_FALSE(explain->GetUiOpenState()) << "the next press closes";
    EXPECT_FALSE(panel->isVisible()) << "and the panel stays shut";
    tapOn(button);
    EXPECT_TRUE(explain->GetUiOpenState()) << "the press after it opens";
    ASSERT_TRUE(runUntil([&] { return shown(panel); }));

    tapOn(shownIn("Player_InfoBase.ui", "btnQuit"));
    EXPECT_FALSE(explain->GetUiOpenState()) << "quitting the window closes the panel";
    EXPECT_TRUE(runUntil([&] { return !panel->isVisible(); }));
}

TEST_F(PlayerInfoPlay, TheProfileIsSavedAndShownAgain)
{
    openInformation();
    tapOn(shownIn("Player_InfoBase.ui", "Panel"));
    ASSERT_TRUE(serverSees("GS2U_SendSpecialData")) << events();
    UIEditNew* name = edit("PlayerInfo_Person.ui", "Name_write");
    ASSERT_NE(nullptr, name);
    ASSERT_TRUE(runUntil([&] { return shown(name); }));
    name->setText("Ann");
    if (UIEditNew* place = edit("PlayerInfo_Person.ui", "Ju_write"))
        place->setText("  North ");
    tapOn(shownIn("PlayerInfo_Person.ui", "xue_quan4"));  // blood type AB
    tapOn(shownIn("PlayerInfo_Person.ui", "Save"));
    ASSERT_TRUE(serverSees("GS2U_SpecialDataResult")) << events();
    EXPECT_TRUE(sawLine("U2GS_setSpecialData id=1421", "playerId=" + std::to_string(hero()->getActorID()) + " "))
        << "the hero's own id: " << events();
    EXPECT_FALSE(server.saw("another character's profile")) << events();

    tapOn(shownIn("PlayerInfo_Person.ui", "CloseButton1"));
    ASSERT_TRUE(runUntil([&] { return !shown(window("PlayerInfo_Person.ui")); }));
    name->setText("");
    tapOn(shownIn("Player_InfoBase.ui", "Panel"));
    ASSERT_TRUE(runUntil([&] { return shown(name) && name->getText() == "Ann"; })) << "the stored profile came back";
    EXPECT_EQ("North", edit("PlayerInfo_Person.ui", "Ju_write")->getText());
    EXPECT_EQ(3, PlayerPersonalInfoBase::getInstance()->getRecord().bloodType);
}

}  // namespace
