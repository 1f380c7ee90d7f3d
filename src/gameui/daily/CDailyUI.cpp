/*
 * Runs the daily window with its pages of activities (1), dungeons (2) and battles (3), the detail
 * pane, the activity points and the reminder icon. A list row is a CListItem whose touch element
 * carries the record's id; a click stores that id, refills the pane and moves the mark. Done
 * counts and entries left are read from the last server messages, kept in m_active and
 * m_copyMapCD. check_notify works from the frame step, also while the window is closed, and looks
 * for an activity to remind of.
 */
#include "gameui/daily/CDailyUI.h"

#include <algorithm>
#include <cstdio>

#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/DataFile.h"
#include "common/util/CheckedFormat.h"
#include "common/util/IntRange.h"
#include "common/util/Log.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapCfg.h"
#include "game/map/MapSettingCfg.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/copymap/CWipeoutUI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/daily/CDailyNotify.h"
#include "gameui/daily/CPartExpManager.h"
#include "gameui/daily/DailyCfg.h"
#include "gameui/ladder/CLadderUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/main/HudAnimation.h"
#include "gameui/quiz/CQuestionAndAnswerUI.h"
#include "gameui/servicefight/HideFunction.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_dungeons.h"

namespace {

constexpr const char* kWindow = "Daily_Base.ui";
// Seconds between two requests for the activity points sent by check_notify.
constexpr float kPointsPoll = 180.f;
float g_noticeClock = 0.f;  // seconds since the last reminder, for the icon's removal

using uiparts::part;
// Wraps a text in a rich-text style tag: styled(3, "a") gives <O=3>a</O>.
std::string styled(int style, const std::string& text) { return checkedFormat("<O=%d>%s</O>", style, text); }
std::string styled(int style, int number) { return checkedFormat("<O=%d>%d</O>", style, number); }
// A rich-text label of the description placed at the top of a scroll view.
void fillDescription(UI* view, const std::string& description, int margin, int widthLess)
{
    auto* scroll = dynamic_cast<UIScrollView*>(view);
    if (!view)
        return;
    view->removeAllChildrenWithCleanup(true);
    if (scroll) {
        scroll->SetScrollType(4);
        scroll->resetStartPos();
    }
    UIText* label = UIText::initUITextWithString(
        description, 20.f, eng::Size(static_cast<float>(view->getWidth() - widthLess), 0.f), 34, true);
    if (!label)
        return;
    label->setName("desc");
    // The label's height follows from its wrapped text, so it is placed after it is made: a view
    // 300 high, a label 100 high and a margin of 6 give y = 194.
    label->setPosition(static_cast<float>(margin), static_cast<float>(view->getHeight() - label->getHeight() - margin));
    view->addChild(label);
}

bool levelOutside(const MapSettingData& map, int level)
{
    // Both limits belong to the range: with 30 and 40, levels 30 and 40 are inside, 29 and 41
    // outside.
    return level < map.PlayerEnter_MinLevel || level > map.PlayerEnter_MaxLevel;
}

}  // namespace

// ---- rows ----------------------------------------------------------------------------

CListItem::CListItem()
{
    m_root = getUI("Daily_list.ui");
    if (!m_root)
        return;
    // The row holds its own reference, so its elements stay valid even if the list view drops its
    // children first. The destructor gives it back.
    m_root->retain();
    m_touch = m_root->findUI("PanelType23");
    // fillList spaces the rows by the root's size, so the root takes that of the touch panel.
    if (m_touch)
        m_root->setSize(m_touch->getWidth(), m_touch->getHeight());
    m_name = m_root->findUI("Name");
    m_time = m_root->findUI("Time");
    m_at = m_root->findUI("at");
    m_nu = m_root->findUI("nu");
    m_mark = m_root->findUI("TargetLock1");
    // The labels lie on the touch panel and would otherwise take the taps meant for it.
    for (UI* label : {m_name, m_time, m_at, m_nu, m_mark})
        if (label)
            label->setIgnoreTouch(true);
    if (m_mark)
        m_mark->setVisible(false);
}

CListItem::~CListItem()
{
    if (!m_root)
        return;
    // Detached before the release, so the row also leaves the view it was shown in.
    m_root->removeFromParentAndCleanup(true);
    m_root->release();
}

// Builds an element tree from a layout file, or gives null when the name is null or the file does
// not load. A caller that keeps the result has to retain it, as both users here do.
UI* CListItem::getUI(const char* layoutFile)
{
    if (!layoutFile)
        return nullptr;
    UIDataGroup group;
    if (!group.Load(layoutFile))
        return nullptr;
    UI* root = group.createUIBase();
    if (root)
        root->setName(layoutFile);
    return root;
}

int CListItem::getId() const
{
    // A row without a record answers 0; fillList passes on its lookups unchecked, so such rows can
    // exist.
    if (m_daily)
        return m_daily->id;
    return m_map ? m_map->id : 0;
}

// The meaning depends on the kind: entries still left for a dungeon, times already done for an
// activity. That is why isCando refuses a dungeon at 0 or less, while activityCando refuses an
// activity once the count reaches its limit.
int CListItem::doneTime() const
{
    if (m_kind == CopyMap)
        return m_map ? CDailyUI::instance()->getCopyMapRemainTime(m_map->id) : 0;
    return m_daily ? CDailyUI::instance()->getDoneTimes(m_daily->id) : 0;
}

// Returns 0 when the activity can be done now, 1 outside its time, 2 when its count is used up, 3
// when the level is too low and 4 without a hero. The first failing test wins, so an activity that
// is both closed and used up gives 1. passGate picks its tip by this code, and the reminder search
// accepts 0 alone.
int CListItem::activityCando(const DailyData& data, std::string* windowText, int* times)
{
    CHero* h = game::hero();
    if (!h)
        return 4;
    const int done = CDailyUI::instance()->getDoneTimes(data.id);
    if (times)
        *times = done;
    if (!data.getTimeIsAvailable(nullptr, windowText))
        return 1;
    // A negative protimes means no limit. With protimes 3, a count of 2 passes and a count of 3
    // gives code 2.
    if (data.protimes >= 0 && done >= data.protimes)
        return 2;
    if (h->getLevel() < data.level)
        return 3;
    return 0;
}

