/*
 * Keeps seven player rankings in one common row form. Opening the window, a tab or the battlefield
 * panel goes through request(), which sends only while that ranking is not loaded. The answer
 * handler turns its records into TopRow and passes them to keep(), which marks the ranking loaded;
 * from then until uninit() the getters and later openings use the kept rows. A request under way
 * is not recorded, so choosing a tab twice before its answer sends twice.
 */
#include "gameui/top/CTopUi.h"

#include <algorithm>

#include "UI/CWaitingUI.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/pk_toplist.h"

namespace {

// Sends a request that needs nothing beyond its default values and returns the result of Send().
template <class Request>
bool sendEmpty()
{
    Request request{};
    return request.Send();
}

// Picks the message type for a ranking. TopKind_Count is listed in place of a default, so a
// compiler can warn when a new kind is missing here.
bool sendRequest(eTopKind kind)
{
    switch (kind) {
    case TopKind_Level: return sendEmpty<pk::U2GS_LoadTopPlayerLevelList>();
    case TopKind_FightingCapacity: return sendEmpty<pk::U2GS_LoadTopPlayerFightingCapacityList>();
    case TopKind_Money: return sendEmpty<pk::U2GS_LoadTopPlayerMoneyList>();
    case TopKind_Battle: return sendEmpty<pk::U2GS_LoadTopPlayerBattleList>();
    case TopKind_ZXT: return sendEmpty<pk::U2GS_LoadTopPlayerZXTList>();
    case TopKind_LoveValue: return sendEmpty<pk::U2GS_LoadTopPlayerLoveValueList>();
    case TopKind_Pet: return sendEmpty<pk::U2GS_LoadTopPlayerPetList>();
    case TopKind_Count: break;
    }
    return false;
}

// The head and the appearance every player rank record carries.
template <class R>
TopRow playerRow(const R& r)
{
    // The value, tower and pet fields keep their defaults here; the ranking's own fill step sets
    // what it needs.
    TopRow row;
    row.place = r.place;
    row.playerId = r.playerId;
    row.name = r.name;
    row.job = r.job;
    row.level = r.level;
    row.sex = r.sex;
    row.weaponId = r.weaponId;
    row.clothesId = r.clothesId;
    row.wingId = r.wingId;
    row.faction = r.faction;
    row.fashionId = r.fashionId;
    return row;
}

// Converts records in the order received. The shared head is copied first, then fill adds the
// values particular to the ranking.
template <class R, class Fill>
std::vector<TopRow> rowsOf(const std::vector<R>& records, Fill fill)
{
    std::vector<TopRow> rows;
    rows.reserve(records.size());
    for (const R& r : records) {
        TopRow row = playerRow(r);
        fill(row, r);
        rows.push_back(std::move(row));
    }
    return rows;
}

// One lasting empty list, so getRows() can return a reference even for an invalid kind.
const std::vector<TopRow>& noRows()
{
    static const std::vector<TopRow> none;
    return none;
}

}  // namespace

CTopUi* CTopUi::instance() { return &Singleton<CTopUi>::instance(); }

bool CTopUi::request(eTopKind kind)
{
    // The range test comes first because it guards the array index.
    if (!valid(kind) || m_rankings[kind].loaded)
        return false;
    return sendRequest(kind);
}

void CTopUi::show(bool open)
{
    m_shown = open;
    if (!open)
        return;
    logAbsentScreen("CTopUi");
    m_tab = TopKind_Level;
    // The indicator opens only when an answer is awaited, since keep() is what closes it; with the
    // level rows already kept, nothing would be sent and no answer would follow.
    if (!m_rankings[TopKind_Level].loaded) {
        CWaitingUI::instance()->Open();
        request(TopKind_Level);
    }
}

void CTopUi::showTab(eTopKind kind)
{
    if (!valid(kind))
        return;
    // The tab changes whether or not a request goes out; rows not yet kept arrive later through
    // keep().
    m_tab = kind;
    request(kind);
}

void CTopUi::showBattleMainUI(bool show)
{
    m_battleShown = show;
    if (!show)
        return;
    logAbsentScreen("CTopUi battlefield ranking");
    // The panel shares its ranking with the battlefield tab, so whichever opens first loads it for
    // both.
    request(TopKind_Battle);
}

void CTopUi::uninit()
{
    // Resetting the loaded flags along with the rows lets each ranking be asked for again later.
    for (Ranking& ranking : m_rankings)
        ranking = Ranking{};
    m_tab = TopKind_Level;
    m_shown = false;
    m_battleShown = false;
}

// Replaces the ranking's rows with those of one answer. An empty list also counts as loaded and is
// not asked for again before uninit(). The kind is not checked here, as the handlers pass fixed
// constants.
void CTopUi::keep(eTopKind kind, std::vector<TopRow> rows)
{
    CWaitingUI::instance()->Close();
    m_rankings[kind].rows = std::move(rows);
    m_rankings[kind].loaded = true;
}

