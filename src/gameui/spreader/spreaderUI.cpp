/*
 * Runs the invitation window: a be-invited page, an invite page and a list of invited players,
 * switched by three tab buttons. init loads the layout and builds the award rows from spreaderCfg,
 * whose tables must be filled by then. Button callbacks mostly send requests, while the setters
 * store new values and update the matching rows through maps keyed by award or player id. Invited
 * players are kept in a vector with an id-to-index map beside it, and the list page draws them
 * with a small pool of rows refilled on scrolling. uninit drops all of this, tables included.
 */
#include "gameui/spreader/spreaderUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIData.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/chat/CChat.h"
#include "gameui/flower/CFlowersUI.h"
#include "gameui/mail/CMailWriteUI.h"
#include "gameui/main/HudAnimation.h"
#include "gameui/spreader/rightPopMenu.h"
#include "gameui/spreader/spreaderCfg.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "gameui/trade/CPlayerTrade.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_welfare.h"

namespace {

// The item whose tip was last opened from each award list, 0 for none; giftTip uses it to close
// the tip on a second tap.
int s_lastInviteGiftItem = 0;
int s_lastInviteedGiftItem = 0;

using uiparts::part;
// Accepts null, so callers can pass the result of a part lookup straight in when a layout may lack
// the element.
void setShown(UI* element, bool shown)
{
    if (element)
        element->setVisible(shown);
}

// A label text composed in the fixed buffer the rows use; longer texts are cut.
template <class... Args>
std::string composed(const std::string& format, const Args&... args)
{
    char buf[spreaderUI::kTextBuffer];
    checkedFormatTo(buf, sizeof buf, format.c_str(), args...);
    return buf;
}

void setLabel(UI* label, const std::string& value)
{
    if (label) {
        label->setText(value);
        // The label must not take touches, so that a tap on a player row is left to the element
        // that carries the click event.
        label->setIgnoreTouch(true);
    }
}

// Reads back the integer stored in an element's user data. A null element and an element holding 0
// give the same answer, so callers treat 0 as "nothing here" and no item or award can use it as an
// id.
intptr_t userWord(UI* ui) { return ui ? reinterpret_cast<intptr_t>(ui->getUserData()) : 0; }

std::string numbered(const char* format, int n)
{
    // Large enough for the longest use: "UI/Res/ItemLevel%d.png" has 20 fixed characters, and 11
    // for the widest int plus the terminator make 32.
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// An unknown id gives null. The load functions store a row only after it was created, so a null
// from here means the award has no row.
UI* rowOf(const std::map<int32_t, UI*>& rows, int id)
{
    const auto it = rows.find(id);
    return it == rows.end() ? nullptr : it->second;
}

// Fills one gift cell with the item's picture, quality frame, count and highlight.
void fillGiftCell(int item, int count, int highlight, UI* cell)
{
    if (!cell)
        return;
    // Stored before the item lookup, because giftTip later reads the item id from the cell itself.
    cell->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(item)));
    const ItemData* data = ItemCfg::instance()->findItemDataByID(item, "");
    // An item missing from the item table still leaves a defined cell: the placeholder picture, no
    // count label and no highlight.
    if (!data) {
        cell->setImageByFullPath("Icon/ItemIcon/Null.png", false);
        cell->setSubImage(1, "");
        return;
    }
    cell->setImageByFullPath("Icon/ItemIcon/" + data->iconPath, false);
    // Quality 0 has no numbered frame picture; quality 3, for example, uses
    // "UI/Res/ItemLevel3.png".
    cell->setSubImage(1, data->quality == 0 ? std::string() : numbered("UI/Res/ItemLevel%d.png", data->quality));
    // Each call adds a new label as a child, so a cell should be filled once, right after its row
    // is loaded. Filling it again would lay a second count over the first.
    if (UIText* label = UIText::initUITextWithString(composed("%d", count))) {
        // Aligned to the cell's right edge: a label 20 wide in a cell 70 wide starts at x 50.
        label->setPosition(static_cast<float>(cell->getWidth() - label->getWidth()), 0.f);
        cell->addChild(label);
        label->setVisible(true);
    }
    if (highlight != 0)
        addFittedFocusAnimation(cell, 8);
}

// Works as a toggle: the first tap on an item opens its tip and remembers the id in `last`, a
// second tap on the same item closes it and resets `last` to 0. Tapping a different item moves the
// tip there directly. The caller passes the variable of its own award list, so the two lists do
// not affect each other.
void giftTip(UI* cell, int& last)
{
    const int item = static_cast<int>(userWord(cell));
    if (item == 0)
        return;
    if (item == last) {
        last = 0;
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        return;
    }
    // The tip is given the cell's real position and size, not its position inside the row, since
    // the tip is not part of that row.
    const eng::Point at = cell->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(
        item, eng::Rect(at.x, at.y, static_cast<float>(cell->getWidth()), static_cast<float>(cell->getHeight())));
    last = item;
}

