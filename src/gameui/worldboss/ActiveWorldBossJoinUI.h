// The world boss's schedule (table "party_boss", one row a weekday), its HUD
// reminder icon and the join window "Active_Shouling_Join.ui", which says
// where and when the event is and offers to walk or teleport there.
#pragma once

#include <vector>

#include "common/util/Singleton.h"

// One schedule row; the row of today is the one whose id is weekday x 100 + 1.
struct bossActiveCfg {
    int id = 0;
    int week = 0;
    int stage = 0;
    int mapid = 0;
    int posx = 0;
    int posy = 0;
    int starttime = 0;  // seconds after midnight, server time
    int overtime = 0;
    int incident1 = 0;  // the small monsters' id
    int incnum1 = 0;    // how many must be killed before the boss
};

class UI;

class ActiveWorldBossJoinUI : public Singleton<ActiveWorldBossJoinUI, Tag_Singleton_Auto> {
public:
    virtual ~ActiveWorldBossJoinUI() = default;

    // Weekday of the server time (Sunday 7) x 100 + 1.
    int getConfigIDToday() const;
    const bossActiveCfg* getConfigToday() const;
    // The map of today's event, 0 when there is none.
    int getTargetMap() const;
    int getActiveBeginTime() const;
    int getActiveEndTime() const;
    int getSmallMonsterID() const;

    // Builds the join window and reads the schedule when they are missing; a
    // missing table or layout is noted once until the next world entry.
    void LoadUIifNotExist();
    void Show(bool show);
    void updateUI();
    // The reminder icon's rule, every frame.
    void update(float seconds);
    void AddWorldBossIcon();
    // Removes the icon outside the event's time window only.
    void RemoveWorldBossIcon();
    void TraceTo();
    void FlyTo();
    void OnClose();
    // Forgets the window and lets the next world entry look for the table again.
    void unInit();

    // The schedule as read (tests fill it).
    std::vector<bossActiveCfg>& schedule() { return m_rows; }
    UI* getWindow() const;

private:
    std::vector<bossActiveCfg> m_rows;
    bool m_tableMissingNoted = false;
    bool m_windowMissingNoted = false;
};

void OnBtnTraceTo(UI*, void*);
void OnBtnFlyTo(UI*, void*);
void OnBtnBossClose(UI*, void*);