void CTopUi::OnGS2U_LoadTopPlayerLevelList(pk::GS2U_LoadTopPlayerLevelList* msg)
{
    // A null message leaves the ranking not loaded, so it can still be requested. The handlers for
    // the other rankings follow the same pattern and differ in the field they take as the value.
    if (msg)
        keep(TopKind_Level, rowsOf(msg->rows, [](TopRow& row, const auto& r) { row.value = r.fightingCapacity; }));
}

void CTopUi::OnGS2U_LoadTopPlayerFightingCapacityList(pk::GS2U_LoadTopPlayerFightingCapacityList* msg)
{
    if (msg)
        keep(TopKind_FightingCapacity,
             rowsOf(msg->rows, [](TopRow& row, const auto& r) { row.value = r.fightingCapacity; }));
}

void CTopUi::OnGS2U_LoadTopPlayerMoneyList(pk::GS2U_LoadTopPlayerMoneyList* msg)
{
    if (msg)
        keep(TopKind_Money, rowsOf(msg->rows, [](TopRow& row, const auto& r) { row.value = r.money; }));
}

void CTopUi::OnGS2U_LoadTopPlayerBattleList(pk::GS2U_LoadTopPlayerBattleList* msg)
{
    if (msg)
        keep(TopKind_Battle, rowsOf(msg->rows, [](TopRow& row, const auto& r) { row.value = r.battlePoints; }));
}

void CTopUi::OnGS2U_LoadTopPlayerZXTList(pk::GS2U_LoadTopPlayerZXTList* msg)
{
    if (msg) {
        // The tower ranking has three figures per row in place of one, so value stays 0.
        keep(TopKind_ZXT, rowsOf(msg->rows, [](TopRow& row, const auto& r) {
                 row.storey = r.storey;
                 row.pass = r.pass;
                 row.seconds = r.seconds;
             }));
    }
}

void CTopUi::OnGS2U_LoadTopPlayerLoveValueList(pk::GS2U_LoadTopPlayerLoveValueList* msg)
{
    if (msg)
        keep(TopKind_LoveValue, rowsOf(msg->rows, [](TopRow& row, const auto& r) { row.value = r.loveValue; }));
}

void CTopUi::OnGS2U_LoadTopPlayerPetList(pk::GS2U_LoadTopPlayerPetList* msg)
{
    if (!msg)
        return;
    // Filled field by field because the pet ranking does not use playerRow(): job, level and
    // appearance stay 0, name is the owner's and value holds the pet points.
    std::vector<TopRow> rows;
    rows.reserve(msg->rows.size());
    for (const pk::TopPlayerPetInfo& r : msg->rows) {
        TopRow row;
        row.place = r.place;
        row.playerId = r.playerId;
        row.name = r.name;
        row.petDataId = r.petDataId;
        row.petName = r.petName;
        row.petLevel = r.petLevel;
        row.value = r.points;
        rows.push_back(std::move(row));
    }
    keep(TopKind_Pet, std::move(rows));
}

bool CTopUi::isLoaded(eTopKind kind) const { return valid(kind) && m_rankings[kind].loaded; }

const std::vector<TopRow>& CTopUi::getRows(eTopKind kind) const
{
    return valid(kind) ? m_rankings[kind].rows : noRows();
}

std::vector<TopRow> CTopUi::getTopThree(eTopKind kind) const
{
    const std::vector<TopRow>& rows = getRows(kind);
    // The minimum keeps the end inside the list: 5 rows give the first 3, 2 rows give both.
    return {rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, rows.size()))};
}

std::vector<TopRow> CTopUi::getListed(eTopKind kind) const
{
    const std::vector<TopRow>& rows = getRows(kind);
    // Starts where getTopThree() stops: 5 rows give the last 2, and 3 or fewer give none.
    return {rows.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, rows.size())), rows.end()};
}

int CTopUi::getHeroPlace(eTopKind kind) const
{
    CPlayer* hero = game::heroPlayer();
    if (!hero)
        return 0;
    const std::vector<TopRow>& rows = getRows(kind);
    // The position in the list counts, not the server's place field: a match at index 4 gives 5.
    // The first row with the name wins.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == hero->GetName())
            return static_cast<int>(i) + 1;
    return 0;
}

std::string CTopUi::getHeroPlaceText(eTopKind kind) const
{
    const int place = getHeroPlace(kind);
    CText* texts = CText::Instance();
    // Places start at 1, so 0 is free to mean not listed or no hero and selects text 1515.
    return place > 0 ? checkedFormat(texts->GetText(1514).c_str(), place) : texts->GetText(1515);
}

// Both arguments are ignored, so the caller may pass no element.
void BtnOnEnterZXTTop(UI*, void*) { CTopUi::instance()->showTab(TopKind_ZXT); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CTopUi::uninit", [] { CTopUi::instance()->uninit(); }),
};

}  // namespace