int CListItem::isCando(std::string* windowText, int* times) const
{
    if (m_kind == Activity && m_daily)
        return activityCando(*m_daily, windowText, times);
    CHero* h = game::hero();
    if (!h)
        return 4;
    const int done = doneTime();
    if (times)
        *times = done;
    // Same codes as activityCando, but without 1: a dungeon has no time window here, and
    // windowText is left as it was.
    if (m_kind == CopyMap && m_map) {
        if (done <= 0)
            return 2;
        if (levelOutside(*m_map, h->getLevel()))
            return 3;
    }
    return 0;
}

// Sets the kind and clears the other record, so a row holds one record at a time; getId relies on
// this, as it looks at m_daily first.
void CListItem::setData(const DailyData* data)
{
    m_kind = Activity;
    m_daily = data;
    m_map = nullptr;
    updateUI();
}

void CListItem::setData(const MapSettingData* data)
{
    m_kind = CopyMap;
    m_map = data;
    m_daily = nullptr;
    updateUI();
}

void CListItem::updateUI()
{
    if (!m_root || !m_touch) {
        eng::MessageBox::show(checkedFormat("%s function:%s line:%d", "common/DailyUI", "setData", 1960).c_str(),
                              "Assert error");
        return;
    }
    if (m_kind == Activity && m_daily) {
        const DailyData& d = *m_daily;
        // The click handlers read the id from the tag. The const is cast away just to fit
        // setUserData.
        m_touch->setUserData(const_cast<DailyData*>(&d));
        m_touch->setTag(d.id);
        m_touch->setEvent(TEventType(1), selectedActivity, nullptr);
        std::string window;
        int done = 0;
        const int code = isCando(&window, &done);
        // Without a hero activityCando returns before it fills the window text, so the text is
        // fetched here.
        if (code == 4 || window.empty())
            d.getTimeIsAvailable(nullptr, &window);
        // Used up comes first with style 22, then 3 for what can be done now and 1 for the rest: 2
        // done of 2 gives 22 whether or not the time is open.
        const int style = (d.protimes > 0 && done >= d.protimes) ? 22 : code == 0 ? 3 : 1;
        if (m_name)
            m_name->setText(styled(style, d.name));
        if (m_time)
            m_time->setText(styled(style, window));
        if (m_at)
            m_at->setText(d.active == 0 ? styled(style, text(1924)) : styled(style, d.active));
        // A limited activity shows its count and limit, such as 1/3; one without a limit shows
        // text 925 instead.
        if (m_nu) {
            if (done < 0)
                m_nu->setText(checkedFormat("<O=%d>---</O>", style));
            else if (d.protimes < 0)
                m_nu->setText(styled(style, text(925)));
            else
                m_nu->setText(checkedFormat("<O=%d>%d/%d</O>", style, done, d.protimes));
        }
        return;
    }
    if (m_kind == CopyMap && m_map) {
        const MapSettingData& m = *m_map;
        m_touch->setUserData(const_cast<MapSettingData*>(&m));
        m_touch->setTag(m.id);
        m_touch->setEvent(TEventType(1), selectedCopyMapActivity, nullptr);
        CHero* h = game::hero();
        // Without a hero there is no level to compare, and the range is drawn as if it fitted.
        const int style = (h && levelOutside(m, h->getLevel())) ? 1 : 3;
        if (m_name)
            m_name->setText(m.name);
        if (m_time)
            m_time->setText(checkedFormat("<O=%d>%d-%d</O>", style, m.PlayerEnter_MinLevel, m.PlayerEnter_MaxLevel));
        // For dungeons these two columns show entries left and mop-ups left, where activities show
        // their active value and done count.
        const int remain = CDailyUI::instance()->getCopyMapRemainTime(m.id);
        if (m_at)
            m_at->setText(remain == 0 ? styled(3, text(1924)) : styled(3, remain));
        if (m_nu)
            m_nu->setText(checkedFormat("%d", CDailyUI::instance()->getCopyMapRemainActive(m.id)));
    }
}

void CListItem::setSelect(bool selected)
{
    if (m_mark)
        m_mark->setVisible(selected);
}

// ---- the window ----------------------------------------------------------------------

CDailyUI::CDailyUI() : m_notifyInterval(DailyCfg::instance()->getMinNotifyInternal()) {}

CDailyUI::~CDailyUI()
{
    // The lists own their rows through plain pointers, so they are deleted here. The release below
    // matches the retain in updateCopyMapList.
    for (auto* list : {&m_actRows, &m_copyRows, &m_battleRows})
        for (CListItem* row : *list)
            delete row;
    if (m_copyPanel)
        m_copyPanel->release();
}

CDailyUI* CDailyUI::instance() { return &Singleton<CDailyUI, Tag_Singleton_Auto>::instance(); }

// Looked up by name at each call and not stored, so a window the UI manager has dropped is not
// used by mistake.
UI* CDailyUI::getWindow() const { return UIManager::Instance()->findUI(kWindow); }

std::vector<CListItem*>& CDailyUI::rows(int page)
{
    // A page other than 2 or 3 gives the activity rows, so a caller that needs a valid page must
    // check it, as updateDisp does.
    return page == 2 ? m_copyRows : page == 3 ? m_battleRows : m_actRows;
}

const std::vector<CListItem*>& CDailyUI::getRows(int page) const
{
    return page == 2 ? m_copyRows : page == 3 ? m_battleRows : m_actRows;
}

