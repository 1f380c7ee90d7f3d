/*
 * Picks today's schedule row by the server's weekday and derives from it when the reminder icon
 * shows, what the join window says and where its buttons lead. The per-frame update first loads
 * whatever is missing, then adds or removes the icon by the server's clock. Show reveals the
 * window and rewrites its text, while the two travel buttons send the player to the row's map and
 * point and hide the window. Until the table is read, the getters answer null or 0. Leaving the
 * world clears only the marks for missing resources; rows already read stay.
 */
#include "gameui/worldboss/ActiveWorldBossJoinUI.h"

#include <ctime>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/TableReader.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapCfg.h"
#include "gameui/main/CIconRemindPage.h"

namespace {

constexpr const char* kWindow = "Active_Shouling_Join.ui";
constexpr int kEarlySeconds = 600;  // the icon comes up this long before the start off the event map
int todaySeconds()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? scene->getServerTodaySeconds() : 0;
}

}  // namespace

int ActiveWorldBossJoinUI::getConfigIDToday() const
{
    GameScene* scene = GameScene::GetScene();
    const std::tm* now = scene ? scene->getServerTime() : nullptr;
    // tm_wday runs from 0 for Sunday to 6, so Wednesday gives 3 and id 301, and Sunday gives 7 and
    // id 701. Without a scene or a server time the day falls back to 7.
    const int weekday = now ? (now->tm_wday == 0 ? 7 : now->tm_wday) : 7;
    return weekday * 100 + 1;
}

