/*
 * Runs the battlefield windows from enrolment to leaving. Server messages, buttons and question
 * boxes act on one CBattleUI, whose ChangeState shows and hides windows for one of five states;
 * the usual path is None, Enrolled, MayEnter, InBattle, Finished and back to None. Both countdowns
 * live in Update, which the score board drives through BattleUpdateFunc. Texts that name the
 * battlefield depend on m_mapId, so a message handler has to store the id first. The callbacks are
 * free functions and reach the object through instance().
 */
#include "gameui/battle/CBattleUI.h"

#include <algorithm>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/actor/MotionManager.h"
#include "game/map/MapSettingCfg.h"
#include "protocol/pk_player_campbattle.h"

namespace {

constexpr const char* kScore = "BattleScore.ui";
constexpr const char* kResult = "Rank_Battle.ui";
constexpr const char* kRow = "Rank_BattleList.ui";
constexpr const char* kStart = "BattleStartTime.ui";
constexpr const char* kEnroll = "BattleEnroll.ui";
// Each new second pops to scale 6 and shrinks by 7 per second to 1.5. That takes 4.5 / 7, about
// 0.64 s, so a digit is at rest before the next one is due.
constexpr float kPopScale = 6.f;
constexpr float kRestScale = 1.5f;
constexpr float kShrinkRate = 7.f;

// A table text filled through the checked formatter.
template <class... A>
std::string textf(int id, const A&... args)
{
    // The table text is itself the format string, so its placeholders have to agree with args in
    // number and type.
    return checkedFormat(text(id).c_str(), args...);
}

void show(UI* e, bool on)
{
    if (e)
        e->setVisible(on);
}

void setText(UI* e, const std::string& s)
{
    if (e)
        e->setText(s);
}

// A name the layout lacks is skipped, so one missing button leaves the others working.
void bind(UI* window, const char* name, UIEventFun fun, void* data = nullptr)
{
    if (UI* e = uiparts::part(window, name))
        e->setEvent(TE_CLICK, fun, data);
}

// Looks for a registered window first, so a repeated init takes up the loaded one instead of
// loading it again.
UI* loadWindow(const char* name)
{
    UIManager* ui = UIManager::Instance();
    UI* window = ui->findUI(name);
    return window ? window : ui->loadUI(name, true, 0);
}

// A row layout made as a plain element tree, not registered as a window.
UI* loadRow()
{
    UIDataGroup group;
    if (!group.Load(kRow))
        return nullptr;
    UI* root = group.createUIBase();
    if (root)
        root->setName(kRow);
    return root;
}

void stopHeroWalk()
{
    if (CPlayer* hero = game::heroPlayer())
        if (RoutingModule* routing = hero->GetRoutingModule())
            routing->ClientStopMove();
}

void sendLeave() { pk::U2GS_LeaveBattleScene{}.Send(); }

void LeaveBattleAsk(enMSG answer, void*, void*)
{
    if (answer == MSG_YES)
        CBattleUI::instance()->leaveScene();
}

// m_state is not touched here, so as long as it is MayEnter the main map button can ask again.
void BattleEnterAskBox(enMSG answer, void*, void*)
{
    if (answer != MSG_YES)
        return;
    pk::U2GS_SureEnterBattle{}.Send();
    stopHeroWalk();
}

// Goes back to None at once, without waiting for the server to confirm.
void BattleLeaveEnrollAsk(enMSG answer, void*, void*)
{
    if (answer != MSG_YES)
        return;
    pk::U2GS_leaveCampusBattle{}.Send();
    CBattleUI::instance()->ChangeState(eBattleState_None);
}

// T is deduced because the sort keys have different integer types. The comparison must stay
// strict: std::stable_sort needs equal members to compare false both ways, which >= would break.
template <class T>
bool greater(const BattleMember& a, const BattleMember& b, T BattleMember::*key)
{
    return a.*key > b.*key;
}

}  // namespace

CBattleUI* CBattleUI::instance() { return initOnce(Singleton<CBattleUI>::instance()); }

