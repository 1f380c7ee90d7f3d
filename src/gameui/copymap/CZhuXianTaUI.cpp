/*
 * Builds the tower window and its ranking rewards panel, fills them from the server's replies and
 * turns button touches into requests. Two callers ask for data and a reply follows: it either
 * redraws the window or starts the finish effect for a cleared pass. That effect counts down on a
 * borrowed HUD element, whose update callback then opens the window or requests the next pass.
 * Flags and item ids travel in the user data of the UI elements, so the click handlers need no
 * state of their own. The countdown is shared by the request guard, the callback and the map
 * change.
 */
#include "gameui/copymap/CZhuXianTaUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "game/map/Map.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/copymap/ZXTAwardCfg.h"
#include "gameui/copymap/ZXTCfg.h"
#include "gameui/daily/CPartExpManager.h"
#include "gameui/top/CTopUi.h"
#include "protocol/pk_player_dungeons.h"

namespace {

constexpr const char* kWindow = "KillGodT.ui";
constexpr const char* kAwardWindow = "KillGodT_info.ui";
constexpr const char* kPictures[] = {"Origin/Skip.png", "Origin/zhuxianta.png"};
constexpr const char* kHudWindow = "Main_Exp.ui";
constexpr const char* kHudTimer = "ctr10";
constexpr int kAwardRows = 3, kAwardColumns = 4;
// The award cells of ranking positions 1 to 3, in the order they fill.
constexpr int kAwardHeads[kAwardRows][kAwardColumns] = {{3, 1, 2, 10}, {5, 4, 7, 11}, {6, 8, 9, 12}};
// Where the storey marker stands on storeys 1 to 7.
constexpr float kMarkerX[7] = {-258, -163, -306, -172, -293, -178, -264};
constexpr float kMarkerY[7] = {-233, -146, -82, -37, -1, 48, 124};

// Seconds left of the finish effect, 0 when none runs. While it is positive, sendRequestMessage()
// sends nothing, so each way of ending the effect has to set it back to 0.
float g_effectSeconds = 0.f;
int g_shownItem = 0;

// Packs a bool into a user data pointer: true becomes the pointer value 1, false becomes null. The
// result is a mere marker and must not be dereferenced; dataFlag() reads it back by testing for
// null.
void* flagData(bool on) { return reinterpret_cast<void*>(static_cast<intptr_t>(on ? 1 : 0)); }
bool dataFlag(const UI* e) { return e && e->getUserData() != nullptr; }

template <class Msg>
void sendEmpty()
{
    Msg request{};
    request.Send();
}

void loadPictures()
{
    for (const char* p : kPictures)
        ImageCenter::instance().LoadResource(p);
}

// Looks the element up by name on each call instead of keeping it, so the result can be compared
// with m_borrowed to tell whether that pointer still refers to the current HUD.
UI* hudTimer()
{
    UI* hud = UIManager::Instance()->findUI(kHudWindow);
    return uiparts::part(hud, kHudTimer);
}

bool onTowerMap()
{
    Map* map = RootScene::GetMap();
    return map && ZXTCfg::instance()->isZXTCopyMap(map->getMapID());
}

// Sends the leave request and closes the tower windows at once, without waiting for the server's
// answer.
void leaveTower()
{
    sendEmpty<pk::U2GS_LeaveCopyMap>();
    CZhuXianTaUI::instance()->show(false);
}

void onEnterAsk(enMSG answer, void*, void*)
{
    if (answer == MSG_YES)
        sendEmpty<pk::U2GS_EnterZXT>();
}
void onResetAsk(enMSG answer, void*, void*)
{
    if (answer == MSG_YES)
        sendEmpty<pk::U2GS_RequestResetZXT>();
}
void onLeaveAsk(enMSG answer, void*, void*)
{
    if (answer == MSG_YES)
        leaveTower();
}
void ask(int textId, MessageBoxFun answer)
{
    MessageBoxUI::UIMessageBox(text(36), text(textId), 3, answer, nullptr, nullptr);
}

// The button's flag is the passed state of the last tower data reply, so the question differs
// between repeating an open pass (1006) and going on after a cleared one (1007). The request
// itself is the same and is sent only on a yes.
void OnZXTEnterBtnUP(UI* button, void*) { ask(dataFlag(button) ? 1007 : 1006, onEnterAsk); }
void OnZXTResetBtnUP(UI*, void*) { ask(1005, onResetAsk); }
// The flag is the finished state from the last reply. With it set the hero leaves without being
// asked; otherwise question 1022 must be answered with yes first.
void OnZXTLeaveBtnUP(UI* button, void*)
{
    if (dataFlag(button))
        leaveTower();
    else
        ask(1022, onLeaveAsk);
}
void OnZXTClostBtnUP(UI*, void*) { CZhuXianTaUI::instance()->show(false); }
void OnZXTAwardAboutBtnUP(UI*, void*) { CZhuXianTaUI::instance()->showAwardUI(true); }
void OnZXTAwardUIClostBtnUP(UI*, void*) { CZhuXianTaUI::instance()->showAwardUI(false); }
void OnShowZXTRankBtnUP(UI* button, void*)
{
    CTopUi::instance()->show(true);
    BtnOnEnterZXTTop(button, reinterpret_cast<void*>(static_cast<intptr_t>(4)));
}
void OnChangeAutoNextSelect(UI*, void*) { CZhuXianTaUI::instance()->changeAutoNextState(); }
// The item id comes from the cell's user data. An empty cell holds null, which reads as 0 and
// hides the tooltip; a filled one shows it beside the cell's real position and size.
void OnZXTItemChick(UI* cell, void*)
{
    const int itemId = CZhuXianTaUI::cellItem(cell);
    if (!cell || itemId == 0) {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        g_shownItem = 0;
        return;
    }
    const eng::Point at = cell->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(
        itemId, eng::Rect(at.x, at.y, static_cast<float>(cell->getWidth()), static_cast<float>(cell->getHeight())));
    g_shownItem = itemId;
}

// A managed window, hidden, taking every touch, registered to slide.
UI* loadWindow(const char* name)
{
    if (UI* window = UIManager::Instance()->findUI(name))
        return window;
    return loadPanelWindow(name);
}

// Sets the click handler of the element called name and returns it; callers that
// only wire a handler drop the result. clang-tidy's unused-return-value check
// takes this bind() for POSIX bind(), whose result must be read: hence the
// NOLINT on those calls.
UI* bind(UI* window, const char* name, UIEventFun fun)
{
    UI* e = uiparts::part(window, name);
    if (e && fun)
        e->setEvent(TEventType(1), fun, nullptr);
    return e;
}

// A cell with its icon element (57 x 57, centred) at that place, touching it shows the tooltip.
UI* cellWithIcon(UI* window, const std::string& name, float x, float y)
{
    UI* cell = bind(window, name.c_str(), OnZXTItemChick);
    if (!cell)
        return nullptr;
    UI* icon = UI::node();
    icon->setName("icon");
    icon->setSize(57, 57);
    icon->setAlign(UIAlignFlagsFromCode(4));
    icon->setIgnoreTouch(true);
    icon->setVisible(false);
    icon->setPosition(x, y);
    cell->addChild(icon);
    // Null user data marks the cell as empty, so a touch before fillCell() finds item id 0.
    cell->setUserData(nullptr);
    return cell;
}

}  // namespace

