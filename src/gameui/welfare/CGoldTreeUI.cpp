/*
 * Runs the money tree window, from the swaying coins to the plant and harvest requests. Server
 * messages fill the tree's state, and the per-frame update redraws texts, buttons, cards and stars
 * from it, so handlers change fields and leave drawing to the next frame. A harvest takes two
 * clicks: the tree starts a one-second effect that uncovers the cards and the gold button, and
 * that button sends the request. The server's result then moves the count and restarts the wait.
 * Element pointers belong to one built window and are dropped together on init and unInit, while
 * the tree's state survives both.
 */
#include "gameui/welfare/CGoldTreeUI.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/IntRange.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/mall/ShopUI.h"
#include "protocol/pk_player_welfare.h"

using uiparts::part;

namespace {
constexpr const char* kLayout = "MoneyTree.ui";
// loadArt walks this one list both to load and to unload, so a picture added here takes part in
// both.
const char* const kArt[] = {"Origin/card1.png",  "Origin/card2.png",   "Origin/card3.png",     "Origin/card4.png",
                            "Origin/card5.png",  "Origin/Cool400.png", "Origin/MoneyTree.png", "Origin/Gold1.png",
                            "Origin/Gold2.png",  "Origin/Gold3.png",   "Origin/Gold4.png",     "Origin/money1.png",
                            "Origin/money2.png", "Origin/money3.png",  "Origin/money4.png"};

GoldTreeGoldAnim::Random s_random = nullptr;

long nextRandom() { return s_random ? s_random() : lrand48(); }
// Gives whole numbers from floor to floor + span - 1: draw(15, 10) yields 10 to 24. This relies on
// the source never returning a negative number, since % would keep the sign.
float draw(long span, long floor) { return float(nextRandom() % span + floor); }

// Layout names count from 1 while the arrays count from 0, so callers pass i + 1. The buffer holds
// 31 characters, and a longer name would be cut.
std::string named(const char* format, int i)
{
    char name[32];
    std::snprintf(name, sizeof name, format, i);
    return name;
}

void playSprite(QVUIAnimation* element, int kind, int anim)
{
    if (!element)
        return;
    if (Animation* a = element->getAnimation()) {
        a->LoadASprite(0, kind, 0, 1, false, false);
        a->setAnim(anim, 0, -1, 0);
    }
}

void tableText(UI* element, const std::string& text)
{
    if (element)
        element->setText(text, 24, 18);
}

// The yield of harvest n (from 0), in the range of the texts' %d: the server's
// base and step may sum past it.
int yieldOf(int base, int step, int n)
{
    // Widening before the multiplication keeps the sum exact until it is clamped. With base 100
    // and step 20, harvest 0 yields 100 and harvest 3 yields 160.
    const int64_t yield = int64_t(base) + int64_t(step) * n;
    return clampToInt(yield);
}
}  // namespace

// ---- GoldTreeGoldAnim ----------------------------------------------------------------------

void GoldTreeGoldAnim::setRandom(Random random) { s_random = random; }

void GoldTreeGoldAnim::setRotation(float degrees)
{
    // The angle is kept even when there is no animation to turn, because Update reads it back as
    // the start of its next step.
    m_rotation = degrees;
    if (Animation* a = m_element ? m_element->getAnimation() : nullptr)
        a->setRotation(degrees);
}

void GoldTreeGoldAnim::Init(QVUIAnimation* element)
{
    m_element = element;
    playSprite(element, 21, 6);
    if (Animation* a = element ? element->getAnimation() : nullptr) {
        // The sprite sits at the middle of the element's width and at its full height. The scale
        // drawn next is 0.6, 0.7, 0.8 or 0.9.
        a->setPosition(float(element->getWidth() / 2), float(element->getHeight()));
        a->setScale(draw(4, 6) / 10.f);
    } else {
        nextRandom();  // the scale's draw, kept in order
    }
    ResetRotData(false);
}