// Builds the windows in order and returns at the first missing one, leaving m_bInit false because
// only the last line sets it. A later call can start over: loadWindow finds windows already
// registered, and the list is emptied before new rows go in, so rows do not double.
void CBattleUI::init()
{
    m_scoreUI = loadWindow(kScore);
    // Cleared first, because an early return after the list is emptied would otherwise leave
    // pointers to removed rows.
    std::fill(std::begin(m_rows), std::end(m_rows), nullptr);
    if (!m_scoreUI)
        return;
    // Ties Update to the score board: both countdowns advance through this callback, not through a
    // frame step of their own.
    m_scoreUI->setUpdateFunc(BattleUpdateFunc);
    m_scoreUI->setVisible(false);

    m_resultUI = preparePanelWindow(loadWindow(kResult));
    if (!m_resultUI)
        return;
    if (auto* list = m_resultUI->find<UIScrollView>("List")) {
        list->removeAllChildrenWithCleanup(true);
        UIData mark;
        mark.m_width = 690;
        mark.m_height = 45;
        mark.m_align = 4;
        mark.m_strImage = "TargetLock.png";
        m_highlight = mark.createUI();
        if (m_highlight) {
            m_highlight->setPosition(0.f, 0.f);
            m_highlight->setVisible(false);
            list->addChild(m_highlight);
        }
        list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        for (int i = 0; i < kRows; ++i) {
            // A failed row ends the loop. The remaining entries of m_rows stay null, which
            // UpdateResultUI and highlightRow allow for.
            UI* row = loadRow();
            if (!row)
                break;
            row->setSize(695, 42);
            // Rows step down by 45, the height of the highlight: row 0 sits at y = 210, row 1 at
            // 165 and row 49 at -1995.
            row->setPosition(5.f, 210.f - 45.f * static_cast<float>(i));
            setText(row->findUI("PlayerName"), checkedFormat("%d", i));
            list->addChild(row);
            m_rows[i] = row;
        }
    }
    const std::pair<const char*, UIEventFun> buttons[] = {
        {"titleName", onNameTitleUP},          {"titleCamp", onCampTitleUP},     {"titleSkill", onSkillTitleUP},
        {"titleDead", onDeadTitleUP},          {"titleDamage", onDamageTitleUP}, {"CloseButton1", onResultCloseBtnUP},
        {"Button11", onResultLeaveBattleBtnUP}};
    for (const auto& [name, fun] : buttons)
        bind(m_resultUI, name, fun);
    // The leave countdown is written inside the result window, so it can be read only while that
    // window is open.
    m_leaveText = m_resultUI->findUI("leaveText");

    m_startUI = loadWindow(kStart);
    if (!m_startUI)
        return;
    m_startUI->setIgnoreTouch(true);
    m_startUI->setVisible(false);
    m_number = m_startUI->findUI("number");

    m_enrollUI = preparePanelWindow(loadWindow(kEnroll));
    if (!m_enrollUI)
        return;
    bind(m_enrollUI, "YES", OnBattleEnrollUIYes);
    bind(m_enrollUI, "NO", OnBattleEnrollUINO);

    ShowBattleMainBtn(false);
    m_bInit = true;
}

// The rows, the highlight, the number and the leave text are elements inside the windows, so they
// are forgotten together with them; a kept pointer would dangle once its window is gone.
void CBattleUI::unInit()
{
    m_highlight = nullptr;
    m_mapId = 0;
    m_scoreUI = m_resultUI = m_startUI = m_number = m_leaveText = m_enrollUI = nullptr;
    std::fill(std::begin(m_rows), std::end(m_rows), nullptr);
    m_state = eBattleState_None;
    m_bInit = false;
}

// On false, name is left untouched, so callers have to test the result before using it.
bool CBattleUI::mapName(std::string& name) const
{
    const MapSettingData* setting = MapSettingCfg::instance()->getMapSettingCfgData(m_mapId);
    if (!setting)
        return false;
    name = setting->name;
    return true;
}

// ---- server messages -------------------------------------------------------------------

void CBattleUI::OnBattleResultList(pk::BattleResultList* msg)
{
    // Ends the wait that OnBattleBtnCheck opened when it asked for this list.
    CWaitingUI::instance()->Close();
    // The new list replaces the old one in the order received, so an earlier sort by a title does
    // not carry over.
    m_members.clear();
    for (const pk::battleResult& r : msg->results)
        m_members.push_back({r.playerId, r.name, r.camp, r.kills, r.deaths, r.damage, r.value});
    UpdateResultUI();
    ShowResultUI(true);
}

void CBattleUI::OnGS2U_BattleEnrollResult(pk::GS2U_BattleEnrollResult* msg)
{
    const int code = msg->result;
    if (code == 1) {
        m_mapId = msg->mapId;
        std::string name;
        if (mapName(name))
            game::showTip(textf(881, name));
        // An unknown map costs only the tip; the enrolment still counts.
        ChangeState(eBattleState_Enrolled);
    } else if (code >= -7 && code <= -1) {
        // Subtracting the negative code counts up from 881: -1 gives 882, -7 gives 888. The next
        // id, 889, is the leave countdown's text, so -8 has an id of its own.
        game::showTextTip(881 - code);
    } else if (code == -8) {
        game::showTextTip(934);
    }
}