// Building happens on first use and again on the first use after unInit(). Code that must not
// create windows, such as the effect callback and the leaving step, takes the Singleton directly.
CZhuXianTaUI* CZhuXianTaUI::instance()
{
    CZhuXianTaUI& self = Singleton<CZhuXianTaUI>::instance();
    if (!self.m_built)
        self.init();
    return &self;
}

float CZhuXianTaUI::effectSeconds() { return g_effectSeconds; }

int CZhuXianTaUI::cellItem(const UI* cell)
{
    return cell ? static_cast<int>(reinterpret_cast<intptr_t>(cell->getUserData())) : 0;
}

// The table holds the 1-based numbers of the "PetHead" elements, while m_awards counts from 0. Row
// 1, column 2 gives 7, so the cell is m_awards[6], named "PetHead7". Places outside the 3 by 4
// grid give null.
UI* CZhuXianTaUI::getAwardCell(int row, int column) const
{
    if (row < 0 || row >= kAwardRows || column < 0 || column >= kAwardColumns)
        return nullptr;
    return m_awards[kAwardHeads[row][column] - 1];
}

void CZhuXianTaUI::releasePictures()
{
    for (const char* p : kPictures)
        ImageCenter::instance().UnLoadResource(p);
}

void CZhuXianTaUI::clearCell(UI* cell)
{
    if (!cell)
        return;
    cell->setUserData(nullptr);
    if (UI* icon = cell->findUI("icon"))
        icon->setVisible(false);
}