// Draws a new gentle sway: top speed 10 to 24 and bottom speed 5 to 14 degrees a second, a swing
// of 15 to 19 degrees, lasting 5 to 9 seconds. The order of the draws decides which random number
// each value gets, so moving a line changes the result for a fixed sequence.
void GoldTreeGoldAnim::ResetRotData(bool resetRotation)
{
    m_topSpeed = draw(15, 10);
    m_bottomSpeed = draw(10, 5);
    m_maxAngle = draw(5, 15);
    m_acceleration = 30.f;
    m_speedingUp = false;
    m_speed = m_topSpeed;
    m_timeLeft = draw(5, 5);
    m_forward = (nextRandom() & 1) != 0;
    // Update passes false when a sway runs out, so the coin carries on from its present angle
    // instead of jumping upright.
    if (resetRotation)
        setRotation(0.f);
}

// The shake after a click on the tree: 200 to 299 degrees a second at the top, starting upright.
// It lasts one second, after which Update falls back to the gentle sway through ResetRotData.
void GoldTreeGoldAnim::ResetRotData2()
{
    m_topSpeed = draw(100, 200);
    m_bottomSpeed = draw(100, 150);
    m_maxAngle = draw(5, 15);
    m_acceleration = 30.f;
    m_speedingUp = false;
    m_speed = m_topSpeed;
    m_timeLeft = 1.f;
    m_forward = (nextRandom() & 1) != 0;
    setRotation(0.f);
}

void GoldTreeGoldAnim::Update(float dt)
{
    // Uses the direction of change found in the previous frame; the flag is set again below, once
    // the new angle is known.
    if (m_speedingUp) {
        m_speed += m_acceleration * dt;
        if (m_speed > m_topSpeed)
            m_speed = m_topSpeed;
    } else {
        m_speed -= m_acceleration * dt;
        if (m_speed < m_bottomSpeed)
            m_speed = m_bottomSpeed;
    }
    float rotation = m_rotation;
    // A coin gains speed while heading for the upright position and loses it after passing it. The
    // angle is not clamped at the end of the swing, only the direction turns: at 14.9 degrees with
    // speed 10, a step of 0.1 s and a limit of 15, it reaches 15.9 and swings back from there. A
    // coin left far outside a new, smaller limit returns the same way.
    if (m_forward) {
        rotation += m_speed * dt;
        m_speedingUp = rotation <= 0.f;
        if (rotation >= m_maxAngle)
            m_forward = false;
    } else {
        rotation -= m_speed * dt;
        m_speedingUp = rotation >= 0.f;
        if (rotation <= -m_maxAngle)
            m_forward = true;
    }
    setRotation(rotation);
    m_timeLeft -= dt;
    if (m_timeLeft <= 0.f)
        ResetRotData(false);
}

// ---- CGoldTreeUI ---------------------------------------------------------------------------

bool CGoldTreeUI::m_bIsInit = false;

CGoldTreeUI* CGoldTreeUI::instance() { return initOnce(Singleton<CGoldTreeUI>::instance()); }

void CGoldTreeUI::loadArt(bool load)
{
    for (const char* path : kArt) {
        if (load)
            ImageCenter::instance().LoadResource(path);
        else
            ImageCenter::instance().UnLoadResource(path);
    }
}

// Server time in seconds. Without a scene it is 0, which leaves a tree with a positive last
// harvest time and interval not due.
int CGoldTreeUI::now() const
{
    GameScene* scene = GameScene::GetScene();
    return scene ? static_cast<int>(scene->getServerTimeStamp()) : 0;
}