void CDailyUI::load()
{
    UI* window = loadPanelWindow(kWindow, {.exclusive = true});
    if (!window)
        return;
    UI* close = window->findUI("BtnClose");
    UI* join = window->findUI("BtnJoinActivity");
    if (close && join) {
        close->setEvent(TEventType(1), OnBtnDailyClose, nullptr);
        close->setUIEffectType(UI_EFFECT_CLOSE);
        join->setEvent(TEventType(1), OnBtnJoinActivity, nullptr);
        if (UI* fly = window->findUI("BtnFly"))
            fly->setEvent(TEventType(1), OnBtnFlyActivity, nullptr);
    }
    UI* tabs[] = {window->findUI("BtnDaily"), window->findUI("BtnCopyMap"), window->findUI("BtnBattleField")};
    if (tabs[0] && tabs[1] && tabs[2]) {
        tabs[0]->setSelected(true);
        for (int i = 0; i < 3; ++i) {
            // The tag is the page number, 1 to 3, which clickActivityPanel reads back.
            tabs[i]->setTag(i + 1);
            tabs[i]->setEvent(TEventType(0), clickActivityPanel, nullptr);
        }
    }
    if (UI* convert = window->findUI("Button21"))
        convert->setEvent(TEventType(1), onActiveConvertExp, nullptr);
    m_selectedActivity = 1;
    m_curPanel = 1;
    pk::U2GS_QueryMyCopyMapCD query{};
    query.Send();
    updateUI(m_curPanel);
}

// Builds the window if needed, then opens or closes it. Page 1 to 3 selects that page, while
// another value such as -1 keeps the current one. A service fight blocks opening but not closing,
// and closing also takes down the item tooltip.
void CDailyUI::show(bool visible, int page)
{
    if (!getWindow())
        load();
    UI* window = getWindow();
    if (!window)
        return;
    if (!visible) {
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        return;
    }
    if (HideFunction::isServiceFight()) {
        HideFunction::noticeServiceFight();
        return;
    }
    CMainUIOpenCloseHandle::instance()->OpenUI(window);
    if (page >= 1 && page <= 3)
        m_curPanel = page;
    updateUI(m_curPanel);
    // Opening the window answers the reminder, so the pending notice and the convert hint are
    // dropped.
    resetDailyNotifyInfo();
}

bool CDailyUI::isShow()
{
    // Asking can build the window, and load also sends queries to the server, so this is more than
    // a plain test.
    if (!getWindow())
        load();
    UI* window = getWindow();
    return window && window->isVisible();
}

void CDailyUI::uninit()
{
    m_actBuilt = m_copyBuilt = m_battleBuilt = false;
    m_actListed = false;
    // Cleared before the rows are deleted below, so it does not point at a dead row.
    m_selectedItem = nullptr;
    m_notifyTimer = 0.f;  // the points poll goes on into the next world
    m_lastNotifyTime = 0;
    m_notice = nullptr;
    // Gives back the reference taken in updateCopyMapList; with the pointer null, the next build
    // makes a new panel.
    if (m_copyPanel)
        m_copyPanel->release();
    m_copyPanel = nullptr;
    releaseDailyAct();
    releaseDailyCopy();
    releaseDailyBattle();
    CDailyNotify::instance()->uninit();
}

void CDailyUI::updateUI(int page)
{
    UI* window = getWindow();
    if (!window)
        return;
    const char* lists[] = {"ActivityList_act", "ActivityList_copy", "ActivityList_battle"};
    const char* tabs[] = {"BtnDaily", "BtnCopyMap", "BtnBattleField"};
    for (int i = 0; i < 3; ++i) {
        if (UI* list = window->findUI(lists[i]))
            list->setVisible(page == i + 1);
        if (UI* tab = window->findUI(tabs[i]))
            tab->setSelected(page == i + 1);
    }
    for (const char* name :
         {"active_reward", "cur_active", "convert_exp_desc", "Exp1f1", "acitve_percent", "exp_convert", "Button21"})
        if (UI* e = window->findUI(name))
            e->setVisible(page == 1);
    if (m_copyPanel)
        m_copyPanel->setVisible(page == 2);
    // The first three headers differ on the dungeon page; the fourth, 757, is shared.
    const int headers13[] = {750, 751, 752, 757};
    const int headers2[] = {754, 755, 756, 757};
    for (int i = 0; i < 4; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "Text%d", i + 1);
        if (UI* header = window->findUI(name))
            header->setText(text(page == 2 ? headers2[i] : headers13[i]));
    }
    // Page 1 refreshes its list and asks for new counts, page 2 just asks for the dungeon records,
    // and page 3 works from stored data without a request.
    if (page == 1) {
        updateDailyList();
        pk::U2GS_RequestActiveCount request{};
        request.Send();
    } else if (page == 2) {
        pk::U2GS_QueryMyCopyMapCD query{};
        query.Send();
    } else if (page == 3) {
        updateBattaleList();
    }
}

// Makes one row per id, from the top down in the order given, and puts its root into the named
// view. Rows are appended to the list, so the callers release the old ones first. The caller's
// list owns the new rows.
void CDailyUI::fillList(const char* listName, std::vector<CListItem*>& list, const std::vector<int>& ids, bool copyMaps)
{
    UI* view = part(getWindow(), listName);
    if (!view)
        return;
    view->removeAllChildrenWithCleanup(true);
    if (auto* scroll = dynamic_cast<UIScrollView*>(view)) {
        scroll->SetScrollType(4);
        scroll->resetStartPos();
    }
    int n = 0;
    for (int id : ids) {
        auto* row = new CListItem();
        if (copyMaps) {
            row->setData(MapSettingCfg::instance()->getMapSettingCfgData(id));
        } else {
            const DailyData* d = DailyCfg::instance()->findDailyDataByID(id);
            row->setData(d);
        }
        if (UI* root = row->getRoot()) {
            const int w = root->getWidth(), h = root->getHeight();
            // Each row sits its height plus 2 below the one before. In a view 400 high with rows
            // 48 high, row 0 gets y = 400 - 50 - 10 = 340 and row 1 gets 290.
            root->setPosition(static_cast<float>(10 + w / 2),
                              static_cast<float>(view->getHeight() - (n + 1) * (h + 2) - 10));
            view->addChild(root);
        }
        list.push_back(row);
        ++n;
    }
}