// An unknown item leaves the cell as it was, so callers that reuse cells must run clearCell()
// first.
void CZhuXianTaUI::fillCell(UI* cell, int itemId, int count)
{
    const ItemData* item = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (!cell || !item)
        return;
    if (UI* icon = cell->findUI("icon")) {
        icon->setVisible(true);
        icon->setImageByFullPath("Icon/ItemIcon/" + item->iconPath, false);
        // An item of quality 0 passes an empty name as its frame image. Otherwise the number
        // selects the picture, for example quality 3 gives "UI/Res/ItemLevel3.png".
        char quality[48] = "";
        if (item->quality != 0)
            std::snprintf(quality, sizeof quality, "UI/Res/ItemLevel%d.png", item->quality);
        icon->setSubImage(1, quality);
        icon->setText(checkedFormat("<C=255,255,0>%d</C>", count), 0, 68);
    }
    // The id is stored in the pointer itself, with no allocation to free. cellItem() converts it
    // back when the cell is touched.
    cell->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(itemId)));
}

// Wires both windows and fills the ranking rewards, which come from configuration and so need no
// server reply. m_built turns true only at the end, so nothing called from here may go through
// instance(), which would start init() again. A window that fails to load stays null and the other
// methods skip it.
void CZhuXianTaUI::init()
{
    loadPictures();
    m_window = loadWindow(kWindow);
    if (m_window) {
        bind(m_window, "Button11", OnZXTEnterBtnUP);  // NOLINT(bugprone-unused-return-value)
        if (UI* reset = bind(m_window, "Skip1", OnZXTResetBtnUP)) {
            reset->setPlayEffect(true);
            reset->setUIEffectType(UI_EFFECT_CLOSE);
        }
        bind(m_window, "Close", OnZXTClostBtnUP);          // NOLINT(bugprone-unused-return-value)
        bind(m_window, "Button13", OnZXTAwardAboutBtnUP);  // NOLINT(bugprone-unused-return-value)
        bind(m_window, "Button14", OnShowZXTRankBtnUP);    // NOLINT(bugprone-unused-return-value)
        m_marker = m_window->findUI("zhuxiango1");
        for (int i = 0; i < kRewardCells; ++i)
            m_rewards[i] = cellWithIcon(m_window, "ItemIocn" + std::to_string(i + 1), 5.f, 5.f);
    }
    m_awardWindow = loadWindow(kAwardWindow);
    if (m_awardWindow) {
        bind(m_awardWindow, "CloseButton1", OnZXTAwardUIClostBtnUP);  // NOLINT(bugprone-unused-return-value)
        for (int i = 0; i < kAwardCells; ++i)
            m_awards[i] = cellWithIcon(m_awardWindow, "PetHead" + std::to_string(i + 1), 5.f, 6.f);
        // Ranking positions in the configuration start at 1, rows at 0, so row 0 reads the award
        // of position 1. A position without an award keeps its cells empty.
        for (int row = 0; row < kAwardRows; ++row) {
            const ZXTAwardData* award = ZXTAwardCfg::instance()->getZXTAwardData(row + 1);
            if (!award)
                continue;
            const int pairs[5][2] = {{award->item1, award->itemCount1},
                                     {award->item2, award->itemCount2},
                                     {award->item3, award->itemCount3},
                                     {award->item4, award->itemCount4},
                                     {award->item5, award->itemCount5}};
            int column = 0;
            for (const auto& [item, count] : pairs) {
                // Five pairs are configured for four cells. The column advances only for a usable
                // pair, so gaps close up: if the second pair has count 0, the third one lands in
                // column 1. Once four cells are filled the rest is dropped.
                if (column >= kAwardColumns)
                    break;
                if (count <= 0 || !ItemCfg::instance()->findItemDataByID(item, ""))
                    continue;
                fillCell(getAwardCell(row, column++), item, count);
            }
        }
    }
    if (m_window) {
        m_autoTick = m_window->findUI("ChooseUI11");
        if (m_autoTick)
            m_autoTick->setVisible(false);
        bind(m_window, "nextpassselect", OnChangeAutoNextSelect);  // NOLINT(bugprone-unused-return-value)
    }
    m_autoToNext = false;
    m_built = true;
    releasePictures();
}

