// The daily activity window "Daily_Base.ui": the activities, dungeon and
// battlefield pages, each a scrolling list of rows with a detail panel of the
// selected row, the day's activity points and the Go and Fly buttons.
#pragma once

#include <string>
#include <vector>

#include "common/util/Singleton.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_dungeons.h"

class UI;
struct DailyData;
struct MapSettingData;

// One row of a page: an activity (or battlefield) or a dungeon.
class CListItem {
public:
    enum Kind { Activity, CopyMap };

    CListItem();
    ~CListItem();
    CListItem(const CListItem&) = delete;
    CListItem& operator=(const CListItem&) = delete;

    void setData(const DailyData* data);
    void setData(const MapSettingData* data);
    // Fills the row again from its record.
    void updateUI();
    void setSelect(bool selected);
    // 0 can be done; 1 not open now; 2 no times or entries left; 3 the level
    // is outside the range; 4 no hero. `windowText` and `times` may be null.
    int isCando(std::string* windowText, int* times) const;
    // Times done today (activity) or entries left (dungeon).
    int doneTime() const;
    // isCando of an activity's row, without the row.
    static int activityCando(const DailyData& data, std::string* windowText, int* times);

    Kind getKind() const { return m_kind; }
    const DailyData* getDailyData() const { return m_daily; }
    const MapSettingData* getMapData() const { return m_map; }
    UI* getRoot() const { return m_root; }
    UI* getTouch() const { return m_touch; }
    int getId() const;

    // A free-standing element tree of the layout, not registered with the UI
    // manager; null for a null name or a layout that does not load.
    static UI* getUI(const char* layoutFile);

private:
    Kind m_kind = Activity;
    const DailyData* m_daily = nullptr;
    const MapSettingData* m_map = nullptr;
    UI* m_root = nullptr;  // retained
    UI* m_touch = nullptr;
    UI* m_name = nullptr;
    UI* m_time = nullptr;
    UI* m_at = nullptr;
    UI* m_nu = nullptr;
    UI* m_mark = nullptr;
};

class CDailyUI : public Singleton<CDailyUI, Tag_Singleton_Auto> {
public:
    CDailyUI();
    virtual ~CDailyUI();

    static CDailyUI* instance();

    virtual int getSelectedActivity() const { return m_selectedActivity; }
    virtual void setSelectedActivity(int id) { m_selectedActivity = id; }
    virtual int getSelectedCopyMap() const { return m_selectedCopyMap; }
    virtual void setSelectedCopyMap(int id) { m_selectedCopyMap = id; }
    virtual int getSelectedBattle() const { return m_selectedBattle; }
    virtual void setSelectedBattle(int id) { m_selectedBattle = id; }
    virtual int getCurPanel() const { return m_curPanel; }
    virtual void setCurPanel(int page) { m_curPanel = page; }
    virtual bool getIsShowInfo() const { return m_isShowInfo; }
    virtual void setIsShowInfo(bool on) { m_isShowInfo = on; }

    void load();
    // Opens on a page (1 activities, 2 dungeons, 3 battlefields, other: the
    // last one) or closes.
    void show(bool visible, int page);
    // Loads the window (hidden) when missing; whether it is visible.
    bool isShow();
    void uninit();
    // The in-game state's clean-up.
    void unInit() { uninit(); }

    void updateUI(int page);
    void updateDailyList();
    void updateCopyMapList();
    void updateBattaleList();
    void updateDisp();

    // The ids of the activities of a type in list order: open, closed, finished.
    void dailyListFilter(int type, std::vector<int>* ids) const;
    // The daily dungeons of the hero's faction: in level range, then the rest.
    void copyMapListFilter(std::vector<int>* ids) const;
    bool isFinish(const DailyData* data) const;
    int getCopyMapRemainTime(int mapId) const;
    // Extra entries left of the dungeon, 0 without a record.
    int getCopyMapRemainActive(int mapId) const;
    // Times the activity was done today, 0 without a count.
    int getDoneTimes(int activityId) const;

    void setSelect(UI* touchElement);
    CListItem* getSelectedItem() const { return m_selectedItem; }
    void updateDetailUI(int);
    void updateCopyMapDetailUI(int mapId);
    void updateBattleDetailUI(int id);
    void setBonusItem(int slot, int itemId);
    void onSelectItem(UI* slot);

    void updateAcitve(pk::GS2U_ActiveCount* message);
    // The experience the activity points convert to: points times the level's
    // experience per point.
    static int activeExpOf(int points, int activeExp);
    const pk::GS2U_ActiveCount& getActiveCount() const { return m_active; }
    void convertActiveToExp();
    void setCopyMapCDInfo(const pk::GS2U_MyCopyMapCDInfo& message);

    void releaseDailyAct();
    void releaseDailyCopy();
    void releaseDailyBattle();

    const std::vector<CListItem*>& getRows(int page) const;
    UI* getWindow() const;

    // Per frame: the reminders of activities that open (once per check
    // interval), the activity points' poll and the reminder icon's end.
    void check_notify(float dt);
    const DailyData* getNotice() const { return m_notice; }
    // Shows the join notice of the activity the last daily reminder named.
    void openJoinDailyConfirm();
    // Forgets the current notice and hides the main screen's conversion highlight.
    void resetDailyNotifyInfo();

private:
    std::vector<CListItem*>& rows(int page);
    // The ids the activities page lists now, in its order.
    std::vector<int> activityIds() const;
    // The reminders' list of activities while the window is not built.
    void listActivitiesUnbuilt();
    void fillList(const char* listName, std::vector<CListItem*>& list, const std::vector<int>& ids, bool copyMaps);
    void reselect(std::vector<CListItem*>& list, int id);
    // Deletes the rows, forgetting the selected one among them.
    void releaseRows(std::vector<CListItem*>& list);

    int m_selectedActivity = 0;
    int m_selectedCopyMap = 0;
    int m_selectedBattle = 0;
    int m_curPanel = 1;
    bool m_isShowInfo = false;
    pk::GS2U_MyCopyMapCDInfo m_copyMapCD;
    CListItem* m_selectedItem = nullptr;
    UI* m_copyPanel = nullptr;  // retained
    pk::GS2U_ActiveCount m_active;
    std::vector<CListItem*> m_actRows, m_copyRows, m_battleRows;
    // The activities of the activities page in its order: its rows' as last built, or,
    // before the window is built, the ones its first build would list (for the reminders).
    std::vector<int> m_actIds;
    bool m_actListed = false;
    bool m_actBuilt = false, m_copyBuilt = false, m_battleBuilt = false;
    // The reminders.
    float m_notifyTimer = 0.f;
    float m_notifyInterval = 15.f;
    float m_pollTimer = 0.f;
    int m_lastNotifyTime = 0;
    const DailyData* m_notice = nullptr;
};

// Buttons of the window.
void OnBtnDailyClose(UI*, void*);
void clickActivityPanel(UI* tab, void*);
void selectedActivity(UI* touch, void*);
void selectedCopyMapActivity(UI* touch, void*);
void clickActivityBonus(UI* slot, void*);
void onActiveConvertExp(UI*, void*);
// Go, Fly, the extra entry and the sweep of the selected row.
void OnBtnJoinActivity(UI*, void*);
void OnBtnFlyActivity(UI*, void*);
void onBtnClick_AddInstance(UI*, void*);
void onBtnClick_Wipeout(UI*, void*);