void CBattleUI::OnGS2U_sendEnrollInfo(pk::GS2U_sendEnrollInfo* msg)
{
    CWaitingUI::instance()->Close();
    OpenEnrollUI(msg->unused2, msg->count);
}

void CBattleUI::OnGS2U_NowCanEnterBattle(pk::GS2U_NowCanEnterBattle* msg)
{
    // Stored first because mapName and askEnter read it. For a map without a setting the id is
    // kept, but there is neither a question nor a change of state.
    m_mapId = msg->mapId;
    std::string name;
    if (!mapName(name))
        return;
    askEnter();
    ChangeState(eBattleState_MayEnter);
}

void CBattleUI::OnGS2U_EnterBattleResult(pk::GS2U_EnterBattleResult* msg)
{
    if (msg->result == -1)
        game::showTextTip(935);
    else if (msg->result == -2)
        game::showTextTip(936);
}

void CBattleUI::OnGS2U_BattleScore(pk::GS2U_BattleScore* msg)
{
    // UpdateScoreUI ends by showing the board, so a score arriving in another state would open it
    // there.
    if (m_state != eBattleState_InBattle)
        return;
    m_score1 = msg->score1;
    m_score2 = msg->score2;
    UpdateScoreUI();
}

// Only a battle in progress goes on to the result list and the leave countdown; an end received
// while enrolled or waiting to enter clears back to None.
void CBattleUI::OnGS2U_BattleEnd(pk::GS2U_BattleEnd*)
{
    ChangeState(m_state == eBattleState_InBattle ? eBattleState_Finished : eBattleState_None);
}

// Only stores the seconds. Update counts them down in InBattle alone, so a value that arrives
// earlier waits unchanged.
void CBattleUI::OnGS2U_LeftOpenTime(pk::GS2U_LeftOpenTime* msg) { m_startTime = static_cast<float>(msg->seconds); }

// ---- states -----------------------------------------------------------------------------

void CBattleUI::ChangeState(int state)
{
    // m_state is written after the switch, so the calls in a case still run under the old state.
    switch (state) {
    case eBattleState_None:
        show(m_startUI, false);
        ShowBattleMainBtn(false);
        ShowScoreUI(false);
        CloseEnrollUI();
        break;
    case eBattleState_Enrolled:
        // Enrolled is the one state that leaves the enrolment window as it is.
        show(m_startUI, false);
        ShowBattleMainBtn(true);
        ShowScoreUI(false);
        break;
    case eBattleState_MayEnter:
        show(m_startUI, false);
        ShowBattleMainBtn(true);
        ShowScoreUI(false);
        CloseEnrollUI();
        break;
    case eBattleState_InBattle:
        ShowBattleMainBtn(true);
        // Zeroed before UpdateScoreUI writes the scores and opens the board, so the previous
        // battle's score does not show at the start.
        m_score1 = m_score2 = 0;
        UpdateScoreUI();
        // Removes countdown text left from an earlier battle, since the result list can also be
        // opened during this one.
        setText(m_leaveText, "");
        CloseEnrollUI();
        break;
    case eBattleState_Finished:
        show(m_startUI, false);
        ShowBattleMainBtn(false);
        // The score board is not hidden here; its frame callback still has the leave countdown to
        // run.
        ShowResultUI(true);
        m_leaveTime = kLeaveSeconds;
        setText(m_leaveText, "");
        CloseEnrollUI();
        break;
    default: return;
    }
    m_state = state;
}

void CBattleUI::OnBattleBtnCheck()
{
    switch (m_state) {
    case eBattleState_None:
    case eBattleState_Finished: ShowBattleMainBtn(false); break;
    case eBattleState_Enrolled:
        // The waiting window stays until OnGS2U_sendEnrollInfo closes it.
        CWaitingUI::instance()->Open();
        pk::U2GS_requestEnrollInfo{}.Send();
        break;
    case eBattleState_MayEnter: askEnter(); break;
    case eBattleState_InBattle:
        CWaitingUI::instance()->Open();
        pk::U2GS_RequestBattleResultList{}.Send();
        break;
    default: break;
    }
}