void CZhuXianTaUI::unInit()
{
    // The pointer is compared with the HUD's present element before it is used. If the HUD has
    // been rebuilt or removed, the old pointer is dropped without touching it.
    if (m_borrowed && m_borrowed == hudTimer())
        m_borrowed->setUpdateFunc(nullptr);
    m_borrowed = nullptr;
    if (m_built)
        releasePictures();
    m_built = false;
    m_window = m_marker = m_autoTick = m_awardWindow = nullptr;
    for (UI*& e : m_rewards)
        e = nullptr;
    for (UI*& e : m_awards)
        e = nullptr;
    g_effectSeconds = 0.f;
}

// Opening shows the tower window alone, while closing takes the rewards panel along with it. The
// pictures are loaded before the window opens.
void CZhuXianTaUI::show(bool open)
{
    if (open) {
        loadPictures();
        if (m_window)
            CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
        return;
    }
    releasePictures();
    if (m_window)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
    if (m_awardWindow)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_awardWindow);
}

void CZhuXianTaUI::showAwardUI(bool open)
{
    if (!m_awardWindow)
        return;
    if (open) {
        CMainUIOpenCloseHandle::instance()->OpenUI(m_awardWindow);
        return;
    }
    CMainUIOpenCloseHandle::instance()->CloseUI(m_awardWindow);
    // The tooltip belongs to a cell of the panel, so it has to go when the panel closes.
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
}

// The member holds the state and the tick merely mirrors it, so the choice also works when the
// window has no tick element.
void CZhuXianTaUI::changeAutoNextState()
{
    m_autoToNext = !m_autoToNext;
    if (m_autoTick)
        m_autoTick->setVisible(m_autoToNext);
}

void CZhuXianTaUI::sendRequestMessage()
{
    // A reply for a cleared pass would start another effect and set the countdown back to 3
    // seconds, so no data is requested while one is running.
    if (g_effectSeconds > 0.f)
        return;
    sendEmpty<pk::U2GS_RequestZXTData>();
}

void CZhuXianTaUI::OnGS2U_EnterZXTResult(pk::GS2U_EnterZXTResult* msg)
{
    const int code = msg->result;
    if (code == 1) {
        show(false);
        return;
    }
    // Failure codes map to consecutive texts: -1 gives 994 and -5 gives 998. Other codes show
    // nothing.
    if (code >= -5 && code <= -1)
        game::showTextTip(993 - code);
}

