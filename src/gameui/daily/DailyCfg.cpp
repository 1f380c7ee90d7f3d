/*
 * Reads the daily activity rows into a map by id and decides from their window texts whether an
 * activity is open and whether a reminder is due. Both decisions go through parseDailyWindow,
 * which turns a text into minutes of the day; opening uses the device's clock in minutes,
 * reminders the server's clock in seconds. The functions ending in At take the time as an
 * argument, and their counterparts fetch the clock and pass it on. Reminder state is split: the
 * caller keeps lastNotifyTime, while the window's end goes into the record.
 */
#include "gameui/daily/DailyCfg.h"

#include <cstdio>
#include <ctime>

#include "app/GameScene.h"
#include "common/tables/TableReader.h"
#include "common/util/Log.h"

namespace {

// "H:MM" as minutes; false without both numbers.
bool parseClock(const std::string& text, int& minutes)
{
    const size_t colon = text.find(':');
    // At least one character is needed on each side of the colon, so ":30" and "10:" fail here.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size())
        return false;
    int hour = 0, minute = 0;
    char tail = 0;
    // The %c catches whatever follows the number: for "10x" sscanf returns 2 instead of 1 and the
    // text is refused.
    if (std::sscanf(text.substr(0, colon).c_str(), "%d%c", &hour, &tail) != 1)
        return false;
    if (std::sscanf(text.substr(colon + 1).c_str(), "%d%c", &minute, &tail) != 1)
        return false;
    // "24:00" gives 1440, which as an end keeps a window open through 23:59.
    minutes = hour * 60 + minute;
    return true;
}

bool unset(const std::string& window) { return window.empty() || window == "0"; }

}  // namespace

bool parseDailyWindow(const std::string& text, int& startMinute, int& endMinute)
{
    const size_t dash = text.find("--");
    if (dash == std::string::npos)
        return false;
    // "10:00--12:30" gives 600 and 750. The start may already be written when the end fails, so
    // the outputs count only on true.
    return parseClock(text.substr(0, dash), startMinute) && parseClock(text.substr(dash + 2), endMinute);
}

bool DailyData::getTimeIsAvailable(int* sortKey, std::string* windowText) const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return getTimeIsAvailableAt(local.tm_hour * 60 + local.tm_min, sortKey, windowText);
}

bool DailyData::getTimeIsAvailableAt(int minuteOfDay, int* sortKey, std::string* windowText) const
{
    // "0" doubles as the mark that no window has been picked, which the fallback to time1 tests.
    std::string text = "0";
    bool open = false;
    for (const std::string* window : {&time1, &time2, &time3}) {
        int start = 0, end = 0;
        if (unset(*window) || !parseDailyWindow(*window, start, end))
            continue;
        // Set whether or not the window is open, and left as the caller had it when no window
        // parses. "10:00--12:30" gives 600 + 750 = 1350.
        if (sortKey)
            *sortKey = start + end;
        // The end is exclusive: 10:00--12:00 is open at minute 719 and closed at 720.
        if (start <= minuteOfDay && minuteOfDay < end) {
            text = *window;
            open = true;
        } else if (minuteOfDay < start && !open) {
            text = *window;
        }
    }
    if (!open && text == "0")
        text = time1;
    if (windowText)
        *windowText = text;
    return open;
}

DailyCfg* DailyCfg::instance() { return loadCfgOnce(Singleton<DailyCfg, Tag_Singleton_Auto>::instance(), "daily"); }