void CBattleUI::askEnter()
{
    std::string name;
    if (!mapName(name))
        return;
    MessageBoxUI::UIMessageBox(text(36), textf(877, name), 3, BattleEnterAskBox, text(878), text(879), nullptr,
                               nullptr);
}

void CBattleUI::leaveScene()
{
    sendLeave();
    ShowResultUI(false);
    stopHeroWalk();
}

// ---- windows ----------------------------------------------------------------------------

void CBattleUI::ShowBattleMainBtn(bool visible)
{
    // The button belongs to the main map panel and is looked up on each call. Without that panel
    // the change is dropped, not remembered for later.
    if (UI* panel = UIManager::Instance()->findUI("Main_Map.ui"))
        show(panel->findUI("Battle1"), visible);
}

// The board and the task shortcut trade places: showing one hides the other.
void CBattleUI::ShowScoreUI(bool visible)
{
    show(m_scoreUI, visible);
    show(UIManager::Instance()->findUI("TaskShortCutUI.ui"), !visible);
}

void CBattleUI::UpdateScoreUI()
{
    if (m_scoreUI) {
        setText(m_scoreUI->findUI("Score1"), checkedFormat("%d", m_score1));
        setText(m_scoreUI->findUI("Score2"), checkedFormat("%d", m_score2));
    }
    // Updating also opens the board, which is how InBattle brings it up.
    ShowScoreUI(true);
}

void CBattleUI::ShowResultUI(bool visible)
{
    if (!m_resultUI)
        return;
    if (visible)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_resultUI);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(m_resultUI);
}

void CBattleUI::OpenEnrollUI(int, int value)
{
    std::string name;
    UI* box = uiparts::part(m_enrollUI, "textBox");
    // Without the text box or the map's setting the window is not opened, so it does not come up
    // with an outdated text.
    if (!box || !mapName(name))
        return;
    box->setText(textf(874, name, value));
    CMainUIOpenCloseHandle::instance()->OpenUI(m_enrollUI);
}

void CBattleUI::CloseEnrollUI()
{
    if (m_enrollUI)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_enrollUI);
}

// Pours m_members into the fixed rows in their current order. A null row uses up no member,
// because next advances only for a row that exists. With 3 members and all rows built, rows 0 to 2
// are filled and 3 to 49 hidden; members beyond the last row stay unseen until a sort moves them
// up.
void CBattleUI::UpdateResultUI()
{
    size_t next = 0;
    for (UI* row : m_rows) {
        if (!row)
            continue;
        if (next >= m_members.size()) {
            row->setVisible(false);
            continue;
        }
        const BattleMember& m = m_members[next++];
        row->setVisible(true);
        // Only two sides are told apart: any camp value other than 4 gets the second style and
        // name.
        const int style = m.camp == 4 ? 14 : 13;
        const std::string camp = text(m.camp == 4 ? 1568 : 1567);
        // The name goes between markup tags, so it is escaped; otherwise characters in it could be
        // read as markup and spoil the row.
        setText(row->findUI("PlayerName"), checkedFormat("<O=%d>%s</O>", style, MarkupEscape(m.name)));
        setText(row->findUI("Camp"), checkedFormat("<O=%d>%s</O>", style, MarkupEscape(camp)));
        setText(row->findUI("Killer"), checkedFormat("<O=%d>%d</O>", style, int(m.kills)));
        setText(row->findUI("Dead"), checkedFormat("<O=%d>%d</O>", style, int(m.deaths)));
        setText(row->findUI("DamageRe"), checkedFormat("<O=%d>%d</O>", style, m.damage));
        if (UI* check = row->findUI("check")) {
            check->setParam64(m.playerId);
            // The row travels as event data, so OnResultUIMemberCheck can place the highlight
            // without a search.
            check->setEvent(TE_CLICK, OnResultUIMemberCheck, row);
        }
    }
}

void CBattleUI::highlightRow(UI* row)
{
    if (!m_highlight || !row)
        return;
    // The highlight and the rows are children of the same list, so the position can be copied
    // without conversion.
    m_highlight->setPosition(row->getPosition());
    m_highlight->setVisible(true);
}

void CBattleUI::sortMembers(int key)
{
    // Generic because the field pointers differ in type. Stability lets sorts build on each other:
    // by damage and then by camp lists each camp with its highest damage first.
    auto by = [this](auto field) {
        std::stable_sort(m_members.begin(), m_members.end(),
                         [field](const BattleMember& a, const BattleMember& b) { return greater(a, b, field); });
    };
    switch (key) {
    case 0: by(&BattleMember::playerId); break;
    case 1: by(&BattleMember::camp); break;
    case 2: by(&BattleMember::kills); break;
    case 3: by(&BattleMember::deaths); break;
    case 4: by(&BattleMember::damage); break;
    default: break;
    }
}

