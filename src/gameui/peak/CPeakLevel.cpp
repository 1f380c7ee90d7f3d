/*
 * Runs the peak level window, where a tap trades the hero's experience for peak experience and the
 * bar animates the gain. A server report stores the reached values; onChange saves the values
 * before the trade and sends the request. From then on update moves the bar by kStep per frame
 * from the old value, passing to UpdataExpBar once the first level is full, and finishConversion
 * returns to the idle display. The static level and report count are shared by these steps, so
 * unInit has to clear them together with the element pointers.
 */
#include "gameui/peak/CPeakLevel.h"

#include <cinttypes>
#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/util/IntRange.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_playerinfo.h"

int CPeakLevel::m_peakLevel = 0;
std::int64_t CPeakLevel::m_CurWidth = 0;
int CPeakLevel::m_RecviceMsgNum = 0;
bool CPeakLevel::m_bFlag = false;

namespace {

constexpr int kFontSize = 20;
constexpr int kAlign = 18;

void setLine(UI* ui, const char* text)
{
    // Compared first: an unchanged line makes no string for the call.
    if (ui && ui->getText() != text)
        ui->setText(text, kFontSize, kAlign);
}

}  // namespace

CPeakLevel* CPeakLevel::instance() { return initOnce(Singleton<CPeakLevel>::instance()); }

void CPeakLevel::init()
{
    UI* window =
        loadPanelWindow("PlayerSoar.ui", {.close = {.name = "Return", .fun = onCPeakLevelClose, .on = TE_TOUCH_DOWN}});
    if (!window)
        return;
    m_pWindow = window;
    if (UI* change = window->findUI("Button23"))
        change->setEvent(TE_TOUCH_DOWN, onCPeakLevelChange, nullptr);
    ImageCenter::instance().LoadResource("Origin/PlayerSoar.png");
    if (UI* sheet = window->findUI("LoadImage11"))
        sheet->setImage("Origin/PlayerSoar.png", false);
    // The text is copied before the clear, then set again with the size and alignment that setLine
    // uses.
    if (UI* write = window->findUI("Write")) {
        const std::string text = write->getText();
        write->setText("");
        write->setText(text, kFontSize, kAlign);
    }
    m_pLevel = window->findUI("Level");
    // Not reached when the layout fails to load, because init returns early.
    m_bInit = true;
}

// Zeroing m_RecviceMsgNum matters most: it lets the next report set the level again instead of
// leaving it to the animation.
void CPeakLevel::unInit()
{
    m_bInit = false;
    m_bBtnClick = false;
    m_pWindow = m_pLevel = m_pBar = m_pAttack = m_pDef = m_pNumber = nullptr;
    m_pEffect = nullptr;
    m_lastExp = m_curExp = m_disExp = m_overFill = m_overRest = m_heroExp = 0;
    m_curPeakExp = m_lastPeakExp = 0;
    m_shownExp = -1;
    m_peakLevel = 0;
    m_CurWidth = 0;
    m_RecviceMsgNum = 0;
    m_bFlag = false;
}

void CPeakLevel::Open()
{
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pWindow);
    if (m_pWindow)
        m_pEffect = m_pWindow->find<QVUIAnimation>("effect");
}

void CPeakLevel::Close() { CMainUIOpenCloseHandle::instance()->CloseUI(m_pWindow); }

void CPeakLevel::UpdataPeakLevelProperty(pk::GS2U_peakLevelInfo* msg)
{
    if (!msg)
        return;
    // Only the first report sets the level; from then on the animation advances it.
    if (m_RecviceMsgNum == 0)
        m_peakLevel = msg->peakLevel;
    if (msg->notice == 1)
        game::showTextTip(1919);
    // Without a window the report is not counted, so the next one still sets the level.
    if (!m_pWindow)
        return;
    m_pNumber = m_pWindow->find<UIText>("Number");
    m_pBar = m_pWindow->findUI("ExpNow1");
    m_pAttack = m_pWindow->findUI("Attack");
    m_pDef = m_pWindow->findUI("Def");
    m_curPeakExp = m_curExp = msg->peakExp;
    ++m_RecviceMsgNum;
}

void CPeakLevel::onChange()
{
    if (m_peakLevel >= kMaxLevel) {
        game::showTextTip(1923);
        return;
    }
    CHero* hero = game::hero();
    const std::int64_t exp = hero && hero->getexp() > 0 ? hero->getexp() : 0;
    if (exp == 0) {
        game::showTextTip(1920);
        // With no experience to trade, a tap during a conversion stops here and keeps the saved
        // start values.
        if (m_bBtnClick) {
            if (m_disExp == 0)
                m_bBtnClick = false;
            return;
        }
    }
    // Saved before the request, since the report overwrites m_curExp and m_curPeakExp while the
    // animation still needs its starting point.
    m_lastPeakExp = m_curPeakExp;
    m_heroExp = exp;
    m_lastExp = m_curExp;
    pk::U2GS_peakLevelRequest request{};
    request.Send();
    m_bBtnClick = true;
    m_bFlag = true;
    pk::U2GS_QueryHeroProperty query{};
    query.unused = 0;
    query.Send();
}

// The level rises even when the effect is missing; only the animation depends on the window and on
// Open having found the element.
void CPeakLevel::levelEnd()
{
    if (m_pWindow && m_pEffect) {
        m_pEffect->setAnimationInfo(0, 21, 8, 1.f, -1, 0, 1);
        if (Animation* anim = m_pEffect->getAnimation())
            anim->setAnim(8, 0, 1, 0);
        m_pEffect->setVisible(true);
    }
    ++m_peakLevel;
    showLevelTexts(m_peakLevel);
}

