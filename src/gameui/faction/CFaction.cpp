/*
 * Asks the player to confirm a faction change and words the server's reply. Showing the box fills
 * the cached window and button pointers; either button hides it, and YES also sends the request.
 * The reply arrives later in the packet handler, which hands its code and cool-down to the tip
 * code. The cached pointers are dropped in the Leaving step.
 */
#include "gameui/faction/CFaction.h"

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "protocol/pk_player_login.h"

namespace {

constexpr int kDay = 86400;
constexpr int kHour = 3600;
constexpr int kMinute = 60;
}  // namespace

CFaction* CFaction::instance() { return &Singleton<CFaction>::instance(); }

void CFaction::showFactionBoxUI() { init(); }

void CFaction::init()
{
    UIManager* manager = UIManager::Instance();
    UI* box = manager->findUI(kLayout);
    if (!box) {
        box = manager->loadUI(kLayout, false, 0);
        if (!box)
            return;
        // The handlers are attached only on a fresh load; a box that findUI still knows keeps
        // those from its first showing.
        UI* no = box->findUI("NO");
        UI* yes = box->findUI("YES");
        if (no && yes) {
            no->setEvent(TE_CLICK, OnCancalChangeFaction, nullptr);
            yes->setEvent(TE_CLICK, OnChangeFaction, nullptr);
        }
    }
    boxUI = box;
    yesButton = box->findUI("YES");
    noButton = box->findUI("NO");
    box->setMonopolizeTouch(true);
    box->setVisible(true);
}

void CFaction::unInit()
{
    boxUI = nullptr;
    yesButton = nullptr;
    noButton = nullptr;
}

bool CFaction::isPlayerCanCFaction()
{
    pk::U2GS_ChangeFaction request{};
    request.Send();
    return true;
}

std::string CFaction::answerText(int result, int value)
{
    // The largest unit that is not zero wins and the rest is cut off: 90000 seconds give 1 day,
    // 7200 give 2 hours. Under a minute still reads as 1 minute, so 30 never shows as 0.
    if (result == 2) {
        if (value < 1)
            return std::string();
        TIME_CD left;
        left.days = value / kDay;
        if (left.days > 0)
            return checkedFormat(text(920).c_str(), left.days);
        left.hours = value / kHour;
        if (left.hours > 0)
            return checkedFormat(text(921).c_str(), left.hours);
        left.minutes = value / kMinute;
        return checkedFormat(text(922).c_str(), left.minutes > 0 ? left.minutes : 1);
    }
    // Code 2 has returned above and has no text in this run, so the ids close up around it: 0 and
    // 1 give 911 and 912, 3 to 8 give 913 to 918.
    if (result >= 0 && result <= 8)
        return text(result <= 1 ? 911 + result : 910 + result);
    return text(919);
}

void CFaction::getChangeFactionState(int result, int value)
{
    const std::string shown = answerText(result, value);
    if (!shown.empty())
        game::showTip(shown);
}

void OnCancalChangeFaction(UI*, void*)
{
    if (UI* box = UIManager::Instance()->findUI(CFaction::kLayout))
        box->setVisible(false);
}

void OnChangeFaction(UI*, void*)
{
    if (UI* box = UIManager::Instance()->findUI(CFaction::kLayout))
        box->setVisible(false);
    CFaction::instance()->isPlayerCanCFaction();
}

void pk::OnU2GS_ChangeFactionResult(pk::U2GS_ChangeFactionResult* msg)
{
    if (msg)
        CFaction::instance()->getChangeFactionState(msg->result, msg->cooldown);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CFaction::unInit", [] { CFaction::instance()->unInit(); }),
};

}  // namespace
