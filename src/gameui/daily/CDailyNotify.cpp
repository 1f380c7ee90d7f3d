/*
 * Shows the notice of one daily activity and takes the hero to its NPC or gathering point, walking
 * or flying. The first instance() call builds the window, and show builds it again when the
 * pointer is empty, as after uninit. The buttons close it through show(false, nullptr), which also
 * drops the activity. m_activity is borrowed and not copied, so the record must live as long as
 * the notice shows it.
 */
#include "gameui/daily/CDailyNotify.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "common/util/Singleton.h"
#include "game/map/CRouting.h"
#include "game/map/MapCfg.h"
#include "gameui/daily/DailyCfg.h"

namespace {
constexpr const char* kWindow = "Daily_notify.ui";

// The activity's NPC or gathering point, or null.
const ObjectPos* destinationOf(const DailyData& d)
{
    if (d.dstType == 1)
        return MapCfg::instance()->getNpcPosByID(d.dstDataID);
    if (d.dstType == 2)
        return MapCfg::instance()->getPilePosByID(d.dstDataID);
    return nullptr;
}
}  // namespace

CDailyNotify* CDailyNotify::instance()
{
    static bool built = false;
    CDailyNotify& notice = Singleton<CDailyNotify>::instance();
    if (!built) {
        // Set even if the load fails, so instance() tries once; later attempts are left to show.
        built = true;
        notice.load_ui();
    }
    return &notice;
}

void CDailyNotify::load_ui()
{
    // A window registered under the name is taken as it is.
    constexpr PanelSetup kSetup{.exclusive = true};
    UI* found = UIManager::Instance()->findUI(kWindow);
    UI* window = found ? preparePanelWindow(found, kSetup) : loadPanelWindow(kWindow, kSetup);
    m_window = window;
    if (!window)
        return;
    if (UI* b = window->findUI("TraceTo"))
        b->setEvent(TEventType(1), onBtnClick_Goto, nullptr);
    if (UI* b = window->findUI("FlyTo"))
        b->setEvent(TEventType(1), onBtnClick_FlyTo, nullptr);
    if (UI* b = window->findUI("Close"))
        b->setEvent(TEventType(1), onBtnClick_Close, nullptr);
    m_title = window->findUI("Title");
    m_textBox = window->findUI("textBox");
}

void CDailyNotify::show(bool visible, const DailyData* activity)
{
    if (!m_window)
        load_ui();
    if (!m_window)
        return;
    // Runs on hiding too: a null activity clears the stored one and leaves the old texts in the
    // hidden window.
    setData(activity);
    if (visible)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
}

void CDailyNotify::setData(const DailyData* activity)
{
    m_activity = activity;
    if (!activity)
        return;
    if (m_window && m_title)
        m_title->setText(activity->name);
    if (!m_window || !m_textBox)
        return;
    // Without this, the label of the previous activity would stay under the new one.
    m_textBox->removeAllChildrenWithCleanup(true);
    if (auto* scroll = dynamic_cast<UIScrollView*>(m_textBox)) {
        scroll->SetScrollType(4);
        scroll->resetStartPos();
    }
    UIText* label = UIText::initUITextWithString(
        activity->briefDesc, 20.f, eng::Size(static_cast<float>(m_textBox->getWidth() - 20), 0.f), 34, true);
    if (!label)
        return;
    // The height is known only once the text is laid out. A box 200 high with a label 60 high
    // gives y = 200 - 60 - 10 = 130.
    label->setPosition(10.f, static_cast<float>(m_textBox->getHeight() - label->getHeight() - 10));
    m_textBox->addChild(label);
}

void CDailyNotify::goto_jion()
{
    if (m_activity) {
        // Map 0 means there is nowhere to walk to; the notice closes all the same. Closing comes
        // last because it clears m_activity, which the destination is read from.
        if (const ObjectPos* to = destinationOf(*m_activity); to && to->mapId != 0)
            CRouting::instance().runNavigation(to->mapId,
                                               eng::Point(static_cast<float>(to->x), static_cast<float>(to->y)));
    }
    show(false, nullptr);
}

void CDailyNotify::flyTo()
{
    if (!m_activity)
        return;
    if (const ObjectPos* to = destinationOf(*m_activity))
        CRouting::instance().flyTo(to->mapId, to->x, to->y);
    show(false, nullptr);
}

void CDailyNotify::uninit()
{
    // The UI manager, cleared after the screens at the game state's end, drops the window.
    m_window = m_title = m_textBox = nullptr;
    m_activity = nullptr;
}

void CDailyNotify::onBtnClick_Goto(UI*, void*) { instance()->goto_jion(); }
void CDailyNotify::onBtnClick_FlyTo(UI*, void*) { instance()->flyTo(); }
void CDailyNotify::onBtnClick_Close(UI*, void*) { instance()->show(false, nullptr); }