// Coins are replaced by fresh ones because each holds a pointer to its element. The planted flag,
// counts and yields are left alone.
void CGoldTreeUI::dropElements()
{
    m_window = m_status = m_time = m_allGet = m_putIn = m_income = m_dis3 = m_do = m_money = m_bindMoney = m_gold =
        nullptr;
    m_effect = nullptr;
    std::fill(std::begin(m_cards), std::end(m_cards), nullptr);
    std::fill(std::begin(m_stars), std::end(m_stars), nullptr);
    std::fill(std::begin(m_moneys), std::end(m_moneys), nullptr);
    for (GoldTreeGoldAnim& coin : m_coins)
        coin = GoldTreeGoldAnim{};
}

void CGoldTreeUI::init()
{
    dropElements();
    loadArt(true);
    m_window = loadPanelWindow(kLayout, {.close = {.name = "CloseButton1", .fun = OnGoldTreeUICloseBtnUP}});
    UI* w = m_window;
    // Leaving here keeps m_bIsInit false, as the flag is set at the very end.
    if (!w)
        return;
    w->setUpdateFunc(OnGlodTreeUIUpdate);
    uiparts::bind(part(w, "buttonX"), TE_CLICK, OnGoldTreeChickTree);
    m_gold = part(w, "buttonY");
    uiparts::bind(m_gold, TE_CLICK, OnGoldTreeChickGold);
    m_status = part(w, "Status");
    m_time = part(w, "Time");
    m_allGet = part(w, "allget");
    m_putIn = part(w, "PutIn");
    m_income = part(w, "InCome");
    m_dis3 = part(w, "Dis3");
    m_do = part(w, "Do");
    uiparts::bind(m_do, TE_CLICK, OnGoldCropBtnUP);
    m_money = part(w, "Money");
    m_bindMoney = part(w, "BindMoeny");
    m_effect = uiparts::find<QVUIAnimation>(w, "SFX");
    if (m_effect) {
        m_effect->setVisible(false);
        playSprite(m_effect, 21, 5);
        // The shift is relative to the element's current position, a Y of 400 becoming 250, so it
        // must run once per loaded window.
        m_effect->setPositionY(m_effect->getPositionY() - 150.f);
    }
    for (int i = 0; i < kCards; ++i) {
        m_cards[i] = part(w, named("card%d", i + 1).c_str());
        uiparts::show(m_cards[i], false);
    }
    for (int i = 0; i < kStars; ++i) {
        m_stars[i] = uiparts::find<QVUIAnimation>(w, named("star%d", i + 1).c_str());
        uiparts::show(m_stars[i], false);
        playSprite(m_stars[i], 6, 27);
    }
    for (int i = 0; i < kCoins; ++i)
        m_coins[i].Init(uiparts::find<QVUIAnimation>(w, named("Gold%d", i + 1).c_str()));
    for (int i = 0; i < kCoins; ++i)
        m_moneys[i] = part(w, named("money%d", i + 1).c_str());
    // Any value not above zero means no effect is running.
    m_effectTimer = -1.f;
    m_harvestReady = false;
    m_bIsInit = true;
}

void CGoldTreeUI::unInit()
{
    m_bIsInit = false;
    dropElements();
}

void CGoldTreeUI::Open()
{
    loadArt(true);
    uiparts::openPanel(m_window);
    // Coins start upright with a new sway each time the window opens.
    for (GoldTreeGoldAnim& coin : m_coins)
        coin.ResetRotData(true);
}

void CGoldTreeUI::Close()
{
    loadArt(false);
    uiparts::closePanel(m_window);
}

bool CGoldTreeUI::isHarvestDue() const
{
    // The subtraction is done in 64 bits so that extreme server values cannot overflow. With a
    // last harvest at 1000 and an interval of 3600, the tree is due from 4600 on, that second
    // included.
    return m_planted && m_harvestCount < m_harvestLimit && int64_t(now()) - m_lastHarvest >= m_interval;
}

std::string CGoldTreeUI::waitText() const
{
    // Overdue: nothing left to wait. The hours of two int32 sums fit an int.
    const int64_t remaining = std::max<int64_t>(int64_t(m_interval) + m_lastHarvest - now(), 0);
    // 3725 seconds left gives 1, 2 and 5 for the three numbers.
    return checkedFormat("%d%s%d%s%d%s", int(remaining / 3600), text(109), int(remaining % 3600 / 60), text(110),
                         int(remaining % 60), text(1580));
}