// The three tab buttons' pressed flags; set only when all three are found.
void markTab(int tab)
{
    UI* window = UIManager::Instance()->loadUI(spreaderUI::kWindow, true, 0);
    UI* tabs[3] = {part(window, "Button1"), part(window, "Button2"), part(window, "Button3")};
    if (!tabs[0] || !tabs[1] || !tabs[2])
        return;
    // Tabs count from 1 and the array from 0: tab 2 selects the element at index 1 and clears the
    // other two.
    for (int i = 0; i < 3; ++i)
        tabs[i]->setSelected(i + 1 == tab);
}

void showPage(UI* page, bool show)
{
    if (!page)
        return;
    page->setVisible(show);
    // Touches follow visibility, so a hidden page cannot take taps meant for the page shown in the
    // same frame.
    page->setIgnoreTouch(!show);
}

// Markup put around the texts of a player whose state is 0; fillInviteRow uses the same tag with
// %d for numbers.
const char* kOffline = "<O=25>%s</O>";

}  // namespace

spreaderUI* spreaderUI::Instance() { return &Singleton<spreaderUI>::instance(); }

// ---- model -------------------------------------------------------------------------------

std::string spreaderUI::getInviteCode() const
{
    // A missing page or input box yields an empty string, which OnBtnInviteedOk handles just like
    // an empty input.
    auto* box = uiparts::find<UIEditNew>(m_pMainWindow.live(m_pInviteedPage), "InputBox1");
    return box ? box->getText() : std::string();
}

void spreaderUI::setInviteCode(long long code)
{
    // The value is kept even when the label is not there, so storing it does not depend on the
    // window being loaded.
    m_nInviteCode = code;
    if (UI* label = part(m_pMainWindow.live(m_pInvitePage), "tips2"))
        label->setText(composed(text(1399), static_cast<long long>(code)));
}

void spreaderUI::setInviteedCount(int n)
{
    // Stored first for the same reason as the invite code; init calls this with 0 to give the
    // label its starting text.
    m_nInviteedCount = n;
    if (UI* label = part(m_pMainWindow.live(m_pInvitePage), "tips1"))
        label->setText(composed(text(1398), n));
}

void spreaderUI::insertInvitePlayer(pk::inviteList player)
{
    // One entry a player: a list sent again updates its players where they stand.
    if (pk::inviteList* held = heldPlayer(player.playerId)) {
        *held = std::move(player);
        return;
    }
    // The new entry's index is the size before push_back. The id has to be read here too, since
    // the next line moves the player away.
    m_playerPlaces.emplace(player.playerId, m_invitePlayers.size());
    m_invitePlayers.push_back(std::move(player));
}

// The pointer leads into m_invitePlayers, so use it at once: an insert may reallocate the vector
// and sort moves other players into the same place.
pk::inviteList* spreaderUI::heldPlayer(long long id)
{
    const auto it = m_playerPlaces.find(id);
    return it == m_playerPlaces.end() ? nullptr : &m_invitePlayers[it->second];
}

void spreaderUI::setSpreaderInviteState(int state, long long id)
{
    // A player not held is ignored; a state change alone never creates an entry.
    if (pk::inviteList* p = heldPlayer(id))
        p->state = state;
}

void spreaderUI::setSpreaderInviteState(long long id, int state, int level, int fight, int job, std::string name)
{
    setSpreaderInviteState(state, id);
    // Only players within the filled part of the list have a row here. For the others the stored
    // state is enough, and showInviteRows draws it when they scroll into view.
    const auto it = m_inviteRows.find(id);
    if (it == m_inviteRows.end() || !it->second)
        return;
    pk::inviteList shown;
    shown.playerId = id;
    shown.state = state;
    shown.level = level;
    shown.value3 = fight;
    shown.job = job;
    shown.name = std::move(name);
    fillInviteRow(it->second, shown);
}

// Counts held players at or above the level, online or not: levels 20, 40 and 45 give 2 for level
// 40. The award rows compare this with the number their table row asks for.
int spreaderUI::getInvitePlayerCountOfLevel(int level) const
{
    return static_cast<int>(std::count_if(m_invitePlayers.begin(), m_invitePlayers.end(),
                                          [&](const pk::inviteList& p) { return p.level >= level; }));
}

const pk::inviteList* spreaderUI::getInvitePlayerInfo(long long id) const
{
    const auto it = m_playerPlaces.find(id);
    return it == m_playerPlaces.end() ? nullptr : &m_invitePlayers[it->second];
}