void CDailyUI::updateDailyList()
{
    if (!getWindow() || m_actBuilt) {
        updateDisp();
        return;
    }
    releaseDailyAct();
    fillList("ActivityList_act", m_actRows, activityIds(), false);
    // check_notify walks m_actIds, so the ids are copied from the rows in list order.
    m_actIds.clear();
    for (const CListItem* row : m_actRows)
        m_actIds.push_back(row->getId());
    m_actListed = true;
    if (!m_actRows.empty()) {
        // The old rows are gone, so the first new one is selected. The id is stored before
        // updateDetailUI, which reads it from there.
        m_selectedActivity = m_actRows.front()->getId();
        updateDetailUI(0);
        setSelect(m_actRows.front()->getTouch());
    }
}

std::vector<int> CDailyUI::activityIds() const
{
    std::vector<int> ids;
    dailyListFilter(1, &ids);
    std::vector<int> kept;
    for (int id : ids) {
        const DailyData* d = DailyCfg::instance()->findDailyDataByID(id);
        if (d && d->type == 1)
            kept.push_back(id);
    }
    return kept;
}

void CDailyUI::updateBattaleList()
{
    if (!getWindow() || m_battleBuilt) {
        updateDisp();
        return;
    }
    // From now on a call just refreshes the rows through updateDisp, until uninit clears the flag.
    m_battleBuilt = true;
    releaseDailyBattle();
    std::vector<int> ids;
    dailyListFilter(3, &ids);
    fillList("ActivityList_battle", m_battleRows, ids, false);
    if (!m_battleRows.empty()) {
        m_selectedBattle = m_battleRows.front()->getId();
        updateBattleDetailUI(m_selectedBattle);
        setSelect(m_battleRows.front()->getTouch());
    }
}

void CDailyUI::updateCopyMapList()
{
    UI* window = getWindow();
    if (!window || m_copyBuilt) {
        updateDisp();
        return;
    }
    m_copyBuilt = true;
    // The panel is made once and kept when the list is rebuilt. It is retained because this object
    // keeps using it beside the window that holds it as a child.
    if (!m_copyPanel) {
        m_copyPanel = CListItem::getUI("Daily_Instance.ui");
        if (m_copyPanel) {
            m_copyPanel->retain();
            window->addChild(m_copyPanel);
            if (UI* add = m_copyPanel->findUI("AddInstance"))
                add->setEvent(TEventType(1), onBtnClick_AddInstance, nullptr);
            if (UI* sweep = m_copyPanel->findUI("Button22"))
                sweep->setEvent(TEventType(1), onBtnClick_Wipeout, nullptr);
            // The list may be filled while another page is open, so the panel follows the current
            // page.
            m_copyPanel->setVisible(m_curPanel == 2);
        }
    }
    releaseDailyCopy();
    std::vector<int> ids;
    copyMapListFilter(&ids);
    fillList("ActivityList_copy", m_copyRows, ids, true);
    if (!m_copyRows.empty()) {
        m_selectedCopyMap = m_copyRows.front()->getId();
        updateCopyMapDetailUI(m_selectedCopyMap);
        setSelect(m_copyRows.front()->getTouch());
    }
}

// Finds a row by its record id and selects it through its touch element, which also sets the Go
// and Fly buttons again. An id that is not in the list leaves the selection as it was.
void CDailyUI::reselect(std::vector<CListItem*>& list, int id)
{
    for (CListItem* row : list) {
        if (row->getId() == id) {
            setSelect(row->getTouch());
            return;
        }
    }
}

// Rewrites the texts of the current page's rows without building them again, so their order stays
// as it was at the last build. On pages 2 and 3 it also refills the pane and restores the
// selection from the stored id.
void CDailyUI::updateDisp()
{
    std::vector<CListItem*>& list = rows(m_curPanel);
    if (m_curPanel < 1 || m_curPanel > 3)
        return;
    for (CListItem* row : list)
        row->updateUI();
    if (m_curPanel == 2) {
        updateCopyMapDetailUI(m_selectedCopyMap);
        reselect(list, m_selectedCopyMap);
    } else if (m_curPanel == 3) {
        updateBattleDetailUI(m_selectedBattle);
        reselect(list, m_selectedBattle);
    }
}