bool DailyCfg::init(const char* groupName)
{
    if (!groupName) {
        Log::GetInstance()->error_out("DailyCfg::init false pszItemCfgName=NULL");
        return false;
    }
    using D = DailyData;
    static const CfgColumn<D> kColumns[] = {
        {"id", &D::id},
        {"name", &D::name},
        {"type", &D::type},
        {"level", &D::level},
        {"time1", &D::time1},
        {"time2", &D::time2},
        {"time3", &D::time3},
        {"partyguide", &D::partyguide},
        {"partytime1", &D::partytime1},
        {"partytime2", &D::partytime2},
        {"guideinterval", &D::guideinterval},
        {"maxtimes", &D::maxtimes},
        {"protimes", &D::protimes},
        {"active", &D::active},
        {"briefDesc", &D::briefDesc},
        {"dstType", &D::dstType},
        {"dstDataID", &D::dstDataID},
        {"flying", &D::flying},
        {"walking", &D::walking},
        {"icon", &D::icon},
    };
    const bool found = withPrivateTable(groupName, "daily", [&](const TTable& table) {
        forEachRow(table, [&](const TTable& t, int r) {
            DailyData d = readCfgRecord(t, r, kColumns);
            // The table gives the icon's name without its extension.
            d.icon += ".png";
            for (int i = 0; i < 8; ++i) {
                char column[16];
                std::snprintf(column, sizeof column, "bonus%d", i + 1);
                // Column bonus1 fills slot 0 and bonus8 slot 7.
                d.bonus[static_cast<size_t>(i)] = t.GetField(r, column);
            }
            // The return below leaves only this row's callback, so a duplicate id is skipped and
            // reading goes on with the next row.
            if (m_data.count(d.id)) {
                Log::GetInstance()->error_out("DailyCfg::init false exist id[%d] pszItemCfgName[%s]", d.id, groupName);
                return;
            }
            m_data.emplace(d.id, std::move(d));
        });
    });
    if (!found)
        Log::GetInstance()->error_out("DailyCfg::init false GetTable pszItemCfgName[%s]", groupName);
    return found;
}

const DailyData* DailyCfg::findDailyDataByID(int id) const { return findRecord(m_data, id); }

// Gives write access, since a reminder that falls due stores notifyEndTime in the record.
DailyData* DailyCfg::findDailyDataByID(int id)
{
    auto it = m_data.find(id);
    return it == m_data.end() ? nullptr : &it->second;
}

float DailyCfg::getMinNotifyInternal() const
{
    // Stays 15 when no activity with reminders on has a smaller positive interval; intervals of 10
    // and 30 give 10.
    float interval = 15.f;
    for (const auto& [id, d] : m_data)
        if (d.partyguide == 1 && d.guideinterval > 0 && static_cast<float>(d.guideinterval) < interval)
            interval = static_cast<float>(d.guideinterval);
    return interval;
}

bool DailyCfg::isNotifyAble(int& lastNotifyTime, DailyData* data) const
{
    if (!data)
        return false;
    GameScene* scene = GameScene::GetScene();
    const std::tm* now = scene ? scene->getServerTime() : nullptr;
    if (!now)
        return false;
    return isNotifyAbleAt((now->tm_hour * 60 + now->tm_min) * 60 + now->tm_sec, lastNotifyTime, data);
}

bool DailyCfg::isNotifyAbleAt(int secondOfDay, int& lastNotifyTime, DailyData* data)
{
    // Activities 6 and 11 get no reminder here even with partyguide 1.
    if (!data || data->partyguide != 1 || data->id == 6 || data->id == 11)
        return false;
    // A last reminder later in the day than now was raised on an earlier server day.
    if (lastNotifyTime > secondOfDay)
        lastNotifyTime = 0;
    for (const std::string* window : {&data->partytime1, &data->partytime2}) {
        int start = 0, end = 0;
        if (unset(*window) || !parseDailyWindow(*window, start, end))
            continue;
        start *= 60;
        end *= 60;
        // The interval must be exceeded, not just reached: after a reminder at 36000 with interval
        // 10, second 36010 is too early and 36011 is due.
        if (start <= secondOfDay && secondOfDay < end && lastNotifyTime + data->guideinterval < secondOfDay) {
            lastNotifyTime = secondOfDay;
            data->notifyEndTime = end;
            return true;
        }
    }
    return false;
}