// Puts players with state 1 first, then orders each state by level and fight score. For example A
// (state 0, level 40), B (1, 30), C (0, 60), D (1, 50) becomes B D A C after the partition and D B
// C A at the end. The list page calls this before it builds its rows, because rows are filled by
// index.
void spreaderUI::sort()
{
    std::stable_partition(m_invitePlayers.begin(), m_invitePlayers.end(),
                          [](const pk::inviteList& p) { return p.state == 1; });
    // Entries change places only with entries of their own state: the places each state
    // holds keep it, its entries ordered there by level, then fight score, highest first
    // (entries equal in both keep their order).
    std::map<int32_t, std::vector<size_t>> places;
    // Taken after the partition, so the recorded indexes are the final places of each state.
    for (size_t i = 0; i < m_invitePlayers.size(); ++i)
        places[m_invitePlayers[i].state].push_back(i);
    std::vector<pk::inviteList> group;
    for (const auto& [state, at] : places) {
        group.clear();
        // The entries are moved out, sorted and moved back into the same indexes. `group` and `at`
        // have equal lengths, so no place is left holding a moved-from entry.
        for (const size_t i : at)
            group.push_back(std::move(m_invitePlayers[i]));
        std::stable_sort(group.begin(), group.end(), [](const pk::inviteList& a, const pk::inviteList& b) {
            return a.level != b.level ? a.level > b.level : a.value3 > b.value3;
        });
        for (size_t k = 0; k < at.size(); ++k)
            m_invitePlayers[at[k]] = std::move(group[k]);
    }
    // The id map stores indexes, so it must be rebuilt after each reorder; otherwise a lookup by
    // id would return another player's entry.
    for (size_t i = 0; i < m_invitePlayers.size(); ++i)
        m_playerPlaces[m_invitePlayers[i].playerId] = i;
}

// Shows exactly one of three elements: the claim button, the claimed mark or the in-progress mark.
// Setting all three each time means the row's former state does not matter.
void spreaderUI::setAwardState(UI* row, SpreaderAwardState state)
{
    if (!row)
        return;
    setShown(part(row, "Button1"), state == SpreaderAwardState::Claimable);
    setShown(part(row, "null1"), state == SpreaderAwardState::Claimed);
    setShown(part(row, "null2"), state == SpreaderAwardState::InProgress);
}

std::string spreaderUI::progressText(int count, int number)
{
    // The count is capped for display, so 12 players for an award that needs 10 read "(10/10)".
    return composed("(%d/%d)", std::min(count, number), number);
}

// Resets the rows whose player count is still short and leaves the others alone. A row that has
// reached its number may be claimable or already claimed, and refreshInviteUI decides between
// those two.
void spreaderUI::setSpreaderInviteNoGetAwardState()
{
    for (const auto& [id, row] : m_inviteAwardRows) {
        const spreaderInviteCfg* cfg = spreaderCfg::Instance()->getSpreaderInviteOfID(id);
        if (!cfg)
            continue;
        const int count = getInvitePlayerCountOfLevel(cfg->Level);
        if (count < cfg->Number && row) {
            setAwardState(row, SpreaderAwardState::InProgress);
            if (UI* progress = part(row, "level2"))
                progress->setText(progressText(count, cfg->Number));
        }
    }
}

// Applies a count supplied by the caller, not one worked out from the held players. Below the
// required number only the progress text changes; from that number on, the row becomes claimed or
// claimable depending on isGetInviteAward.
void spreaderUI::refreshInviteUI(int id, int count)
{
    UI* row = rowOf(m_inviteAwardRows, id);
    const spreaderInviteCfg* cfg = spreaderCfg::Instance()->getSpreaderInviteOfID(id);
    if (!row || !cfg) {
        Log::GetInstance()->error_out("spreaderUI: no invite award %d, its progress dropped", id);
        return;
    }
    if (UI* progress = part(row, "level2"))
        progress->setText(progressText(count, cfg->Number));
    if (count >= cfg->Number)
        setAwardState(row, isGetInviteAward(id) ? SpreaderAwardState::Claimed : SpreaderAwardState::Claimable);
}

// Changes the display only: the row turns to claimed and the claim button disappears with it.
// Nothing is added to the list of taken awards here.
void spreaderUI::setSpreaderInviteAwardSucc(int id)
{
    if (UI* row = rowOf(m_inviteAwardRows, id))
        setAwardState(row, SpreaderAwardState::Claimed);
    else
        Log::GetInstance()->error_out("spreaderUI: no invite award %d to mark claimed", id);
}

void spreaderUI::setSpreaderInviteedAwardSucc(int id)
{
    if (UI* row = rowOf(m_inviteedAwardRows, id))
        setAwardState(row, SpreaderAwardState::Claimed);
    else
        Log::GetInstance()->error_out("spreaderUI: no be-invited award %d to mark claimed", id);
}

// Shows a code in the input box and takes the OK button away. A code above 0 also locks the box
// against touches, while 0 leaves it touchable.
void spreaderUI::hideOKButton(long long code)
{
    if (!m_pMainWindow || !m_pInviteedPage)
        return;
    setShown(part(m_pInviteedPage, "OK"), false);
    if (UI* box = part(m_pInviteedPage, "InputBox1")) {
        box->setText(composed("%lld", code));
        if (code > 0)
            box->setIgnoreTouch(true);
    }
}

void spreaderUI::clearVector() { spreaderCfg::Instance()->clearVector(); }