// Appends the ids of one type in three groups: open now, then closed or above the hero's level,
// then finished. Open ones are sorted by time key. For type 1 the groups are sorted again by
// active value, highest first, and since that sort is stable the time key still decides ties: open
// ones with key and active value (1, 10), (2, 20) and (3, 20) come out with keys 2, 3, 1.
void CDailyUI::dailyListFilter(int type, std::vector<int>* ids) const
{
    if (!ids)
        return;
    std::vector<const DailyData*> open, closed, finished;
    std::vector<int> openKeys;
    CHero* h = game::hero();
    for (const auto& [id, d] : DailyCfg::instance()->getObjectCfgMap()) {
        if (d.type != type)
            continue;
        int key = 0;
        // Tested first, so a finished activity goes to the last group even while its time is open.
        // Without a hero the others count as closed.
        if (isFinish(&d)) {
            finished.push_back(&d);
        } else if (h && d.getTimeIsAvailable(&key, nullptr) && h->getLevel() >= d.level) {
            open.push_back(&d);
            openKeys.push_back(key);
        } else {
            closed.push_back(&d);
        }
    }
    // Open ones by their window's sort key (stable).
    std::vector<size_t> order(open.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indexes are sorted and not the records, because the keys sit in a separate list that must
    // stay in step with them.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return openKeys[a] < openKeys[b]; });
    std::vector<const DailyData*> sortedOpen;
    for (size_t i : order)
        sortedOpen.push_back(open[i]);
    if (type == 1) {
        auto byActive = [](const DailyData* a, const DailyData* b) { return a->active > b->active; };
        for (auto* group : {&sortedOpen, &closed, &finished})
            std::stable_sort(group->begin(), group->end(), byActive);
    }
    for (auto* group : {&sortedOpen, &closed, &finished})
        for (const DailyData* d : *group)
            ids->push_back(d->id);
}

// Replaces the list with the type 2 maps flagged daliy that the hero's faction may enter; a
// negative MapFaction admits all. Maps that fit the level come first, highest minimum first, then
// the others, lowest minimum first. At level 35 the ranges 20-40, 30-50, 40-60 and 60-80 come out
// as 30-50, 20-40, 40-60, 60-80.
void CDailyUI::copyMapListFilter(std::vector<int>* ids) const
{
    if (!ids)
        return;
    ids->clear();
    CHero* h = game::hero();
    const int level = h ? h->getLevel() : 0;
    const int faction = h ? h->getFaction() : 0;
    std::vector<const MapSettingData*> inRange, outside;
    for (const auto& [id, m] : MapSettingCfg::instance()->getMapSettingCfgTable()) {
        if (m.type != 2 || m.daliy != 1 || !(m.MapFaction < 0 || m.MapFaction == faction))
            continue;
        (levelOutside(m, level) ? outside : inRange).push_back(&m);
    }
    std::stable_sort(inRange.begin(), inRange.end(),
                     [](auto* a, auto* b) { return a->PlayerEnter_MinLevel > b->PlayerEnter_MinLevel; });
    std::stable_sort(outside.begin(), outside.end(),
                     [](auto* a, auto* b) { return a->PlayerEnter_MinLevel < b->PlayerEnter_MinLevel; });
    for (auto* group : {&inRange, &outside})
        for (const MapSettingData* m : *group)
            ids->push_back(m->id);
}

int CDailyUI::getDoneTimes(int activityId) const
{
    for (const pk::ActiveCountData& c : m_active.counts)
        if (c.activityId == activityId)
            return c.done;
    // No record means nothing done yet, so the activity counts as untouched.
    return 0;
}

bool CDailyUI::isFinish(const DailyData* data) const
{
    if (!data)
        return false;
    for (const pk::ActiveCountData& c : m_active.counts)
        if (c.activityId == data->id)
            return data->protimes < 0 || c.done >= data->protimes;
    return false;
}

int CDailyUI::getCopyMapRemainTime(int mapId) const
{
    // The casts keep an id above 32767 or a count above 127 from reading as negative where the
    // message's fields are signed.
    for (const pk::MyCopyMapCDInfo& c : m_copyMapCD.copyMaps)
        if (static_cast<uint16_t>(c.copyMapId) == mapId)
            return static_cast<uint8_t>(c.entriesLeft);
    return 0;
}

int CDailyUI::getCopyMapRemainActive(int mapId) const
{
    for (const pk::MyCopyMapCDInfo& c : m_copyMapCD.copyMaps)
        if (static_cast<uint16_t>(c.copyMapId) == mapId)
            return static_cast<uint8_t>(c.mopUpsLeft);
    return 0;
}

// Moves the mark to the row that owns this touch element. It searches the current page alone, so
// m_curPanel must be right beforehand. Null or a foreign element leaves nothing selected and the
// buttons unchanged. Go and Fly show for a dungeon in any case, and for an activity according to
// its walking and flying fields.
void CDailyUI::setSelect(UI* touchElement)
{
    if (m_selectedItem)
        m_selectedItem->setSelect(false);
    m_selectedItem = nullptr;
    for (CListItem* row : rows(m_curPanel)) {
        if (touchElement && row->getTouch() == touchElement) {
            m_selectedItem = row;
            row->setSelect(true);
            break;
        }
    }
    UI* window = getWindow();
    if (!window || !m_selectedItem)
        return;
    const bool dungeon = m_selectedItem->getKind() == CListItem::CopyMap;
    const DailyData* d = m_selectedItem->getDailyData();
    if (UI* fly = window->findUI("BtnFly"))
        fly->setVisible(dungeon || (d && d->flying != 0));
    if (UI* join = window->findUI("BtnJoinActivity"))
        join->setVisible(dungeon || (d && d->walking != 0));
}

// Fills the pane from m_selectedActivity and ignores its argument. An unknown id gives level 0, an
// empty description and empty bonus slots.
void CDailyUI::updateDetailUI(int)
{
    UI* window = getWindow();
    if (!window)
        return;
    const DailyData* d = DailyCfg::instance()->findDailyDataByID(m_selectedActivity);
    CHero* h = game::hero();
    const int level = d ? d->level : 0;
    if (UI* l = window->findUI("Level"))
        l->setText(styled(h && h->getLevel() < level ? 1 : 3, level));
    fillDescription(window->findUI("Info"), d ? d->briefDesc : std::string(), 6, 8);
    if (UI* frame = window->findUI("BonusSelect")) {
        frame->setVisible(false);
        frame->setIgnoreTouch(true);
    }
    for (int i = 0; i < 8; ++i)
        setBonusItem(i + 1, d ? d->bonus[static_cast<size_t>(i)] : 0);
}

void CDailyUI::updateBattleDetailUI(int id)
{
    // Battles use the activity pane, and Go and Fly also read the id from here on page 3.
    m_selectedActivity = id;
    updateDetailUI(0);
}

void CDailyUI::updateCopyMapDetailUI(int mapId)
{
    UI* window = getWindow();
    const MapSettingData* m = MapSettingCfg::instance()->getMapSettingCfgData(mapId);
    if (window && m) {
        UI* level = window->findUI("Level");
        UI* info = window->findUI("Info");
        if (level && info) {
            CHero* h = game::hero();
            const bool outside = h && levelOutside(*m, h->getLevel());
            level->setText(checkedFormat(outside ? "<C=255,0,0>%d-%d</C>" : "%d-%d", m->PlayerEnter_MinLevel,
                                         m->PlayerEnter_MaxLevel));
            fillDescription(info, m->descript, 6, 8);
        }
        if (UI* frame = window->findUI("BonusSelect")) {
            frame->setVisible(false);
            frame->setIgnoreTouch(true);
        }
        const int drops[] = {m->DropItem1, m->DropItem2, m->DropItem3, m->DropItem4,
                             m->DropItem5, m->DropItem6, m->DropItem7, m->DropItem8};
        for (int i = 0; i < 8; ++i)
            setBonusItem(i + 1, drops[i]);
    }
    // Mop-ups left, in style 34 when none remain and 33 otherwise. A map without a server record
    // shows 0.
    if (UI* null1 = part(m_copyPanel, "null1")) {
        const int active = getCopyMapRemainActive(mapId);
        null1->setText(checkedFormat(active < 1 ? "<O=34>%d</O>" : "<O=33>%d</O>", active));
    }
}

void CDailyUI::setBonusItem(int slot, int itemId)
{
    char name[16];
    std::snprintf(name, sizeof name, "bonus%d", slot);
    UI* frame = part(getWindow(), name);
    if (!frame)
        return;
    // Tag 0 marks an empty slot for onSelectItem. It is set before the item lookup, so a failed
    // lookup does not leave the previous item clickable.
    frame->setTag(0);
    frame->setEvent(TEventType(1), clickActivityBonus, nullptr);
    const ItemData* item = itemId ? ItemCfg::instance()->findItemDataByID(itemId, "") : nullptr;
    if (!item) {
        frame->rermoveImag(1);
        // This takes the quality frame away as well; the next item shown in the slot makes a new
        // one.
        frame->removeAllChildrenWithCleanup(true);
        return;
    }
    if (UI* icon = frame->setSubImage(1, "Icon/ItemIcon/" + item->iconPath)) {
        icon->setSize(frame->getWidth() - 8, frame->getHeight() - 8);
        icon->setPosition(3, 3);
    }
    frame->setTag(itemId);
    frame->setPlayEffect(true);
    frame->setUIEffectType(UI_EFFECT_BUTTON);
    UI* quality = frame->findUI("qualityIcon");
    // The frame is made once and found by name afterwards. For an item of quality 0 it is hidden
    // and kept for the next one.
    if (!quality) {
        quality = UI::node();
        quality->setName("qualityIcon");
        quality->setType(4);
        quality->setSize(frame->getWidth(), frame->getHeight());
        quality->setPosition(0, 0);
        quality->setIgnoreTouch(true);
        frame->addChild(quality);
    }
    if (item->quality != 0) {
        char path[48];
        std::snprintf(path, sizeof path, "UI/Res/ItemLevel%d.png", item->quality);
        quality->setImageByFullPath(path, false);
        quality->setVisible(true);
    } else {
        quality->setVisible(false);
    }
}

void CDailyUI::onSelectItem(UI* slot)
{
    if (!slot)
        return;
    m_isShowInfo = slot->getTag() > 0;
    if (UI* frame = part(getWindow(), "BonusSelect")) {
        const eng::Point at = slot->getCurPos();
        // Centres the frame on the slot with a shift of 2: a frame 60 wide on a slot 50 wide
        // starts (60 - 50) / 2 + 2 = 7 to the left of the slot.
        frame->setPosition(at.x - static_cast<float>((frame->getWidth() - slot->getWidth()) / 2 + 2),
                           at.y - static_cast<float>((frame->getHeight() - slot->getHeight()) / 2 + 2));
        frame->setVisible(false);
    }
    if (!m_isShowInfo) {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        return;
    }
    const eng::Point at = slot->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(slot->getTag(), eng::Rect(at.x, at.y, static_cast<float>(slot->getWidth()),
                                                                      static_cast<float>(slot->getHeight())));
}

// The product is formed in 64 bits and then limited to int: 100 points at 30,000,000 make
// 3,000,000,000, which an int cannot hold.
int CDailyUI::activeExpOf(int points, int activeExp) { return clampToInt(std::int64_t(points) * activeExp); }

void CDailyUI::updateAcitve(pk::GS2U_ActiveCount* message)
{
    if (!message)
        return;
    // Stored before the window is looked at, because the reminder search reads the done counts
    // with the window closed too.
    m_active = *message;
    const bool full = m_active.points >= 100;
    UI* window = getWindow();
    if (!window || !window->isVisible()) {
        // With the window hidden the main screen tells the player that the points are full; with
        // it open, the animation on the button does.
        if (full)
            CGameMainUI::instance()->notifyDailyConvert();
        return;
    }
    updateDisp();
    // Points beyond 100 add nothing to the text or the experience: 130 points show as 100/100.
    const int capped = std::min(m_active.points, 100);
    if (UI* percent = window->findUI("acitve_percent"))
        percent->setText(checkedFormat("%d/100", capped));
    CHero* h = game::hero();
    // Without a hero, or without a row for the hero's level, the experience shown is 0.
    const CPartyExp* row = h ? CPartExpManager::instance()->get_item(h->getLevel()) : nullptr;
    if (UI* exp = window->findUI("exp_convert"))
        exp->setText(checkedFormat("%d", activeExpOf(capped, row ? row->active_exp : 0)));
    UI* button = window->findUI("Button21");
    if (!button)
        return;
    // The animation is made the first time the points are full, and later only shown or hidden.
    if (UI* focus = button->findUI("FocusRectAnimation")) {
        focus->setVisible(full);
    } else if (full) {
        QVUIAnimation* animation = createEffectAnimation("FocusRectAnimation", 8);
        animation->fitToHost(button, 8);
        button->addChild(animation);
    }
}

void CDailyUI::convertActiveToExp()
{
    // Sends the request and changes nothing here; the points on show stay until updateAcitve gets
    // a new message.
    pk::U2GS_RequestConvertActive request{};
    request.Send();
}

void CDailyUI::setCopyMapCDInfo(const pk::GS2U_MyCopyMapCDInfo& message) { m_copyMapCD = message; }

void CDailyUI::releaseRows(std::vector<CListItem*>& list)
{
    for (CListItem* row : list) {
        // setSelect calls the old selected row before it picks a new one, so the pointer must not
        // outlive the row.
        if (row == m_selectedItem)
            m_selectedItem = nullptr;
        delete row;
    }
    list.clear();
}

void CDailyUI::releaseDailyAct()
{
    releaseRows(m_actRows);
    m_actIds.clear();
}

void CDailyUI::releaseDailyCopy() { releaseRows(m_copyRows); }

void CDailyUI::releaseDailyBattle() { releaseRows(m_battleRows); }

// ---- reminders -----------------------------------------------------------------------

void CDailyUI::check_notify(float dt)
{
    g_noticeClock += dt;
    m_notifyTimer += dt;
    // The window is looked up by name only when a search is due. While it is visible the timer
    // keeps growing, so the search comes on the first frame after it closes.
    UI* window = m_notifyTimer > m_notifyInterval ? getWindow() : nullptr;
    if (m_notifyTimer > m_notifyInterval && !(window && window->isVisible())) {
        m_notifyTimer = 0.f;
        // Without a window no list has been built, and m_actIds would be empty.
        if (!window && !m_actListed)
            listActivitiesUnbuilt();
        DailyCfg* cfg = DailyCfg::instance();
        const DailyData* found = nullptr;
        for (int id : m_actIds) {
            DailyData* d = cfg->findDailyDataByID(id);
            // The first match in list order wins, so a search brings up one reminder at most. The
            // notice clock restarts with it and then measures the icon's time.
            if (d && CListItem::activityCando(*d, nullptr, nullptr) == 0 && cfg->isNotifyAble(m_lastNotifyTime, d)) {
                found = d;
                g_noticeClock = 0.f;
                break;
            }
        }
        if (found) {
            m_notice = found;
            CIconRemindPage::instance()->addDailyIcon(found->icon, false);
        }
    }
    m_pollTimer += dt;
    if (m_pollTimer > kPointsPoll) {
        m_pollTimer = 0.f;
        pk::U2GS_RequestActiveCount request{};
        request.Send();
    }
    // With a last time of 1000 and an end of 1300, the icon goes once the clock passes 300.
    // Restarting the clock keeps the removal from being repeated on the next frame.
    if (m_notice &&
        static_cast<float>(m_notice->notifyEndTime) < static_cast<float>(m_lastNotifyTime) + g_noticeClock) {
        g_noticeClock = 0.f;
        CIconRemindPage::instance()->hideDailyIcon(false);
    }
}

void CDailyUI::listActivitiesUnbuilt()
{
    // What the window's first build would list and ask the server for, without the window;
    // nothing where there is no layout to build it from.
    if (!datafile::Exists(std::string("UI/") + kWindow))
        return;
    pk::U2GS_QueryMyCopyMapCD query{};
    query.Send();
    m_actIds = activityIds();
    // Keeps check_notify from listing again, until uninit clears it.
    m_actListed = true;
    pk::U2GS_RequestActiveCount request{};
    request.Send();
}

void CDailyUI::openJoinDailyConfirm()
{
    // The reminder is kept after this, so the notice can be opened again until the daily window is
    // opened.
    if (m_notice)
        CDailyNotify::instance()->show(true, m_notice);
}

void CDailyUI::resetDailyNotifyInfo()
{
    m_notice = nullptr;
    CGameMainUI::instance()->hideDailyConvertNotify();
}

// ---- buttons -------------------------------------------------------------------------

void OnBtnDailyClose(UI*, void*) { CDailyUI::instance()->show(false, -1); }

void clickActivityPanel(UI* tab, void*)
{
    if (!tab)
        return;
    CDailyUI* daily = CDailyUI::instance();
    // The page is stored before updateUI runs, because updateDisp and setSelect work on the rows
    // of the current page.
    daily->setCurPanel(tab->getTag());
    daily->setSelectedActivity(0);
    daily->updateUI(tab->getTag());
}

void selectedActivity(UI* touch, void*)
{
    if (!touch || touch->getTag() == 0)
        return;
    CDailyUI* daily = CDailyUI::instance();
    daily->setSelectedActivity(touch->getTag());
    // Page 3 keeps an id of its own, from which updateDisp restores the pane and the mark.
    if (daily->getCurPanel() == 3)
        daily->setSelectedBattle(touch->getTag());
    daily->updateDetailUI(0);
    daily->setSelect(touch);
}

void selectedCopyMapActivity(UI* touch, void*)
{
    if (!touch)
        return;
    CDailyUI* daily = CDailyUI::instance();
    daily->setSelectedCopyMap(touch->getTag());
    daily->updateCopyMapDetailUI(touch->getTag());
    daily->setSelect(touch);
}

void clickActivityBonus(UI* slot, void*) { CDailyUI::instance()->onSelectItem(slot); }

void onActiveConvertExp(UI*, void*) { CDailyUI::instance()->convertActiveToExp(); }

namespace {

// The availability gate of Go and Fly: false, with the code's tip, unless the
// selected row can be done now.
bool passGate()
{
    CListItem* row = CDailyUI::instance()->getSelectedItem();
    // No selected row is treated like a missing hero, code 4.
    const int code = row ? row->isCando(nullptr, nullptr) : 4;
    if (code == 0)
        return true;
    // Indexed by the code of isCando, so the order matters: 1 gives 760, 2 gives 759, 3 gives 758
    // and 4 gives 419. An unexpected code falls back to 419.
    const int texts[] = {0, 760, 759, 758, 419};
    game::showTextTip(texts[code >= 1 && code <= 4 ? code : 4]);
    return false;
}

// The map and point of an activity's destination; map 0 without one.
ObjectPos destinationOf(const DailyData& d, bool pilesToo)
{
    // Go accepts gathering points and Fly does not. For Fly such an activity therefore yields map
    // 0, like one without a destination.
    const ObjectPos* pos = nullptr;
    if (d.dstType == 1)
        pos = MapCfg::instance()->getNpcPosByID(d.dstDataID);
    else if (d.dstType == 2 && pilesToo)
        pos = MapCfg::instance()->getPilePosByID(d.dstDataID);
    return pos ? *pos : ObjectPos{};
}

// The level and faction tests of Fly; false with the tip.
bool passFlyTests(const MapSettingData& m, const CHero& h)
{
    // The first failing test gives the tip: level too low, level too high, then wrong faction. A
    // MapFaction of -1 admits all factions.
    int tip = 0;
    if (h.getLevel() < m.PlayerEnter_MinLevel)
        tip = 576;
    else if (h.getLevel() > m.PlayerEnter_MaxLevel)
        tip = 577;
    else if (m.MapFaction != -1 && m.MapFaction != h.getFaction())
        tip = 530;
    if (tip)
        game::showTextTip(tip);
    return tip == 0;
}

}  // namespace

void OnBtnJoinActivity(UI*, void*)
{
    if (!passGate())
        return;
    CDailyUI* daily = CDailyUI::instance();
    const int page = daily->getCurPanel();
    if (page == 1 || page == 3) {
        const DailyData* d = DailyCfg::instance()->findDailyDataByID(daily->getSelectedActivity());
        if (!d)
            return;
        // Activities 11 and 22 open a screen of their own, so no walk is started for them.
        if (d->id == 11) {
            CQuestionAndAnswerUI::instance()->open();
            return;
        }
        if (d->id == 22) {
            CLadderUI::instance()->open();
            return;
        }
        const ObjectPos to = destinationOf(*d, true);
        NavigationModule* navigation = RootScene::GetHeroNavigation();
        if (!navigation)
            return;
        // Ends the walk in progress before the new task is added, so the two do not compete.
        navigation->CancelNavigation();
        auto* task = new AutoDialogTask(navigation);
        task->SetFirstMapID(to.mapId);
        task->SetFirstTaskPosition(eng::Point(static_cast<float>(to.x), static_cast<float>(to.y)));
        task->SetActorType(static_cast<ACTORTYPE>(2));
        // Only an NPC destination passes its id on; a gathering point passes 0 and is reached by
        // its position.
        task->SetDataID(d->dstType == 1 ? d->dstDataID : 0);
        navigation->AddTask(task);
    } else if (page == 2) {
        // The walk leads to the quit point in the dungeon's record, not into the dungeon itself.
        if (const MapSettingData* m = MapSettingCfg::instance()->getMapSettingCfgData(daily->getSelectedCopyMap()))
            CRouting::instance().runNavigation(
                m->QuitMapID, eng::Point(static_cast<float>(m->QuitMapPosX), static_cast<float>(m->QuitMapPosY)));
    }
}

void OnBtnFlyActivity(UI*, void*)
{
    if (!passGate())
        return;
    ConvoySystem* convoy = ConvoySystem::Instance();
    if (!convoy)
        return;
    // Flying is refused during a convoy, whichever page is open.
    if (convoy->getConvoyFlag()) {
        game::showTextTip(709);
        return;
    }
    CHero* h = game::hero();
    if (!h)
        return;
    CDailyUI* daily = CDailyUI::instance();
    const int page = daily->getCurPanel();
    if (page == 1 || page == 3) {
        const DailyData* d = DailyCfg::instance()->findDailyDataByID(daily->getSelectedActivity());
        if (!d)
            return;
        const ObjectPos to = destinationOf(*d, false);
        const MapSettingData* dest = MapSettingCfg::instance()->getMapSettingCfgData(to.mapId);
        // A destination without a map record ends here without a tip; passFlyTests shows its own.
        if (!dest || !passFlyTests(*dest, *h))
            return;
        Map* current = RootScene::GetMap();
        const MapSettingData* here =
            current ? MapSettingCfg::instance()->getMapSettingCfgData(current->getMapID()) : nullptr;
        // Type 2 is the type copyMapListFilter lists as dungeons, so a hero inside one cannot fly
        // to an activity.
        if (here && here->type == 2) {
            game::showTextTip(554);
            return;
        }
        CRouting::instance().flyTo(to.mapId, to.x, to.y);
    } else if (page == 2) {
        const MapSettingData* m = MapSettingCfg::instance()->getMapSettingCfgData(daily->getSelectedCopyMap());
        // Level and faction are tested against the dungeon, although the flight goes to its quit
        // point.
        if (!m || !passFlyTests(*m, *h))
            return;
        CRouting::instance().flyTo(m->QuitMapID, m->QuitMapPosX, m->QuitMapPosY);
    }
}

void onBtnClick_AddInstance(UI*, void*)
{
    const MapSettingData* m =
        MapSettingCfg::instance()->getMapSettingCfgData(CDailyUI::instance()->getSelectedCopyMap());
    if (!m)
        return;
    // A dungeon whose record allows no active entries gets the tip, and no request is sent.
    if (m->PlayerActiveEnter_Times <= 0) {
        game::showTextTip(632);
        return;
    }
    // CopyMapUI takes over records while a dungeon is chosen, so the choice is made before the
    // request.
    CopyMapUI::instance()->setMapDataID(m->id);
    pk::U2GS_CopyMapAddActiveCount request{};
    request.copyMapId = static_cast<int16_t>(m->id);
    request.Send();
}

void onBtnClick_Wipeout(UI*, void*)
{
    CDailyUI* daily = CDailyUI::instance();
    const MapSettingData* m = MapSettingCfg::instance()->getMapSettingCfgData(daily->getSelectedCopyMap());
    if (!m)
        return;
    CopyMapUI::instance()->setMapDataID(m->id);
    CWipeoutUI* sweep = CWipeoutUI::instance();
    sweep->setRemainWipeOutActiveCount(daily->getCopyMapRemainActive(m->id));
    sweep->init();
    sweep->wipeOutUIInit();
    sweep->update(m);
    // Shown last, so the window appears with the dungeon and its count already set.
    sweep->showWipeOutUI(true);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CDailyUI::check_notify", [](float dt) { CDailyUI::instance()->check_notify(dt); }),
    core::step(core::Phase::Leaving, "CDailyUI::unInit", [] { CDailyUI::instance()->unInit(); }),
};

}  // namespace