const bossActiveCfg* ActiveWorldBossJoinUI::getConfigToday() const
{
    const int id = getConfigIDToday();
    // The result points into m_rows, so it must not be kept across a change to that vector.
    for (const bossActiveCfg& row : m_rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

int ActiveWorldBossJoinUI::getTargetMap() const
{
    const bossActiveCfg* row = getConfigToday();
    return row ? row->mapid : 0;
}

int ActiveWorldBossJoinUI::getActiveBeginTime() const
{
    const bossActiveCfg* row = getConfigToday();
    return row ? row->starttime : 0;
}

int ActiveWorldBossJoinUI::getActiveEndTime() const
{
    const bossActiveCfg* row = getConfigToday();
    return row ? row->overtime : 0;
}

int ActiveWorldBossJoinUI::getSmallMonsterID() const
{
    const bossActiveCfg* row = getConfigToday();
    return row ? row->incident1 : 0;
}

UI* ActiveWorldBossJoinUI::getWindow() const { return UIManager::Instance()->findUI(kWindow); }

void ActiveWorldBossJoinUI::LoadUIifNotExist()
{
    // The mark stops a layout that failed to load from being tried again on every frame, since
    // update calls this method each time.
    if (!getWindow() && !m_windowMissingNoted) {
        UI* window = UIManager::Instance()->loadUI(kWindow, true, 0);
        m_windowMissingNoted = window == nullptr;
        if (window) {
            for (const auto& [name, fun] : {std::pair<const char*, UIEventFun>{"TraceTo", OnBtnTraceTo},
                                            {"FlyTo", OnBtnFlyTo},
                                            {"Close", OnBtnBossClose}})
                if (UI* button = window->findUI(name))
                    button->setEvent(TEventType(1), fun, nullptr);
            // The per-frame update loads the window before anyone asks for it, so it stays hidden
            // until Show(true).
            window->setVisible(false);
        }
    }
    if (!m_rows.empty() || m_tableMissingNoted)
        return;
    static const CfgColumn<bossActiveCfg> kColumns[] = {
        {"id", &bossActiveCfg::id},
        {"week", &bossActiveCfg::week},
        {"stage", &bossActiveCfg::stage},
        {"mapid", &bossActiveCfg::mapid},
        {"posx", &bossActiveCfg::posx},
        {"posy", &bossActiveCfg::posy},
        {"starttime", &bossActiveCfg::starttime},
        {"overtime", &bossActiveCfg::overtime},
        {"incident1", &bossActiveCfg::incident1},
        {"incnum1", &bossActiveCfg::incnum1},
    };
    const bool found = withPrivateTable("party_boss", "party_boss", [&](const TTable& table) {
        forEachRow(table, [&](const TTable& t, int r) { m_rows.push_back(readCfgRecord(t, r, kColumns)); });
    });
    if (!found) {
        // Looked for again at the next world entry, not every frame.
        Log::GetInstance()->error_out("ActiveWorldBossJoinUI::LoadUIifNotExist no table party_boss");
        m_tableMissingNoted = true;
    }
}

void ActiveWorldBossJoinUI::unInit() { m_tableMissingNoted = m_windowMissingNoted = false; }

void ActiveWorldBossJoinUI::Show(bool show)
{
    LoadUIifNotExist();
    if (UI* window = getWindow())
        window->setVisible(show);
    updateUI();
}

void ActiveWorldBossJoinUI::updateUI()
{
    UI* window = getWindow();
    if (!window)
        return;
    const MapData* map = MapCfg::instance()->getMapCfgData(getTargetMap());
    const std::string mapName = map ? map->mapName : std::string();
    const int now = todaySeconds();
    const int start = getActiveBeginTime();
    if (UI* box = window->findUI("textBox")) {
        // After the start the text needs only the map name. Before it, the minutes left are
        // rounded down: a start of 72000 at 71350 leaves 650 seconds and shows 10, and at the very
        // second of the start it shows 0.
        if (start < now)
            box->setText(checkedFormat(text(688).c_str(), mapName));
        else
            box->setText(checkedFormat(text(672).c_str(), (start - now) / 60, mapName));
    }
    if (UI* title = window->findUI("Title"))
        title->setText(text(673));
}

void ActiveWorldBossJoinUI::update(float)
{
    LoadUIifNotExist();
    const bossActiveCfg* row = getConfigToday();
    bool belongs = false;
    if (row) {
        const int now = todaySeconds();
        Map* map = GameScene::GetMap();
        const bool onEventMap = map && map->getMapID() == row->mapid;
        // For a start of 72000 the icon is due from 71400 elsewhere, but only from 72000 on the
        // event map. A player who enters that map early therefore loses the icon until the event
        // begins.
        const int from = onEventMap ? row->starttime : row->starttime - kEarlySeconds;
        belongs = from <= now && now <= row->overtime;
    }
    if (belongs)
        AddWorldBossIcon();
    else
        RemoveWorldBossIcon();
}

void ActiveWorldBossJoinUI::AddWorldBossIcon()
{
    CIconRemindPage* icons = CIconRemindPage::instance();
    // update asks for the icon on every frame of the period, so without this test it would be
    // added again and again.
    if (!icons->isHaveIcon(Icon_WorldBoss))
        icons->addIcon(Icon_WorldBoss, nullptr);
}

void ActiveWorldBossJoinUI::RemoveWorldBossIcon()
{
    const int now = todaySeconds();
    // This check matters to callers other than update, such as the closing of the ranking window,
    // which must not take the icon away while the event runs. Without a row for today both times
    // are 0, so any later second of the day removes it.
    if (now < getActiveBeginTime() || now > getActiveEndTime())
        CIconRemindPage::instance()->delIconbyType(Icon_WorldBoss);
}

void ActiveWorldBossJoinUI::TraceTo()
{
    const bossActiveCfg* row = getConfigToday();
    // Map 0 means no destination; the window then stays open, since nobody is sent anywhere.
    if (!row || row->mapid == 0)
        return;
    CRouting::instance().runNavigation(row->mapid, eng::Point(float(row->posx), float(row->posy)));
    if (UI* window = getWindow())
        window->setVisible(false);
}

void ActiveWorldBossJoinUI::FlyTo()
{
    const bossActiveCfg* row = getConfigToday();
    if (!row || row->mapid == 0)
        return;
    CRouting::instance().flyTo(row->mapid, row->posx, row->posy);
    if (UI* window = getWindow())
        window->setVisible(false);
}

void ActiveWorldBossJoinUI::OnClose() { Show(false); }

void OnBtnTraceTo(UI*, void*) { ActiveWorldBossJoinUI::instance().TraceTo(); }
void OnBtnFlyTo(UI*, void*) { ActiveWorldBossJoinUI::instance().FlyTo(); }
void OnBtnBossClose(UI*, void*) { ActiveWorldBossJoinUI::instance().OnClose(); }

namespace {

// Ties unInit to leaving the world, which is what ends the wait after a failed load.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "ActiveWorldBossJoinUI::unInit",
               [] { ActiveWorldBossJoinUI::instance().unInit(); }),
};

}  // namespace