// Returns the object to its empty state; since it is a singleton, whatever is left here would
// carry over to the next use. It only forgets the elements and does not remove them from the
// window. The award tables are emptied as well, so they must be filled again before the next init,
// or the award lists stay without rows.
void spreaderUI::uninit()
{
    m_pMainWindow = m_pInvitePage = m_pInviteedPage = m_pInviteListPage = nullptr;
    m_pInviteAwardList = m_pInviteedAwardList = nullptr;
    m_pSelectedMark = nullptr;
    m_nInviteCode = 0;
    m_nInviteedCount = 0;
    clearVector();
    m_inviteAwardRows.clear();
    m_inviteedAwardRows.clear();
    m_selectMarks.clear();
    m_inviteRows.clear();
    // An empty pool also makes showInviteRows return at once, should a list update still arrive
    // after this.
    m_rowPool.clear();
    m_pInviteList = nullptr;
    m_selectedPlayer = 0;
    m_takenInviteAwards.clear();
    m_invitePlayers.clear();
    m_playerPlaces.clear();
    s_lastInviteGiftItem = 0;
    s_lastInviteedGiftItem = 0;
}

// ---- window ------------------------------------------------------------------------------

void spreaderUI::init()
{
    m_pMainWindow = UIManager::Instance()->loadUI(kWindow, true, 0);
    if (!m_pMainWindow) {
        Log::GetInstance()->error_out("spreaderUI: the layout %s did not load", kWindow);
        return;
    }
    struct Tab {
        const char* name;
        UIEventFun fun;
        bool hidden;
    };
    // The close button and the be-invited tab are visible from the start. The other two tabs begin
    // hidden, and open reveals them by the hero's level.
    static constexpr Tab kTabs[] = {{"CloseButton1", OnBtnCloseSpreader, false},
                                    {"Button1", OnBtnInviteed, false},
                                    {"Button2", OnBtnInvite, true},
                                    {"Button3", OnBtnInviteList, true}};
    for (const Tab& t : kTabs) {
        UI* button = part(m_pMainWindow, t.name);
        if (!button) {
            Log::GetInstance()->error_out("spreaderUI: %s lacks %s", kWindow, t.name);
            // Stops before any page is loaded. The page members then stay as they were, and the
            // methods that use them check for null.
            return;
        }
        button->setEvent(TE_CLICK, t.fun, nullptr);
        if (t.hidden)
            button->setVisible(false);
    }
    // No null check is needed here: the loop above has returned already if one of these buttons is
    // missing.
    part(m_pMainWindow, "Button1")->setSelected(true);
    part(m_pMainWindow, "Button2")->setSelected(false);
    part(m_pMainWindow, "Button3")->setSelected(false);
    if (UI* panel = part(m_pMainWindow, "PanelType31"))
        panel->setIgnoreTouch(true);
    if (UI* frame = part(m_pMainWindow, "FrameType21")) {
        // Each page is placed at the centre of the frame: a frame of 800 by 500 puts them at 400,
        // 250.
        const float cx = static_cast<float>(frame->getWidth()) / 2.f;
        const float cy = static_cast<float>(frame->getHeight()) / 2.f;
        // The assignment inside the condition is intended: the page is kept in its member and set
        // up only if it loaded.
        if ((m_pInvitePage = frame->loadChild("SpreadInvite.ui"))) {
            m_pInvitePage->setVisible(false);
            m_pInvitePage->setPosition(cx, cy);
            if (UI* send = part(m_pInvitePage, "Button1")) {
                send->setEvent(TE_CLICK, OnBtnSendInviteCode, nullptr);
                send->setVisible(false);
            }
            m_pInviteAwardList = part(m_pInvitePage, "list");
            if (auto* list = dynamic_cast<UIScrollView*>(m_pInviteAwardList))
                list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        }
        if ((m_pInviteedPage = frame->loadChild("SpreadBeInvite.ui"))) {
            // The be-invited page is the one that starts visible, matching Button1, which was
            // selected above.
            m_pInviteedPage->setVisible(true);
            m_pInviteedPage->setPosition(cx, cy);
            if (UI* ok = part(m_pInviteedPage, "OK"))
                ok->setEvent(TE_CLICK, OnBtnInviteedOk, nullptr);
            m_pInviteedAwardList = part(m_pInviteedPage, "list");
            if (auto* list = dynamic_cast<UIScrollView*>(m_pInviteedAwardList))
                list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        }
        if ((m_pInviteListPage = frame->loadChild("SpreadInviteView.ui"))) {
            m_pInviteListPage->setVisible(false);
            m_pInviteListPage->setPosition(cx, cy);
        }
        preparePanelWindow(m_pMainWindow, {.monopolize = false});
    }
    // Comes after the pages, because both functions need the list elements found there and return
    // without them.
    loadSpreaderInviteList();
    loadSpreaderInviteedList();
    setInviteedCount(0);
}

