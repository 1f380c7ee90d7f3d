// The HUD's screens after the UI manager took one of their windows out: what
// refreshes them (the frame's updates, a hero's values, a chat line) finds
// no window and touches none of its former elements.
#include <functional>
#include <string>

#include "gameui/HudTestSupport.h"

#include "UI/CProgressBar.h"
#include "UI/UIManager.h"
#include "gameui/chat/CChat.h"
#include "gameui/main/BuffListUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/shortcut/CShortPage.h"

namespace {

using hudtest::HudTest;

class HudWindowsTakenOut : public HudTest {
protected:
    // Takes the window out as the manager does and waits until it is gone.
    void takeOut(const char* name)
    {
        UIManager::Instance()->removeUI(name);
        for (int i = 0; i < 100 && window(name); ++i)
            frame();
    }
};

TEST_F(HudWindowsTakenOut, RefreshesAfterTheirWindowWentTouchNothing)
{
    struct Case {
        const char* window;
        std::function<void()> refresh;
        std::function<bool()> findsNothing;  // the screen's own look-up, where it has one
    };
    CShortPage* bar = CShortPage::instance();
    BuffListUI* buffs = BuffListUI::instance();
    const Case cases[] = {
        {"SkillUI.ui",
         [bar] {
             bar->switchPage();
             bar->update(0.1f);
             bar->updateShortPage();
             bar->showShortMove(0);
             bar->FocusShortCutItem(1);
             bar->hideSelectedArrow();
         },
         [bar] { return !bar->getCell(0) && !bar->getIcon(0) && !bar->getMask(0); }},
        {"PlayerHead.ui",
         [] {
             hud()->updateHeroHPUI(0.5f);
             hud()->UpdatePlayerBuffList(0.1f);
             hud()->updatePlayerPower(0.1f);
             EXPECT_FALSE(hud()->isCanSlideMove());
         },
         nullptr},
        {"Main_Map.ui",
         [] {
             hud()->ShowLeaveCopyUI(true);
             hud()->ShowMainZXTButton(true);
             hud()->ShowAutoCopyMapBtn(true, 1);
         },
         nullptr},
        {"Main_Exp.ui", [] { hud()->hideGatherProgress(); },
         // a bar of its own in place of the one that went with the window
         [] { return hud()->getProgressBar() && !hud()->getProgressBar()->getParent(); }},
        {"Bufflist.ui",
         [buffs] {
             buffs->setShowBuffCharactor(game::hero());
             buffs->update(0.1f);
             buffs->onSelectBuff(0);
             buffs->Close();
         },
         [buffs] { return !buffs->getGrid(0) && !buffs->getIcon(0) && !buffs->getInfo() && !buffs->getLock(); }},
        {"Chat_MainUI.ui",
         [] {
             ChatText line;
             line.m_type = CHAT_CHANNEL_SYSTEM;
             line.m_content = "after";
             CChat::instance()->AddChat(line);
             CChat::instance()->UpdateMiddleChatUI();
             CChat::instance()->changeVoiceStatus(false);
         },
         nullptr},
    };
    ASSERT_NE(enterWorld(10), nullptr);
    for (const Case& c : cases) {
        ASSERT_NE(window(c.window), nullptr) << c.window << " is built with the HUD";
        takeOut(c.window);
        ASSERT_EQ(window(c.window), nullptr) << c.window << " taken out";
        c.refresh();
        frame();
        if (c.findsNothing) {
            EXPECT_TRUE(c.findsNothing()) << c.window;
        }
        EXPECT_EQ(window(c.window), nullptr) << c.window << ": nothing was loaded again";
    }
}

}  // namespace
