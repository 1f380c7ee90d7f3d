/*
 * Drives the random-dungeon window: init loads it hidden and keeps pointers to its parts, show
 * refreshes the count and sets the visibility, and the two buttons close it or request entry. The
 * count is the daily allowance less a player variant, worked out when show runs. The NPC id must
 * be stored before the enter button is pressed, because the request carries whatever id is held.
 */
#include "gameui/copymap/randCopyMapUI.h"

#include <algorithm>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "gameui/copymap/randCopyMap.h"

namespace {
constexpr const char* kWindow = "InstanceRandom.ui";
constexpr int kEnteredToday = 47;  // player variant: random dungeons entered today
}  // namespace

randCopyMapUI* randCopyMapUI::instance() { return &Singleton<randCopyMapUI>::instance(); }

void randCopyMapUI::init()
{
    UI* window = UIManager::Instance()->loadUI(kWindow, true, 0);
    if (!window)
        return;
    m_window = window;
    window->setVisible(false);
    window->Top();
    UI* close = window->findUI("CloseButton1");
    if (!close)
        return;
    close->setEvent(TEventType(1), OnBtnCloseRandCopyMap, nullptr);
    close->setUIEffectType(UI_EFFECT_CLOSE);
    UI* enter = window->findUI("Button13");
    if (!enter)
        return;
    enter->setEvent(TEventType(1), OnBtnEnterRandCopyMap, nullptr);
    m_remain = window->findUI("NumGridBase2");
    m_content = window->findUI("InstanceInfoList");
    setMapContent(CText::Instance()->GetText(1526));
}

// Overwriting the object clears its pointers, after which show does nothing until init has run
// again.
void randCopyMapUI::uninit() { *this = randCopyMapUI(); }

void randCopyMapUI::setMapContent(const std::string& text)
{
    if (m_window && m_content)
        m_content->setText(text, 20, eng::Size(float(m_content->getWidth()), float(m_content->getHeight())), 18, true);
}

void randCopyMapUI::setMapRemainCnt(int n)
{
    // The count stops at 0: an allowance of 3 with 4 entries made gives -1, shown as 0.
    if (m_window && m_remain)
        m_remain->setText(checkedFormat("%d", std::max(n, 0)));
}

void randCopyMapUI::show(bool shown)
{
    if (!m_window)
        return;
    setMapRemainCnt(randCopyMap::instance()->getRandCopyMapCnt() - Variant::instance().getPlayerVariant(kEnteredToday));
    m_window->setVisible(shown);
}

void OnBtnCloseRandCopyMap(UI*, void*) { randCopyMapUI::instance()->show(false); }

void OnBtnEnterRandCopyMap(UI*, void*)
{
    randCopyMapUI* screen = randCopyMapUI::instance();
    randCopyMap::instance()->requestEnterRandCopyMap(screen->getNpcActorID());
    screen->show(false);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "randCopyMapUI::uninit", [] { randCopyMapUI::instance()->uninit(); }),
};

}  // namespace