// Showing and hiding go through the main UI's open and close handler. The window stays loaded when
// closed, so its rows and texts are still there the next time.
void spreaderUI::open(bool show)
{
    if (!m_pMainWindow)
        return;
    if (!show) {
        CMainUIOpenCloseHandle::instance()->CloseUI(m_pMainWindow);
        return;
    }
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pMainWindow);
    // Level 40 and up gets the invite and list tabs. The level is checked on each opening, so a
    // hero who reaches 40 while the window is closed finds them the next time; without a hero they
    // stay as they are.
    if (CPlayer* h = game::heroPlayer(); h && h->getLevel() > 39) {
        setShown(part(m_pMainWindow, "Button2"), true);
        setShown(part(m_pMainWindow, "Button3"), true);
    }
}

void spreaderUI::openSpreaderInviteMainWindow(bool show) { showPage(m_pMainWindow.live(m_pInvitePage), show); }

void spreaderUI::openSpreaderInviteListMainWindow(bool show) { showPage(m_pMainWindow.live(m_pInviteListPage), show); }

// Unlike the other two pages, this one is also told when it gains or loses the top place, after
// its visibility has changed.
void spreaderUI::openSpreaderInviteedMainWindow(bool show)
{
    if (!m_pMainWindow || !m_pInviteedPage)
        return;
    showPage(m_pInviteedPage, show);
    if (show)
        m_pInviteedPage->onGetTop();
    else
        m_pInviteedPage->onLoseTop();
}

// Creates one row per invite award, in table order, and records it by award id for the later state
// changes. The rows are added to whatever the list already holds.
void spreaderUI::loadSpreaderInviteList()
{
    if (!m_pInviteAwardList)
        return;
    const float x = static_cast<float>(m_pInviteAwardList->getWidth()) / 2.f;
    const float top = static_cast<float>(m_pInviteAwardList->getHeight());
    int k = 1;
    for (const spreaderInviteCfg& cfg : spreaderCfg::Instance()->getSpreaderInviteMap()) {
        UI* row = m_pInviteAwardList->loadChild("SpreadInviteList.ui");
        // A row that fails to load is skipped before k goes up, so the next one takes its place
        // and no gap appears.
        if (!row)
            continue;
        row->setVisible(true);
        // Rows are 78 apart: in a list 400 high the first stands at y 304, the second at 226.
        row->setPosition(x, top - 78.f * static_cast<float>(k) - 18.f);
        ++k;
        m_inviteAwardRows[cfg.id] = row;
        if (UI* level = part(row, "level"))
            level->setText(composed(text(1397), cfg.Level));
        if (UI* progress = part(row, "level2"))
            progress->setText(progressText(getInvitePlayerCountOfLevel(cfg.Level), cfg.Number));
        if (UI* claim = part(row, "Button1")) {
            // The button carries the award id, which onSpreaderInviteGetAwardWindow reads back
            // when it is tapped.
            claim->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(cfg.id)));
            claim->setEvent(TE_CLICK, onSpreaderInviteGetAwardWindow, nullptr);
        }
        for (int s = 1; s <= 5; ++s) {
            // Slots count from 1 to 5 in both the element names and cfg.slot, so "Gift3" shows
            // slot 3.
            if (UI* cell = part(row, numbered("Gift%d", s).c_str())) {
                cell->setEvent(TE_CLICK, onSpreaderInviteClickItemWindow, nullptr);
                const auto slot = cfg.slot(s);
                loadSpreaderInviteItemImage(slot.item, slot.count, slot.highlight, cell);
            }
        }
    }
}

// The counterpart for be-invited awards. These depend on the player's own level, so there is no
// progress text to set; spacing and gift cells follow the invite list.
void spreaderUI::loadSpreaderInviteedList()
{
    if (!m_pInviteedAwardList)
        return;
    const float x = static_cast<float>(m_pInviteedAwardList->getWidth()) / 2.f;
    const float top = static_cast<float>(m_pInviteedAwardList->getHeight());
    int k = 1;
    for (const spreaderInviteedCfg& cfg : spreaderCfg::Instance()->getSpreaderInviteedMap()) {
        UI* row = m_pInviteedAwardList->loadChild("SpreadBeInviteList.ui");
        if (!row)
            continue;
        row->setVisible(true);
        row->setPosition(x, top - 78.f * static_cast<float>(k) - 18.f);
        ++k;
        m_inviteedAwardRows[cfg.id] = row;
        if (UI* level = part(row, "level"))
            level->setText(composed(text(1400), cfg.Level));
        if (UI* claim = part(row, "Button1")) {
            claim->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(cfg.id)));
            // Uses its own callback because the two award kinds send different claim requests and
            // ids are looked up in separate tables.
            claim->setEvent(TE_CLICK, onSpreaderInviteedGetAwardWindow, nullptr);
        }
        for (int s = 1; s <= 5; ++s) {
            if (UI* cell = part(row, numbered("Gift%d", s).c_str())) {
                cell->setEvent(TE_CLICK, onSpreaderInviteedClickItemWindow, nullptr);
                const auto slot = cfg.slot(s);
                loadSpreaderInviteedItemImage(slot.item, slot.count, slot.highlight, cell);
            }
        }
    }
}

