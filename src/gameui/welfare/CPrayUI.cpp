/*
 * Runs the prayer window: it shows the price, the level needed and a description, and sends the
 * prayer request. show loads the layout at first use, and updateUI picks the table row by the
 * current prayer count. A click is first checked locally in deal_pray_click, whose refusals go
 * through prayResult with the same kind of codes as the server's answer. The button effect is
 * started by the click and hidden again by update, which runs each frame.
 */
#include "gameui/welfare/CPrayUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/Variant.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/daily/DailyCfg.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/welfare/CPrayConfig.h"
#include "protocol/pk_player_welfare.h"

using uiparts::part;

namespace {
constexpr const char* kLayout = "FengJianMiXing.ui";
constexpr const char* kArt = "Origin/mixing.png";
constexpr int kPrayDaily = 14;

int prayCount() { return Variant::instance().getPlayerVariant(CPrayUI::kCountVariant); }

// Adds plain and bound money in 64 bits, so the sum cannot overflow int. No hero counts as no
// money.
long long heroMoney(const CHero* h) { return h ? static_cast<long long>(h->getmoney()) + h->getmoneyBinded() : 0; }

// Red marks a requirement the hero does not meet, white one that is met.
std::string colouredNumber(bool short_, int value)
{
    return checkedFormat(short_ ? "<C=255,0,0>%d</C>" : "<C=255,255,255>%d</C>", value);
}
}  // namespace

CPrayUI* CPrayUI::instance() { return &Singleton<CPrayUI>::instance(); }

void CPrayUI::show(bool open)
{
    if (!m_window) {
        ImageCenter::instance().LoadResource(kArt);
        init();
        // A failed load leaves the pointer null, so the next call of show tries again.
        if (!m_window)
            return;
    }
    if (open) {
        ImageCenter::instance().LoadResource(kArt);
        updateUI();
        uiparts::openPanel(m_window);
        return;
    }
    ImageCenter::instance().UnLoadResource(kArt);
    uiparts::closePanel(m_window);
}

void CPrayUI::init()
{
    m_window =
        loadPanelWindow(kLayout, {.exclusive = true, .close = {.name = "GoldCloseButton", .fun = onBtn_CloseClick}});
    if (UI* w = m_window) {
        uiparts::bind(part(w, "MxButton"), TE_CLICK, onBtn_PrayClick);
    }
    // Without this daily entry m_needLevel keeps its previous value.
    if (const DailyData* daily = DailyCfg::instance()->findDailyDataByID(kPrayDaily))
        m_needLevel = daily->level;
    updateUI();
}

// The null pointer makes the next show load the window again.
void CPrayUI::uninit() { m_window = nullptr; }

void CPrayUI::updateUI()
{
    if (!m_window)
        return;
    const CPray* row = CPrayConfig::instance()->getData(prayCount());
    // A count without a row is logged, and the widgets keep their previous contents.
    if (!row) {
        Log::GetInstance()->error_out("Get pray config[%d] error", prayCount());
        return;
    }
    const CHero* h = game::hero();
    if (UI* cost = part(m_window, "NumGridBase1"))
        cost->setText(colouredNumber(heroMoney(h) < row->money, row->money));
    if (UI* info = part(m_window, "Info"))
        info->setText(row->describe);
    if (UI* level = part(m_window, "GoldLevel"))
        level->setText(colouredNumber(!h || h->getLevel() < m_needLevel, m_needLevel));
}

void CPrayUI::update(float)
{
    UI* button = part(m_window, "MxButton");
    auto* effect = button ? dynamic_cast<QVUIAnimation*>(button->getChildByTag(kEffectTag)) : nullptr;
    // Hides the effect only once its animation has ended; the node stays on the button for the
    // next click.
    if (effect && effect->isVisible() && effect->getAnimation() && effect->getAnimation()->isEnd())
        effect->setVisible(false);
}

// The checks run in a fixed order, already prayed, level, then money, and the first that fails
// decides the message. With 0 prayers, a hero short of both level and money gets -2.
void CPrayUI::deal_pray_click()
{
    if (prayCount() >= 1) {
        prayResult(-4);
    } else if (const CPray* row = CPrayConfig::instance()->getData(0)) {
        // Price and level are checked only at count 0, which is why row 0 is used here.
        const CHero* h = game::hero();
        if (!h || h->getLevel() < m_needLevel) {
            prayResult(-2);
        } else if (heroMoney(h) < row->money) {
            prayResult(-1);
        } else {
            pk::GS2U_StartPray request{};
            request.Send();
        }
    }
    // The effect plays on each click, even when the prayer was refused above.
    UI* button = part(m_window, "MxButton");
    if (!button)
        return;
    auto* effect = dynamic_cast<QVUIAnimation*>(button->getChildByTag(kEffectTag));
    // Created at the first click and found again by its tag later, so the button never collects
    // several.
    if (!effect) {
        effect = new QVUIAnimation();
        effect->init();
        // After this the button's child list is what keeps the effect alive, so it needs no
        // delete.
        effect->autorelease();
        effect->setType(7);
        effect->setName("FocusRectAnimation");
        // Half the button's size centres it: a button of 120 by 40 gives (60, 20).
        if (effect->getAnimation())
            effect->setPosition(float(button->getWidth()) / 2.f, float(button->getHeight()) / 2.f);
        button->addChild(effect, 0, kEffectTag);
    }
    effect->setVisible(true);
    effect->setAnimationInfo(0, 6, 34, 1.f, 1, 0, 1);
}

void CPrayUI::onRecv_PrayResult(pk::GS2U_StartPrayResult* msg)
{
    if (msg) {
        if (msg->result == 0)
            CGameMainUI::instance()->hidePrayAnim();
        prayResult(msg->result);
    }
    // Redraws even without a message, since the count and the money may have changed.
    updateUI();
}

void CPrayUI::prayResult(int result)
{
    switch (result) {
    case 0:
        // The row is chosen by the prayer count at this moment, not by the count at the click.
        if (const CPray* row = CPrayConfig::instance()->getData(prayCount()))
            game::showTip(row->describe);
        break;
    // 419 is the text for codes outside the list.
    default: game::showTextTip(textOfCode({{-1, 143}, {-2, 942}, {-3, 943}, {-4, 991}}, result, 419)); break;
    }
}

void CPrayUI::onBtn_PrayClick(UI*, void*) { instance()->deal_pray_click(); }
void CPrayUI::onBtn_CloseClick(UI*, void*) { instance()->show(false); }

namespace {

// update needs the Frame step to notice the end of the effect; the Leaving step drops the window
// pointer.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CPrayUI::update", [](float dt) { CPrayUI::instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CPrayUI::uninit", [] { CPrayUI::instance()->uninit(); }),
};

}  // namespace