void CBattleUI::Update(float dt)
{
    if (m_state == eBattleState_InBattle && m_startTime > 0.f) {
        show(m_startUI, true);
        m_startTime -= dt;
        // The cast drops the fraction, so 9.98 shows 9 and the last second shows 0.
        const std::string number = checkedFormat("%d", static_cast<int>(m_startTime));
        if (!m_number)
            return;
        // Comparing with the text on screen restarts the pop once per new number, not on each
        // frame.
        if (m_number->getText() != number) {
            m_number->setScale(kPopScale);
            const eng::Size size(static_cast<float>(m_number->getWidth()), static_cast<float>(m_number->getHeight()));
            m_number->setText(number, 0, size, 17, "Font/1.fnt", false);
        }
        if (m_number->getScale() <= kRestScale) {
            m_number->setScale(kRestScale);
            // The overlay goes only after the 0 has shrunk to rest; clearing m_startTime then ends
            // this branch.
            if (m_number->getText() == "0") {
                show(m_startUI, false);
                m_startTime = 0.f;
            }
        } else {
            m_number->setScale(m_number->getScale() - dt * kShrinkRate);
        }
    } else if (m_state == eBattleState_Finished) {
        if (m_leaveTime > 0.f) {
            m_leaveTime -= dt;
            setText(m_leaveText, textf(889, static_cast<int>(m_leaveTime)));
        } else {
            setText(m_leaveText, "");
            // Moving to None ends this branch, so the request goes out once from here and not on
            // every frame.
            sendLeave();
            ChangeState(eBattleState_None);
            ShowResultUI(false);
        }
    }
}

// ---- callbacks ----------------------------------------------------------------------------

namespace {
// Sorting changes only m_members, so the rows have to be filled again afterwards.
void sortBy(int key)
{
    CBattleUI::instance()->sortMembers(key);
    CBattleUI::instance()->UpdateResultUI();
}
}  // namespace

// Key 0 orders by player id, not by the letters of the name.
void onNameTitleUP(UI*, void*) { sortBy(0); }
void onCampTitleUP(UI*, void*) { sortBy(1); }
void onSkillTitleUP(UI*, void*) { sortBy(2); }
void onDeadTitleUP(UI*, void*) { sortBy(3); }
void onDamageTitleUP(UI*, void*) { sortBy(4); }

// After the battle, closing the list also means leaving; in other states only the window closes.
void onResultCloseBtnUP(UI*, void*)
{
    CBattleUI* battle = CBattleUI::instance();
    battle->ShowResultUI(false);
    if (battle->getState() == eBattleState_Finished)
        battle->leaveScene();
}

// Leaves without a question once the battle is finished; otherwise LeaveBattleAsk does it on a
// yes.
void onResultLeaveBattleBtnUP(UI*, void*)
{
    CBattleUI* battle = CBattleUI::instance();
    if (battle->getState() == eBattleState_Finished)
        battle->leaveScene();
    else
        MessageBoxUI::UIMessageBox(text(36), text(880), 3, LeaveBattleAsk, nullptr, nullptr);
}

void OnBattleEnrollUIYes(UI*, void*) { CBattleUI::instance()->CloseEnrollUI(); }

// The window closes whether or not the question is asked; the enrolment is given up only by a yes
// in BattleLeaveEnrollAsk. mapName is private, so the setting is looked up here directly.
void OnBattleEnrollUINO(UI*, void*)
{
    CBattleUI* battle = CBattleUI::instance();
    std::string name;
    const MapSettingData* setting = MapSettingCfg::instance()->getMapSettingCfgData(battle->getMapId());
    if (battle->getState() == eBattleState_Enrolled && setting)
        MessageBoxUI::UIMessageBox(text(36), textf(876, setting->name), 3, BattleLeaveEnrollAsk, nullptr, nullptr);
    battle->CloseEnrollUI();
}

void OnResultUIMemberCheck(UI*, void* row) { CBattleUI::instance()->highlightRow(static_cast<UI*>(row)); }

bool BattleUpdateFunc(UI*, float dt)
{
    CBattleUI::instance()->Update(dt);
    return false;  // the board's children update as usual
}

namespace {

// Leaving turns m_bInit false, so the next instance() builds the windows again.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CBattleUI::unInit", [] { CBattleUI::instance()->unInit(); }),
};

}  // namespace
