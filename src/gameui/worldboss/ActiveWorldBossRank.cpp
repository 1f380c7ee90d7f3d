/*
 * Shows whichever ranking was stored last in one shared list window, and runs the icons of the two
 * seasonal events. Each of the Set functions replaces the same rows without drawing, so the data
 * must be set before Show(true) builds the labels. A pressed seasonal icon asks the server for the
 * ranking when the player is on the event map, and otherwise offers to teleport or walk there.
 */
#include "gameui/worldboss/ActiveWorldBossRank.h"

#include "UI/MessageBoxUI.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/worldboss/ActiveWorldBossJoinUI.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_rankings.h"

namespace {

constexpr const char* kWindow = "Rank_Boss.ui";
constexpr int kEventMap = 4;  // the seasonal events' map setting

// A seasonal event: its ranking request, the box text and its point on the event map.
struct Season {
    void (*request)();
    int boxText;
    int x, y;
};
const Season kChristmas = {[] { pk::U2GS_ChristmasRankListApply{}.Send(); }, 1560, 5415, 1979};
const Season kNewYear = {[] { pk::U2GS_ViewBeastRank{}.Send(); }, 1592, 2683, 3228};
void onSeasonBox(enMSG answer, void* data, void*)
{
    // The pointer comes from pressSeason and refers to one of the two constants above, which live
    // as long as the program, so it is still valid however late the box is answered.
    const Season* season = static_cast<const Season*>(data);
    if (!season)
        return;
    // Any answer but these two leaves the player where they are.
    if (answer == MSG_YES)
        CRouting::instance().flyTo(kEventMap, season->x, season->y);
    else if (answer == MSG_NO)
        CRouting::instance().runNavigation(kEventMap, eng::Point(float(season->x), float(season->y)));
}

void pressSeason(const Season& season)
{
    Map* map = RootScene::GetMap();
    // With no map loaded, or no setting for the current one, the press has no effect.
    const MapSettingData* setting = map ? MapSettingCfg::instance()->getMapSettingCfgData(map->getMapID()) : nullptr;
    if (!setting)
        return;
    if (setting->id == kEventMap) {
        season.request();
        return;
    }
    // The box carries its data as a plain void pointer, hence the cast; onSeasonBox takes it back
    // as const and only reads it.
    MessageBoxUI::UIMessageBox(text(36), text(season.boxText), 3, onSeasonBox, text(1561), text(1313),
                               const_cast<Season*>(&season), nullptr);
}

void seasonIcon(Icon_Type type, int value, int& storedId)
{
    CIconRemindPage* icons = CIconRemindPage::instance();
    // Icons are removed by the id that addIcon returned, so it is stored for the later call. A
    // repeated 1 or 0 finds the icon already in the wanted state and leaves both the icon and the
    // stored id alone.
    if (value == 1 && !icons->isHaveIcon(type))
        storedId = icons->addIcon(type, nullptr);
    else if (value == 0 && icons->isHaveIcon(type))
        icons->delIconById(storedId);
}

// A text element of the list: 25 high, left aligned, ignoring touches.
void addLabel(UI* list, const std::string& line, int width, float x, float y)
{
    UI* label = UI::node();
    label->setType(UI_TYPE_TEXT);
    label->setSize(width, 25);
    label->setIgnoreTouch(true);
    label->setVisible(true);
    label->setAlign(1);
    label->setPosition(x, y);
    list->addChild(label);
    label->setText(line);
}

}  // namespace

UI* ActiveWorldBossRank::getWindow() const { return UIManager::Instance()->findUI(kWindow); }

void ActiveWorldBossRank::Load()
{
    // The window is loaded once and then reused, with its close button wired at that first load.
    if (getWindow())
        return;
    if (UI* window = UIManager::Instance()->loadUI(kWindow, true, 0))
        if (UI* close = window->findUI("CloseButton1"))
            close->setEvent(TEventType(1), OnBtnRankClose, nullptr);
}

void ActiveWorldBossRank::SetRankData(pk::GS2U_RankList_New& msg)
{
    m_rows.clear();
    for (const pk::bossRank& r : msg.ranks)
        m_rows.push_back({r.name, r.value});
}

void ActiveWorldBossRank::SetChristmasRankData(pk::GS2U_ChristmasRankList_Result& msg)
{
    m_rows.clear();
    for (const pk::bossRank& r : msg.ranks)
        m_rows.push_back({r.name, r.value});
}

void ActiveWorldBossRank::SetNewYearRankData(pk::GS2U_ViewBeastRankResult& msg)
{
    m_rows.clear();
    for (const pk::beastRank& r : msg.ranks)
        m_rows.push_back({r.name, r.value});
}

void ActiveWorldBossRank::Show(bool visible)
{
    Load();
    UI* window = getWindow();
    if (!window)
        return;
    // The title is turned on at every call because the seasonal rankings hide it in this same
    // window.
    if (UI* title = window->findUI("Tittle"))
        title->setVisible(true);
    window->setVisible(visible);
    if (!visible)
        return;
    UI* list = window->findUI("List");
    if (!list)
        return;
    // Without this the new labels would be drawn over those of the previous ranking.
    list->removeAllChildrenWithCleanup(true);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Rows go downwards by 25, the height of a label: the names stand at y 280, 255, 230 and
        // so on, and the row at index 0 shows place 1.
        const float step = static_cast<float>(i) * 25.f;
        const int place = static_cast<int>(i) + 1;
        // A name is free text, so it is escaped to appear as written instead of being read as
        // markup.
        addLabel(list, MarkupEscape(m_rows[i].name), 120, 18.f, 280.f - step);
        addLabel(list, checkedFormat("%d", place), 38, 156.f, 277.f - step);
        addLabel(list, checkedFormat("%d", m_rows[i].value), 104, 205.f, 280.f - step);
    }
}

void ActiveWorldBossRank::showChristmasRankUI()
{
    // Show has to come first, since it makes the title visible again and would undo the hiding
    // below.
    Show(true);
    if (UI* window = getWindow())
        if (UI* title = window->findUI("Tittle"))
            title->setVisible(false);
}

// The seasonal rankings look the same; only the Set function called before tells them apart.
void ActiveWorldBossRank::showNewYearRankUI() { showChristmasRankUI(); }

void ActiveWorldBossRank::OnClose()
{
    Show(false);
    // This takes the icon away only outside the event's hours, so closing the ranking during the
    // event keeps it.
    ActiveWorldBossJoinUI::instance().RemoveWorldBossIcon();
}

void ActiveWorldBossRank::showChristmasIcon(int value) { seasonIcon(Icon_Christmas, value, m_christmasIcon); }
void ActiveWorldBossRank::showNewYearIcon(int value) { seasonIcon(Icon_NewYear, value, m_newYearIcon); }
void ActiveWorldBossRank::btnChristmasIcon() { pressSeason(kChristmas); }
void ActiveWorldBossRank::btnNewYearActiveIcon() { pressSeason(kNewYear); }

void OnBtnRankClose(UI*, void*) { ActiveWorldBossRank::instance().OnClose(); }