void spreaderUI::loadSpreaderInviteItemImage(int item, int count, int highlight, UI* cell)
{
    fillGiftCell(item, count, highlight, cell);
}

void spreaderUI::loadSpreaderInviteedItemImage(int item, int count, int highlight, UI* cell)
{
    fillGiftCell(item, count, highlight, cell);
}

void spreaderUI::fillInviteRow(UI* row, const pk::inviteList& player)
{
    const bool offline = player.state == 0;
    // The name is escaped first because the label reads markup: tags typed into a player name are
    // then shown as text and do not alter the row.
    const std::string name = MarkupEscape(player.name);
    setLabel(part(row, "name2"), offline ? composed(kOffline, name) : composed("%s", name));
    setLabel(part(row, "level2"), composed(offline ? "<O=25>%d</O>" : "%d", player.level));
    if (player.job >= 0 && player.job <= 3) {
        // Jobs 0 to 3 map to texts 163 to 166, so job 2 shows text 165.
        const std::string job = text(163 + player.job);
        setLabel(part(row, "job2"), offline ? composed(kOffline, job) : job);
    }
    setLabel(part(row, "fighting2"), composed(offline ? "<O=25>%d</O>" : "%d", player.value3));
    if (player.state == 1)
        setLabel(part(row, "status2"), text(246));
    else if (offline)
        setLabel(part(row, "status2"), composed(kOffline, text(247)));
}

// Rebuilds the player list from the start: order the players, drop the old rows, create a pool of
// new ones and let showInviteRows fill them. Call it after the players have been inserted, since
// the pool size and the scroll extent are worked out from their count.
void spreaderUI::loadSpreaderInviteFriendList()
{
    sort();
    // Must come before the children are removed, because the selected mark belongs to one of those
    // rows.
    hideSelectItem();
    UI* list = part(m_pInviteListPage, "list");
    if (!list)
        return;
    // These refer to elements inside the old rows, so they are emptied before the rows go.
    m_selectMarks.clear();
    m_inviteRows.clear();
    m_pSelectedMark = nullptr;
    m_selectedPlayer = 0;
    list->removeAllChildrenWithCleanup(true);
    m_rowPool.clear();
    if (auto* scroll = dynamic_cast<UIScrollView*>(list))
        scroll->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    m_pInviteList = list;
    // Rows for what the list shows: as many as its height holds, with rows to spare at
    // either end, filled anew as it scrolls; a bare element where the last entry's row
    // stands gives the list its whole extent.
    const size_t count = m_invitePlayers.size();
    UI* first = count == 0 ? nullptr : list->loadChild(kInviteRowLayout);
    if (!first)
        return;
    const float height = static_cast<float>(first->getHeight());
    // Enough rows for the list height plus two row heights, and 4 more to spare. The loop below
    // also stops at the player count, so 3 players never get more than 3 rows.
    const size_t fit = static_cast<size_t>((static_cast<float>(list->getHeight()) + 2.f * height) / kInviteRowStep) + 4;
    m_rowPool.push_back(first);
    while (m_rowPool.size() < std::min(count, fit)) {
        UI* row = list->loadChild(kInviteRowLayout);
        // Failing to load another row is not fatal: the list works with the rows made so far, at
        // least the first one.
        if (!row)
            break;
        m_rowPool.push_back(row);
    }
    // Needed only when some players have no row of their own. With a row for each player, the last
    // row already marks the end of the list.
    if (m_rowPool.size() < count) {
        UI* extent = UI::node();
        extent->setSize(first->getWidth(), first->getHeight());
        extent->setPosition(static_cast<float>(list->getWidth()) / 2.f, inviteRowY(list, count - 1));
        extent->setIgnoreTouch(true);
        list->addChild(extent);
    }
    // The first index worked out by showInviteRows is at most count minus the pool size, so it can
    // never equal count and the first call always fills the rows.
    m_firstShown = count;  // none filled yet
    // Checks the scroll position again on each update. This is cheap, since showInviteRows returns
    // early while the first row to show is unchanged.
    list->setUpdateFunc([](UI* view, float) {
        spreaderUI::Instance()->showInviteRows(view);
        return false;
    });
    showInviteRows(list);
}

// The one formula for where entry n stands. The rows, the extent element and the scroll
// calculation all use it and must agree, or rows would be filled for the wrong scroll position.
float spreaderUI::inviteRowY(UI* list, size_t n)
{
    return static_cast<float>(list->getHeight()) / 2.f - kInviteRowStep * static_cast<float>(n) - 15.f;
}