void CZhuXianTaUI::OnGS2U_RequestResetZXTResult(pk::GS2U_RequestResetZXTResult* msg)
{
    const int code = msg->result;
    if (code == 1)
        game::showTextTip(999);
    else if (code >= -3 && code <= -1)
        game::showTextTip(999 - code);
}

// Decides between continuing the automatic chain and redrawing the window. In the chain the method
// returns before any text is set, because the next pass will be requested when the effect ends.
// Otherwise the window is filled first and then opened, either at once or after the effect if the
// pass is cleared.
void CZhuXianTaUI::OnGS2U_RequestZXTDataResult(pk::GS2U_RequestZXTDataResult* msg)
{
    // Cleared first because the new pass may have fewer rewards than the last one, and fillCell()
    // touches only the cells it fills.
    for (UI* cell : m_rewards)
        clearCell(cell);
    const bool passed = msg->passed != 0;
    const bool finished = msg->hideButton != 0;
    if (m_autoToNext && passed && !finished) {
        ShowFinishPassEffect(0);
        return;
    }
    ZXTCfg* tower = ZXTCfg::instance();
    const ZXTData* pass = tower->getZXTData(msg->storey, msg->pass);
    CPlayer* hero = game::heroPlayer();
    if (!pass || !hero) {
        Log::GetInstance()->error_out("CZhuXianTaUI::OnGS2U_RequestZXTDataResult no pass storey %d pass %d",
                                      msg->storey, msg->pass);
        return;
    }
    if (!m_window)
        return;
    auto set = [&](const char* name, const std::string& value) {
        if (UI* e = m_window->findUI(name))
            e->setText(value);
    };
    const ZXTData* best = tower->getZXTData(msg->bestStorey, msg->bestPass);
    set("weekmax", best ? best->name : text(1008));
    set("noncestorey", pass->name);
    const int seconds = msg->seconds;
    set("NumGridBase1", checkedFormat("%0.2d:%0.2d:%0.2d", seconds / 3600, seconds % 3600 / 60, seconds % 60));
    const CPartyExp* exp = CPartExpManager::instance()->get_item(hero->getLevel());
    // expRadio counts in ten-thousandths, so 20000 experience with a ratio of 15000 gives 30000.
    // The product is formed in long long, since it can exceed an int before the division. A level
    // without an entry gives 0.
    const long long towerExp = exp ? static_cast<long long>(exp->zhuxianta_exp) * pass->expRadio / 10000 : 0;
    set("nonceexp", checkedFormat("%d", static_cast<int>(towerExp)));
    set("NumGridBase2", checkedFormat("%d", 2 - msg->resetsUsed));
    set("NumGridBase3", checkedFormat("%d", msg->value5 < 0 ? 0 : msg->value5));
    const int pairs[kRewardCells][2] = {{pass->item1, pass->itemCount1}, {pass->item2, pass->itemCount2},
                                        {pass->item3, pass->itemCount3}, {pass->item4, pass->itemCount4},
                                        {pass->item5, pass->itemCount5}, {pass->item6, pass->itemCount6}};
    int next = 0;
    for (const auto& [item, count] : pairs) {
        // Unusable pairs take no cell, so the rewards stay without gaps. Six pairs for six cells
        // keep next within m_rewards.
        if (count <= 0 || !ItemCfg::instance()->findItemDataByID(item, ""))
            continue;
        fillCell(m_rewards[next++], item, count);
    }
    UI* enter = m_window->findUI("Button11");
    UI* leave = m_window->findUI("Button12");
    if (enter)
        enter->setUserData(flagData(passed));
    if (leave) {
        // Set before the button can be touched, as OnZXTLeaveBtnUP reads it to choose whether to
        // ask. The button shows only on a tower map, where there is something to leave.
        leave->setUserData(flagData(finished));
        leave->setEvent(TEventType(1), OnZXTLeaveBtnUP, nullptr);
        leave->setVisible(onTowerMap());
    }
    if (enter) {
        enter->setText(text(passed ? 1004 : 1003));
        enter->setVisible(!finished);
    }
    // The range check protects the table access, since storeys start at 1: storey 1 reads index 0
    // and puts the marker at (-258, -233).
    if (m_marker && msg->storey >= 1 && msg->storey <= ZXTCfg::kStoreys)
        m_marker->setPosition(kMarkerX[msg->storey - 1], kMarkerY[msg->storey - 1]);
    if (passed)
        ShowFinishPassEffect(1);
    else
        show(true);
}