void CGoldTreeUI::update(float dt)
{
    // Counts down the effect started by OnChickTree. When it passes below zero, the effect gives
    // way to the gold button, the five cards and their five stars, and the remaining seven stars
    // go out.
    if (m_effectTimer > 0.f) {
        m_effectTimer -= dt;
        if (m_effectTimer < 0.f) {
            uiparts::show(m_effect, false);
            uiparts::show(m_gold, true);
            for (int i = 0; i < kCards; ++i) {
                uiparts::show(m_cards[i], true);
                uiparts::show(m_stars[i], true);
            }
            for (int i = kCards; i < kStars; ++i)
                uiparts::show(m_stars[i], false);
        }
    }
    for (GoldTreeGoldAnim& coin : m_coins)
        coin.Update(dt);
    // Runs each frame until the tree has been clicked, and again once a successful harvest clears
    // the flag. It touches the first five stars only, since the others are handled below.
    if (!m_harvestReady) {
        for (int i = 0; i < kCards; ++i) {
            uiparts::show(m_cards[i], false);
            uiparts::show(m_stars[i], false);
        }
        uiparts::show(m_gold, false);
    }
    // Three states follow: due, waiting with a countdown, and not planted or used up. The plant
    // button shows in the last one alone.
    if (m_planted && m_harvestCount < m_harvestLimit) {
        if (isHarvestDue()) {
            tableText(m_status, text(1830));
            uiparts::show(m_time, false);
            // Stars six to twelve mark a due tree that has not been clicked yet. After the click
            // they stay lit until the effect ends.
            if (!m_harvestReady)
                for (int i = kCards; i < kStars; ++i)
                    uiparts::show(m_stars[i], true);
        } else {
            tableText(m_status, text(1829));
            uiparts::show(m_time, true);
            if (m_window && m_time)
                m_time->setText(waitText());
        }
        uiparts::show(m_do, false);
    } else {
        tableText(m_status, text(1828));
        uiparts::show(m_time, false);
        uiparts::show(m_do, true);
    }
    // The first harvest is left out of the number shown. With 3 harvests, base 100 and step 20,
    // the text gets 2 and the latest yield, 140; before any harvest both are 0.
    const int last = m_harvestCount > 0 ? m_harvestCount - 1 : 0;
    const int lastYield = m_harvestCount > 0 ? yieldOf(m_baseYield, m_yieldStep, m_harvestCount - 1) : 0;
    tableText(m_allGet, checkedFormat(text(1831).c_str(), last, lastYield));
    tableText(m_putIn, checkedFormat(text(1832).c_str(), m_amount));
    // The limit is shown less one in the same way: a limit of 10 with base 100 and step 20 gives 9
    // and a final yield of 280.
    tableText(m_income, checkedFormat(text(1833).c_str(), m_baseYield, m_yieldStep, m_harvestLimit - 1,
                                      yieldOf(m_baseYield, m_yieldStep, m_harvestLimit - 1)));
    if (m_window && m_dis3)
        m_dis3->setText(checkedFormat(text(1834).c_str(), m_baseYield, m_yieldStep, m_harvestLimit - 1));
    if (CHero* h = game::hero()) {
        if (m_window && m_money)
            m_money->setText(std::to_string(h->getgold()));
        if (m_window && m_bindMoney)
            m_bindMoney->setText(std::to_string(h->getgoldBinded()));
    }
}

void CGoldTreeUI::OnChickTree()
{
    // The coins shake on every click, even when there is nothing to harvest.
    for (GoldTreeGoldAnim& coin : m_coins)
        coin.ResetRotData2();
    if (!isHarvestDue())
        return;
    m_harvestReady = true;
    if (QVUIAnimation* effect = m_window.live(m_effect)) {
        effect->setVisible(true);
        if (Animation* a = effect->getAnimation())
            a->setAnim(5, 0, -1, 0);
    }
    // Set even if the effect element is absent, so the cards are still uncovered by the timer.
    // Another click while the tree is due starts the second again.
    m_effectTimer = 1.f;
}