// Moves the pooled rows to the entries now in view and refills them. The row and mark maps
// therefore cover only the entries that currently have a row.
void spreaderUI::showInviteRows(UI* list)
{
    if (list != m_pInviteList || m_rowPool.empty())
        return;
    // Row n stands at inviteRowY(n) and is drawn shifted up by the scroll offset: the first
    // row filled is the one spare above the first that reaches into the list's top edge.
    const size_t count = m_invitePlayers.size();
    const size_t pool = m_rowPool.size();
    const auto* scroll = dynamic_cast<UIScrollView*>(list);
    const float offset = scroll ? scroll->getStartPos().y : 0.f;
    const float above = inviteRowY(list, 0) + offset - static_cast<float>(list->getHeight()) -
                        static_cast<float>(m_rowPool.front()->getHeight());
    // Counts the rows that lie wholly above the top edge, rounded up. If `above` equals 2.5 row
    // steps, `reaching` is 3 and the first row filled is entry 2; at the top of the list both are
    // 0.
    const long reaching = above <= 0.f ? 0 : static_cast<long>(std::ceil(above / kInviteRowStep));
    // The cap keeps first + k inside the list: 20 players and 12 rows allow a first index of 8 at
    // most. It relies on the pool never being larger than the player list, which the loading
    // function ensures.
    const size_t first = std::min(static_cast<size_t>(std::max(0L, reaching - 1)), count - pool);
    if (first == m_firstShown)
        return;
    m_firstShown = first;
    // Rows are about to change players, so the old id-to-row pairs would point to the wrong
    // player.
    m_selectMarks.clear();
    m_inviteRows.clear();
    const float x = static_cast<float>(list->getWidth()) / 2.f;
    for (size_t k = 0; k < pool; ++k) {
        UI* row = m_rowPool[k];
        const pk::inviteList& player = m_invitePlayers[first + k];
        m_inviteRows[player.playerId] = row;
        row->setVisible(true);
        row->setPosition(x, inviteRowY(list, first + k));
        if (UI* touch = part(row, "null1")) {
            // The full 64-bit player id travels on the touch element; onClickWindow reads it from
            // there.
            touch->setParam64(player.playerId);
            touch->setEvent(TE_CLICK, onClickWindow, nullptr);
        }
        if (UI* mark = part(row, "ItemSelect1")) {
            // The selection is remembered by player id and not by row, so it reappears when that
            // player scrolls back into view. Id 0 stands for no selection.
            const bool selected = m_selectedPlayer != 0 && player.playerId == m_selectedPlayer;
            mark->setVisible(selected);
            mark->setIgnoreTouch(true);
            m_selectMarks[player.playerId] = mark;
            if (selected)
                m_pSelectedMark = mark;
        }
        fillInviteRow(row, player);
    }
}

// Moves the selection to the given player. An id without a mark among the filled rows just clears
// the old selection, and m_selectedPlayer stays 0.
void spreaderUI::showSelectItem(long long id)
{
    if (m_pMainWindow && m_pSelectedMark)
        m_pSelectedMark->setVisible(false);
    m_selectedPlayer = 0;
    const auto it = m_selectMarks.find(id);
    if (it != m_selectMarks.end() && it->second) {
        it->second->setVisible(true);
        m_pSelectedMark = it->second;
        m_selectedPlayer = id;
    }
}

void spreaderUI::hideSelectItem()
{
    if (m_pMainWindow && m_pSelectedMark)
        m_pSelectedMark->setVisible(false);
    m_selectedPlayer = 0;
}

UI* spreaderUI::getInviteAwardRow(int id) const { return rowOf(m_inviteAwardRows, id); }
UI* spreaderUI::getInviteedAwardRow(int id) const { return rowOf(m_inviteedAwardRows, id); }
// Gives null for a player who is in the list but scrolled out of the filled rows, so a null here
// does not mean the player is unknown.
UI* spreaderUI::getInviteRow(long long id) const
{
    const auto it = m_inviteRows.find(id);
    return it == m_inviteRows.end() ? nullptr : it->second;
}

// ---- callbacks ---------------------------------------------------------------------------

void OnBtnCloseSpreader(UI*, void*)
{
    spreaderUI::Instance()->open(false);
    rightPopMenu::Instance()->open(false);
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
}

void OnBtnInviteed(UI*, void*)
{
    spreaderUI* s = spreaderUI::Instance();
    s->openSpreaderInviteMainWindow(false);
    s->openSpreaderInviteedMainWindow(true);
    s->openSpreaderInviteListMainWindow(false);
    rightPopMenu::Instance()->open(false);
    markTab(1);
}

void OnBtnInvite(UI*, void*)
{
    spreaderUI* s = spreaderUI::Instance();
    s->openSpreaderInviteMainWindow(true);
    s->openSpreaderInviteedMainWindow(false);
    s->openSpreaderInviteListMainWindow(false);
    // Updates the rows from the players held now, before the request goes out, so awards still
    // short of their number show current progress at once.
    s->setSpreaderInviteNoGetAwardState();
    rightPopMenu::Instance()->open(false);
    pk::U2GS_SpreaderInviteGetAwardCondition ask;
    ask.Send();
    markTab(2);
}

