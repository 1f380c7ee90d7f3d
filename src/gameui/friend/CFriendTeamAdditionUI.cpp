/*
 * Shows a friend-team value in two windows that are found or loaded once and then held by plain
 * pointers. init() has to run first, since until then the other methods meet null pointers and do
 * nothing. updateUI() writes one number into both windows, while the two click callbacks reach the
 * single shared object to open or close the tips. The leaving step calls unInit(), which drops the
 * pointers, so init() is needed again afterwards.
 */
#include "gameui/friend/CFriendTeamAdditionUI.h"

#include <string>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"

CFriendTeamAdditionUI* CFriendTeamAdditionUI::instance() { return &Singleton<CFriendTeamAdditionUI>::instance(); }

void CFriendTeamAdditionUI::init()
{
    buttonWindow = nullptr;
    tipsWindow = nullptr;
    UIManager* ui = UIManager::Instance();
    buttonWindow = ui->findUI(kButtonLayout);
    // A window the manager already has is reused as it is. Hiding it and wiring its click happen
    // only on a fresh load, so a second init() leaves a visible button visible.
    if (!buttonWindow) {
        buttonWindow = ui->loadUI(kButtonLayout, false, 0);
        if (buttonWindow) {
            buttonWindow->setVisible(false);
            if (UI* button = buttonWindow->findUI("friendTeamAdditionBtn"))
                button->setEvent(TE_CLICK, OnFriendTeamAdditionUITips, nullptr);
        }
    }
    tipsWindow = ui->findUI(kTipsLayout);
    if (tipsWindow)
        return;
    tipsWindow = ui->loadUI(kTipsLayout, true, 0);
    if (tipsWindow) {
        tipsWindow->setVisible(false);
        if (UI* close = tipsWindow->findUI("TipsClose1"))
            close->setEvent(TE_CLICK, OnCloseFriendTeamAdditionUITips, nullptr);
    }
}

void CFriendTeamAdditionUI::unInit()
{
    buttonWindow = nullptr;
    tipsWindow = nullptr;
}

void CFriendTeamAdditionUI::updateUI(int value)
{
    showTipsUI(false);
    if (buttonWindow)
        if (UI* level = buttonWindow->findUI("buffLevel"))
            level->setText(std::to_string(value));
    if (!tipsWindow)
        return;
    if (UI* intimate = tipsWindow->findUI("intimate"))
        intimate->setText(value);
    // A value of 15 is written as 15% into whichever of the three elements exist.
    for (const char* name : {"Add1", "Add2", "Add3"})
        if (UI* add = tipsWindow->findUI(name))
            add->setText(std::to_string(value) + "%");
}

void CFriendTeamAdditionUI::showUI(bool shown)
{
    if (buttonWindow)
        buttonWindow->setVisible(shown);
}

void CFriendTeamAdditionUI::showTipsUI(bool shown)
{
    if (!tipsWindow)
        return;
    tipsWindow->setVisible(shown);
    if (shown)
        tipsWindow->Top();
}

void OnFriendTeamAdditionUITips(UI*, void*) { CFriendTeamAdditionUI::instance()->showTipsUI(true); }

void OnCloseFriendTeamAdditionUITips(UI*, void*) { CFriendTeamAdditionUI::instance()->showTipsUI(false); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CFriendTeamAdditionUI::unInit",
               [] { CFriendTeamAdditionUI::instance()->unInit(); }),
};

}  // namespace