void CGoldTreeUI::askPlant()
{
    // Nothing is sent yet; CropGoldAsk sends the plant request if the answer is yes.
    shopui::askBox(checkedFormat(text(1827).c_str(), m_amount, m_harvestLimit - 1, m_baseYield), CropGoldAsk);
}

void CGoldTreeUI::OnGS2U_playerGoldTreeInfo(pk::GS2U_playerGoldTreeInfo* msg)
{
    if (!msg)
        return;
    m_planted = msg->planted != 0;
    m_harvestCount = msg->pickings;
    m_lastHarvest = msg->waitStart;
    m_interval = msg->wait;
    m_harvestLimit = msg->maxPickings;
    m_amount = msg->amount;
    m_baseYield = msg->firstYield;
    m_yieldStep = msg->yieldStep;
    // One icon for the tree, however many reports find it due.
    if (isHarvestDue() && !CIconRemindPage::instance()->isHaveIcon(Icon_GoldTree))
        CIconRemindPage::instance()->addIcon(Icon_GoldTree, nullptr);
}

void CGoldTreeUI::OnGS2U_resultPlantGoldTree(pk::GS2U_resultPlantGoldTree* msg)
{
    if (!msg)
        return;
    if (msg->result == 1) {
        m_planted = true;
        m_harvestCount = 0;
        // With a zero last harvest time, the first harvest is due as soon as the server clock is
        // at least the interval, with no wait counted from planting. The limit, interval and
        // yields keep the values of the last report.
        m_lastHarvest = 0;
    }
    // A code that maps to 0 shows no tip.
    if (const int textId = textOfCode({{1, 1835}, {-1, 1836}, {-2, 1837}, {-3, 1838}, {-4, 1839}}, msg->result))
        game::showTextTip(textId);
}

void CGoldTreeUI::OnGS2U_resultGetBindedGoldFromTree(pk::GS2U_resultGetBindedGoldFromTree* msg)
{
    if (!msg)
        return;
    // The count moves on success alone, so a refused harvest leaves the cards open for another
    // try. Success hides them on the next update and starts the wait from now: at 5000 with an
    // interval of 3600, the next harvest is due at 8600.
    if (msg->result == 1) {
        ++m_harvestCount;
        m_harvestReady = false;
        m_lastHarvest = now();
    }
    if (const int textId = textOfCode({{1, 1840}, {-1, 1841}, {-2, 1842}, {-3, 1843}, {-4, 1844}}, msg->result))
        game::showTextTip(textId);
}

bool OnGlodTreeUIUpdate(UI*, float dt)
{
    CGoldTreeUI::instance()->update(dt);
    return false;
}

void OnGoldTreeUICloseBtnUP(UI*, void*) { CGoldTreeUI::instance()->Close(); }
void OnGoldTreeChickTree(UI*, void*) { CGoldTreeUI::instance()->OnChickTree(); }

void OnGoldTreeChickGold(UI*, void*)
{
    // No state changes here; the count and the cards wait for the server's result.
    pk::U2GS_requestGetBindedGoldFromTree request{};
    request.Send();
}

void OnGoldCropBtnUP(UI*, void*) { CGoldTreeUI::instance()->askPlant(); }

void CropGoldAsk(enMSG answer, void*, void*)
{
    if (answer != MSG_YES)
        return;
    pk::U2GS_requestPlantGoldTree request{};
    request.Send();
}

namespace {

// Registers unInit for the leaving phase, so the element pointers are let go along with the world.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CGoldTreeUI::unInit", [] { CGoldTreeUI::instance()->unInit(); }),
};

}  // namespace