// Hides the other two pages and asks for the list, but does not show the list page itself. That
// takes openSpreaderInviteListMainWindow(true), with loadSpreaderInviteFriendList to fill it.
void OnBtnInviteList(UI*, void*)
{
    spreaderUI* s = spreaderUI::Instance();
    s->openSpreaderInviteMainWindow(false);
    s->openSpreaderInviteedMainWindow(false);
    pk::U2GS_SpreaderOpenInviteList ask;
    ask.Send();
    markTab(3);
}

void OnBtnInviteedOk(UI*, void*)
{
    const std::string code = spreaderUI::Instance()->getInviteCode();
    if (code.empty()) {
        game::showTextTip(1416);
        return;
    }
    pk::U2GS_Spreader bind;
    bind.code = code;
    bind.Send();
}

void OnBtnSendInviteCode(UI*, void*) {}

void onSpreaderInviteGetAwardWindow(UI* ui, void*)
{
    const int id = static_cast<int>(userWord(ui));
    if (id == 0)
        return;
    // Only an id present in the table is sent. The row is not changed here;
    // setSpreaderInviteAwardSucc marks it claimed.
    if (spreaderCfg::Instance()->getSpreaderInviteOfID(id)) {
        pk::U2GS_SpreaderInviteGetAward claim;
        claim.awardId = id;
        claim.Send();
    } else {
        game::showTextTip(1403);
    }
}

void onSpreaderInviteedGetAwardWindow(UI* ui, void*)
{
    const int id = static_cast<int>(userWord(ui));
    if (id == 0)
        return;
    // Checked before the table lookup: while this variable is 0 no claim is sent for any award,
    // and the player sees text 1401 instead.
    if (Variant::instance().getPlayerVariant(40) == 0) {
        game::showTextTip(1401);
        return;
    }
    if (spreaderCfg::Instance()->getSpreaderInviteedOfID(id)) {
        pk::U2GS_SpreaderInviteedGetAward claim;
        claim.awardId = id;
        claim.Send();
    } else {
        game::showTextTip(1403);
    }
}

void onSpreaderInviteClickItemWindow(UI* ui, void*) { giftTip(ui, s_lastInviteGiftItem); }
void onSpreaderInviteedClickItemWindow(UI* ui, void*) { giftTip(ui, s_lastInviteedGiftItem); }

// Handles a tap on a player row: selects the player and opens a menu of four actions for that
// player. The id goes along as the menu's value and comes back to onClickButton, so nothing has to
// be remembered in between.
void onClickWindow(UI* ui, void*)
{
    const long long id = ui ? ui->getParam64() : 0;
    spreaderUI* s = spreaderUI::Instance();
    if (id == 0 || !s || !rightPopMenu::Instance())
        return;
    s->showSelectItem(id);
    std::vector<rightMenuButton> entries;
    // Kinds 1 to 4 take texts 1408 to 1411 and match the cases in onClickButton, so the two must
    // be changed together.
    for (int kind = 1; kind <= 4; ++kind)
        entries.push_back({kind, text(1407 + kind)});
    if (UI* panel =
            rightPopMenu::Instance()->createRightPopMenu(s->getSpreaderMainWindow(), onClickButton, entries, id)) {
        // Placed after creation because the panel's height depends on the number of entries. A row
        // element 200 wide at x 100 gives x 368 (100 + 100 + 168); at y 300 the 284 high panel
        // gets y 36.
        panel->setPosition(ui->getPositionX() + static_cast<float>(ui->getWidth() / 2) +
                               static_cast<float>(panel->getWidth()),
                           ui->getPositionY() - static_cast<float>(panel->getHeight()) + 20.f);
    }
}

void onClickButton(void* kind, long long id)
{
    const intptr_t action = reinterpret_cast<intptr_t>(kind);
    spreaderUI* s = spreaderUI::Instance();
    if (action == 0 || !s)
        return;
    // May be null if the player is no longer held. Actions that need the name then do nothing,
    // while looking at the player and the team invitation work with the id alone.
    const pk::inviteList* entry = s->getInvitePlayerInfo(id);
    switch (action) {
    case 1: {
        pk::RequestLookPlayer look;
        look.playerId = id;
        look.Send();
        break;
    }
    case 2:
        if (entry) {
            CChat::instance()->setChatToPlayer(entry->name);
            CChat::instance()->switchChatUI(ChatUI_Middle);
        }
        break;
    case 3:
        if (entry)
            CPlayerTrade::InviteTrade(id, entry->name);
        break;
    case 4: CTeam_logicCfg::Instance()->inviteCreateJoinTeam(id); break;
    case 5:
        if (entry)
            CMailWriteUI::Instance()->initWithIDAndName(id, entry->name);
        break;
    case 6:
        if (entry)
            CFlowersUI::instance()->Open(id, entry->name);
        break;
    default: break;
    }
}

namespace {

// Ties uninit to the Leaving phase, so players, rows and selection are dropped there without a
// call from the window code.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "spreaderUI::uninit", [] { spreaderUI::Instance()->uninit(); }),
};

}  // namespace
