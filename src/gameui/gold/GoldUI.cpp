/*
 * Shows the gold bowl and sends its requests. GoldSystem holds the numbers and does the sending,
 * while GoldUI holds the window's elements and copies the numbers into them. Opening is done in
 * two steps: OnOpenGoldUI asks the server, and showGoldUI fills and opens the window. A use marks
 * itself as pending, which blocks further uses until the mark is cleared. initGoldUI has to load
 * the window first, as the show and hide methods do nothing without it.
 */
#include "gameui/gold/GoldUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/gold/GoldCfg.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
constexpr const char* kPicture = "Origin/Gold.png";
constexpr int kLevelNeeded = 20;

// Accepts null, so an element missing from the layout is skipped.
void setTextOf(UI* element, const std::string& text)
{
    if (element)
        element->setText(text);
}
}  // namespace

GoldSystem* GoldSystem::Instance() { return &Singleton<GoldSystem>::instance(); }

void GoldSystem::startGiveGold()
{
    pk::U2GS_StartGiveGold request{};
    request.Send();
}

void GoldSystem::questGiveGoldCheck()
{
    pk::U2GS_QequestGiveGoldCheck request{};
    request.Send();
}

GoldUI* GoldUI::Instance() { return &Singleton<GoldUI>::instance(); }

void GoldUI::initGoldUI()
{
    ImageCenter::instance().LoadResource(kPicture);
    UI* window = loadPanelWindow(
        "GetMoneyUI.ui",
        {.exclusive = true,
         .close = {.name = "GoldCloseButton", .fun = OnBtnCloseGold, .sound = UI_EFFECT_CLOSE, .playSound = true}});
    m_window = window;
    if (!window)
        return;
    // The leading :: is needed: inside this class the plain name would find the member OnGiveGold
    // instead of the free event handler.
    uiparts::bind(part(window, "GoldButton"), TE_CLICK, ::OnGiveGold);
    m_level = part(window, "GoldLevel");
    m_cost = part(window, "GoldCost");
    m_remain = part(window, "GoldRemainCnt");
    m_money = part(window, "GoldGiveMoney");
    m_bar = part(window, "ConvoyScrollImage");
    m_figures = part(window, "GoldScrollInfo");
    m_effect = part(window, "reasureBowl");
    // Starts the window closed and balances the LoadResource at the top of this method with an
    // unload.
    hideGoldUI();
}

void GoldUI::unInit()
{
    m_level = m_window = m_cost = m_remain = m_money = m_bar = m_figures = m_effect = nullptr;
    m_pending.clear();
}

void GoldUI::OnOpenGoldUI()
{
    const CPlayer* h = game::heroPlayer();
    if (!h)
        return;
    // Level 20 itself passes; below it the player gets a tip and no request is sent.
    if (h->getLevel() < kLevelNeeded) {
        game::showTextTip(734);
        return;
    }
    if (!m_window)
        return;
    if (m_window->isVisible()) {
        hideGoldUI();
        return;
    }
    // The window stays closed at this point; this call only sends the request.
    GoldSystem::Instance()->questGiveGoldCheck();
}

void GoldUI::showGoldUI()
{
    if (!m_window)
        return;
    // Filled before it opens, so the window does not appear with old figures.
    refreshGoldUI();
    uiparts::openPanel(m_window);
    ImageCenter::instance().LoadResource(kPicture);
}

void GoldUI::hideGoldUI()
{
    if (!m_window)
        return;
    uiparts::closePanel(m_window);
    ImageCenter::instance().UnLoadResource(kPicture);
}

void GoldUI::refreshGoldUI()
{
    GoldSystem* gold = GoldSystem::Instance();
    // With a maximum of 10 and 3 uses made, 7 remain.
    const int remaining = gold->getGoldMaxCnt() - gold->getGoldRealCnt();
    setGoldRemainCntText(std::to_string(remaining));
    setGoldLevelText(std::to_string(gold->getGoldRealLevel()));
    const ST_GOLD_UPGRADE_BASE* level = nullptr;
    if (remaining != 0) {
        // The table numbers uses from 1 and the real count is the uses already made, so after 3
        // uses the row for use 4 gives the cost.
        const ST_GOLD_NEED_BASE* use = GoldCfg::Instance()->getGoldNeedByTimes(gold->getGoldRealCnt() + 1);
        // A missing row ends the refresh here; the cost, the money and the bar keep what they
        // showed.
        if (!use)
            return;
        setGoldCostText(use->goldneed == 0 ? text(967) : std::to_string(use->goldneed));
        level = GoldCfg::Instance()->getGoldUpgradeByLevel(gold->getGoldRealLevel());
        if (!level)
            return;
        setGoldGiveMoneyText(std::to_string(goldBowlMoney(level->givemoney, use->goldrate)));
    } else {
        // With no use left there is no next row to read, but the level's row is still needed for
        // the experience bar below.
        setGoldCostText("0");
        setGoldGiveMoneyText("0");
        level = GoldCfg::Instance()->getGoldUpgradeByLevel(gold->getGoldRealLevel());
        if (!level)
            return;
    }
    if (!m_window || !m_bar)
        return;
    const float height = float(m_bar->getHeight());
    // Keeps the division below from a zero divisor; such a level gets an empty bar.
    if (level->goldexp < 1) {
        m_bar->SetClip(eng::Rect(0, 0, 0, height));
        setTextOf(m_figures, "0/0");
        return;
    }
    const float ratio = float(gold->getGoldCurExp()) / float(level->goldexp);
    // The bar is clipped rather than resized: 30 of 120 experience on a bar 200 wide shows the
    // first 50.
    m_bar->SetClip(eng::Rect(0, 0, float(m_bar->getWidth()) * ratio, height));
    setTextOf(m_figures, checkedFormat("%d/%d", gold->getGoldCurExp(), level->goldexp));
}

void GoldUI::OnGiveGold()
{
    if (m_pending.isSet())
        return;
    // Set before the request goes out, so a second tap returns at the test above.
    m_pending.start();
    CWaitingUI::instance()->Open();
    GoldSystem::Instance()->startGiveGold();
}

// The element pointers are plain, so the text setters take them through m_window.live first, and
// setTextOf skips a null result.
void GoldUI::setGoldCostText(const std::string& text) { setTextOf(m_window.live(m_cost), text); }
void GoldUI::setGoldLevelText(const std::string& text) { setTextOf(m_window.live(m_level), text); }
void GoldUI::setGoldRemainCntText(const std::string& text) { setTextOf(m_window.live(m_remain), text); }
void GoldUI::setGoldGiveMoneyText(const std::string& text) { setTextOf(m_window.live(m_money), text); }

void OnBtnCloseGold(UI*, void*) { GoldUI::Instance()->hideGoldUI(); }
void OnGiveGold(UI*, void*) { GoldUI::Instance()->OnGiveGold(); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "GoldUI::unInit", [] { GoldUI::Instance()->unInit(); }),
};

}  // namespace