// Plays the effect near the middle of the screen and starts the countdown that OnEffectUpdate
// finishes. openWindow is kept as a flag in the timer's user data, because the callback receives
// only the element and the elapsed time.
void CZhuXianTaUI::ShowFinishPassEffect(int openWindow)
{
    AnimSFX* effect = AnimSFX::createLooping(6, 33, 2.f, eSFXLocation_SceneFrontUI, eLifeStyle_Timed);
    effect->SetFollowCamera(true);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    effect->SetOriginPosition(int(window.width / 2.f), int(window.height - 150.f));
    // The scene's effect module takes the effect over. Without a module nobody would hold it, so
    // it is released here.
    if (SFXModule* scene = SceneInstance::instance().getSFXModule())
        scene->AddSFX(effect);
    else
        effect->release();
    g_effectSeconds = 3.f;
    // The HUD element's timer is the tower's only while the hero is on a tower map.
    UI* timer = onTowerMap() ? hudTimer() : nullptr;
    // Without the element no callback will run, so the window is opened right away if that was
    // asked for. The countdown must return to 0 here, or sendRequestMessage() would stay blocked.
    if (!timer) {
        Log::GetInstance()->error_out("CZhuXianTaUI::ShowFinishPassEffect no %s on this map", kHudTimer);
        if (openWindow)
            show(true);
        g_effectSeconds = 0.f;
        return;
    }
    timer->setUserData(flagData(openWindow != 0));
    timer->setUpdateFunc(OnEffectUpdate);
    m_borrowed = timer;
}

// Subtracts the elapsed time on each update and acts once when it runs out. With 0.5 seconds left,
// an update of 0.6 ends the effect.
bool CZhuXianTaUI::OnEffectUpdate(UI* element, float seconds)
{
    g_effectSeconds -= seconds;
    if (g_effectSeconds > 0.f)
        return false;
    g_effectSeconds = 0.f;
    // The callback is removed and the borrowing ended before the follow-up action, so the action
    // runs a single time. The user data is cleared last because dataFlag() still has to read it.
    element->setUpdateFunc(nullptr);
    CZhuXianTaUI& self = Singleton<CZhuXianTaUI>::instance();
    self.m_borrowed = nullptr;
    if (dataFlag(element))
        self.show(true);
    else
        sendEmpty<pk::U2GS_EnterZXT>();
    element->setUserData(nullptr);
    return false;
}

// Going from one tower map to another keeps the countdown, so a chain of passes is not
// interrupted. On other maps the element is given back, but only if it is still the HUD's current
// one.
void CZhuXianTaUI::onChangedMap(int mapDataId)
{
    if (!m_borrowed || ZXTCfg::instance()->isZXTCopyMap(mapDataId))
        return;
    if (m_borrowed == hudTimer()) {
        m_borrowed->setUpdateFunc(nullptr);
        m_borrowed->setUserData(nullptr);
    }
    m_borrowed = nullptr;
    g_effectSeconds = 0.f;
}

namespace {

// Registers unInit() for the leaving phase. It uses the Singleton directly, since instance() would
// build the windows again if they were already gone.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CZhuXianTaUI::unInit", [] { Singleton<CZhuXianTaUI>::instance().unInit(); }),
};

}  // namespace