std::string CPeakLevel::levelLine(int level, int perLevel)
{
    // Multiplied in 64 bits so a high level cannot overflow before clampToInt. Level 3 at 50 per
    // level gives 150 now and 200 next.
    const std::int64_t now = std::int64_t(level) * perLevel;
    char text[64];
    std::snprintf(text, sizeof text, "%d-><O=4>%d", clampToInt(now), clampToInt(now + perLevel));
    return text;
}

void CPeakLevel::showLevelTexts(int level)
{
    if (!m_pWindow)
        return;
    setLine(m_pAttack, levelLine(level, kAttackPerLevel).c_str());
    setLine(m_pDef, levelLine(level, kDefencePerLevel).c_str());
    char text[64];
    std::snprintf(text, sizeof text, "%d", level);
    setLine(m_pLevel, text);
}

void CPeakLevel::clipBar(std::int64_t value)
{
    m_shownExp = value;
    if (!m_pWindow || !m_pBar)
        return;
    // Converted to float before dividing, as an integer division would give 0 for anything below a
    // full level.
    const float width = float(m_pBar->getWidth()) * (float(value) / float(kLevelExp));
    m_pBar->SetClip(eng::Rect(0.f, 0.f, width, float(m_pBar->getHeight())));
}

void CPeakLevel::showNumber(std::int64_t value)
{
    if (!m_pWindow)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64, value, kLevelExp);
    setLine(m_pNumber, text);
}

void CPeakLevel::finishConversion()
{
    m_bBtnClick = false;
    m_lastExp = m_curExp;
    m_lastPeakExp = m_curPeakExp;
    // m_overRest must return to 0, because UpdataExpBar takes a nonzero value as the distance
    // left.
    m_CurWidth = m_overFill = m_disExp = m_heroExp = m_overRest = 0;
    m_bFlag = false;
    showNumber(m_lastPeakExp);
}

void CPeakLevel::update(float)
{
    if (m_pWindow && m_pEffect) {
        Animation* anim = m_pEffect->getAnimation();
        if (anim && anim->isEnd())
            m_pEffect->setVisible(false);
    }
    // m_pBar is set by a report, so nothing is drawn or advanced before one has arrived.
    if (!m_pWindow || !m_pBar)
        return;
    if (!m_bBtnClick) {
        clipBar(m_curExp);
        showNumber(m_curPeakExp);
        showLevelTexts(m_peakLevel);
        return;
    }
    m_disExp = m_heroExp;
    if (m_disExp > m_CurWidth) {
        if (m_lastExp + m_CurWidth > kLevelExp - 1) {
            // The sum stays above the limit for the rest of the conversion, so m_bFlag keeps this
            // first level from being counted again each frame.
            if (m_bFlag) {
                levelEnd();
                m_bFlag = false;
            }
            UpdataExpBar();
            return;
        }
        m_CurWidth += kStep;
        clipBar(m_CurWidth + m_lastExp);
        // The number has its own counter because m_lastExp must stay fixed as the base to which
        // m_CurWidth is added.
        m_lastPeakExp += kStep;
        showNumber(m_lastPeakExp);
        return;
    }
    // Snaps to the reported value. A gain that exactly fills a level leaves m_curExp at 0 and gets
    // its levelEnd here, as neither the branch above nor UpdataExpBar counted it.
    clipBar(m_curExp);
    // A conversion with nothing to cover ends here, without a level's end.
    if (m_disExp != 0 && m_curExp == 0)
        levelEnd();
    finishConversion();
}

void CPeakLevel::UpdataExpBar()
{
    // The distance to cover after the first full level. If kLevelExp were 1000 and kStep 10, a
    // start of 900 with 300 gained would give 200, and m_CurWidth would reach 300 just as
    // m_overFill reaches 200.
    const std::int64_t end = m_overRest != 0 ? m_overRest : m_disExp + m_lastExp - kLevelExp;
    m_overFill += kStep;
    m_CurWidth += kStep;
    if (m_overFill < end && m_overFill <= kLevelExp - 1) {
        clipBar(m_overFill);
        showNumber(m_overFill);
        return;
    }
    if (m_overFill < end) {
        // An exact match, so kLevelExp has to be a multiple of kStep for the level to count.
        if (m_overFill == kLevelExp)
            levelEnd();
        // Another full level is done. With the same figures but 1500 gained, m_overFill reaches
        // 1000 of 1400 when m_CurWidth is 1100, leaving 400; the call below then draws the first
        // step of the emptied bar in the same frame.
        m_overRest = m_disExp - m_CurWidth;
        m_overFill = 0;
        showNumber(0);
        UpdataExpBar();
        return;
    }
    // The gain ends exactly on a full level; update raises the level on its next call.
    if (m_overFill == kLevelExp)
        showNumber(0);
}

void onCPeakLevelClose(UI*, void*) { CPeakLevel::instance()->Close(); }

void onCPeakLevelChange(UI*, void*) { CPeakLevel::instance()->onChange(); }

namespace {

// The lambdas fetch the instance when they run, so building this static object does not itself
// load the window.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CPeakLevel::update", [](float dt) { CPeakLevel::instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CPeakLevel::unInit", [] { CPeakLevel::instance()->unInit(); }),
};

}  // namespace
