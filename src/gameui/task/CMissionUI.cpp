/*
 * Runs the quest log: a list of quests in foldable sections on two tabs (0 accepted, 1
 * acceptable), a detail panel with the rewards, and buttons to drop a quest, walk to it or fly to
 * it. m_taskPanelType holds the tab, m_taskListType one bit per unfolded section and
 * m_selectedTask the quest shown. The tap handlers change these first and then have the panel and
 * the list rebuilt from them, mostly through Load(). The action buttons read their quest from the
 * list's select tag instead, which buildList() keeps in step with a selected quest.
 */
#include "gameui/task/CMissionUI.h"

#include <cstdio>
#include <string>
#include <vector>

#include "BaseModule/Navigation/NavigationModule.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/actor/MonsterCfg.h"
#include "game/actor/NpcCfg.h"
#include "game/actor/ObjectCfg.h"
#include "game/item/ItemCfg.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapCfg.h"
#include "game/map/MapSettingCfg.h"
#include "game/task/CTaskMgr.h"
#include "game/task/TaskAimText.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/convoy/ConvoyCfg.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/npc/CNPCMissionUI.h"

namespace {

// Vertical distance from one row to the next; quest rows are 64 high, which leaves a gap of 6.
constexpr int kRowStep = 70;

using uiparts::part;
// The rows a section lists on a tab: main quests are category 0; side
// quests category 1, and on the accepted tab also the repeatable ones (4).
bool inSection(const CTask& task, int bit, int tab)
{
    if (bit == CMissionUI::Section_Main)
        return task.category == 0;
    if (bit == CMissionUI::Section_Side)
        return task.category == 1 || (tab == 0 && task.category == 4);
    return false;
}

// The detail panel's elements; the panel is filled only when the first
// seven exist ("bonusItem1" may be missing).
struct PanelParts {
    UI* descLabel = nullptr;
    UI* completeLabel = nullptr;
    UI* completeDesc = nullptr;
    UI* bonusLabel = nullptr;
    UI* bonusOne = nullptr;
    UI* bonusTwo = nullptr;
    UI* desc = nullptr;
    UI* firstCell = nullptr;

    static PanelParts find(UI* window)
    {
        // The initialisers follow the order of the fields. Reordering either side alone still
        // compiles but binds the wrong elements.
        return {part(window, "taskDescLabel"),  part(window, "completeLabel"), part(window, "completeDesc"),
                part(window, "taskBonusLabel"), part(window, "taskBonusOne"),  part(window, "taskBonusTwo"),
                part(window, "taskDesc"),       part(window, "bonusItem1")};
    }
    bool complete() const
    {
        return descLabel && completeLabel && completeDesc && bonusLabel && bonusOne && bonusTwo && desc;
    }
};

}  // namespace

CMissionUI* CMissionUI::Instance() { return &Singleton<CMissionUI>::instance(); }

// Only looks the window up and loads nothing, so the result is null before the window is loaded
// and callers have to check it.
UI* CMissionUI::getWindow() const { return UIManager::Instance()->findUI(kLayout); }

// Serves both to open the window and to refresh it after a change of tab or section. An existing
// window is just opened again; the button events are set only when the layout is loaded here.
void CMissionUI::Load()
{
    m_isShowInfo = false;
    if (UI* window = getWindow()) {
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
    } else {
        // A newly loaded window starts with its sections folded.
        m_taskListType = 0;
        window = loadPanelWindow(kLayout, {.exclusive = true, .open = true});
        if (window) {
            UI* quit = part(window, "btnQuit");
            UI* accepted = part(window, "acceptedBtn");
            UI* canAccept = part(window, "canAcceptBtn");
            if (quit && accepted && canAccept) {
                quit->setEvent(TEventType(1), OnBtnCancel, this);
                quit->setUIEffectType(UIMusicEffect_Type(1));
                accepted->setSelected(true);
                accepted->setEvent(TEventType(0), OnBtnAcceptedTask, this);
                canAccept->setEvent(TEventType(0), OnBtnCanAcceptTask, this);
            }
        }
    }
    // Both read the state as it is now, so a handler has to set the tab and the quest before it
    // calls Load().
    updateTaskPanel(m_taskPanelType, m_selectedTask);
    updateTaskList(m_taskPanelType, m_selectedTask);
}

void CMissionUI::Show(bool show)
{
    UI* window = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!window)
        return;
    if (show)
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

bool CMissionUI::IsVisible() const
{
    UI* window = UIManager::Instance()->loadUI(kLayout, true, 0);
    return window && window->isVisible();
}

// Resets the state and leaves the window itself alone, so the next Load() starts on the accepted
// tab with no quest selected and the sections folded.
void CMissionUI::unInit()
{
    m_taskPanelType = 0;
    m_dstMapID = 0;
    m_isShowInfo = false;
    m_taskListType = 0;
    m_selectedTask = 0;
}

void CMissionUI::updateTaskPanel(int tab, int questId)
{
    if (tab == 0 || tab == 1)
        fillPanel(tab, questId);
}

void CMissionUI::updateTaskList(int tab, int questId)
{
    if (tab == 0 || tab == 1)
        buildList(tab, questId);
}

// Builds the list anew on each call: action buttons first, then a header per section and, under an
// unfolded one, its quest rows. Nothing is updated in place, so pointers to earlier headers or
// rows are stale afterwards.
void CMissionUI::buildList(int tab, int questId)
{
    UI* window = getWindow();
    if (!window)
        return;
    CTaskMgr* mgr = CTaskMgr::Instance();
    // Filled on tab 1 only. It is declared at this level because the section loop further down
    // still reads it through ids.
    std::list<int> acceptable;
    if (tab == 1)
        mgr->InitialCanAcceptTask(&acceptable);
    const std::list<int>& ids = tab == 0 ? mgr->GetAcceptedTask() : acceptable;

    UI* giveUp = part(window, "taskOpGiveUp");
    UI* findPath = part(window, "taskOpFindPath");
    UI* deliver = part(window, "taskOpDeliver");
    if (giveUp && findPath && deliver) {
        // Hidden first and shown again only if the tab has a quest, so an empty tab offers no
        // action.
        for (UI* b : {giveUp, findPath, deliver})
            b->setVisible(false);
        const bool any = tab == 0 ? mgr->GetAcceptTaskCount() > 0 : !acceptable.empty();
        if (any) {
            struct Action {
                UI* button;
                int caption;
                UIEventFun fun;
            } const actions[] = {
                {giveUp, 33, OnBtnTaskDrop}, {findPath, 34, OnBtnTaskFindPath}, {deliver, 35, OnBtnTaskDeliver}};
            for (const Action& a : actions) {
                // A quest that is not accepted yet cannot be given up, so that button stays hidden
                // on tab 1.
                if (tab == 1 && a.button == giveUp)
                    continue;
                a.button->setVisible(true);
                a.button->setAlign(1);
                a.button->setText(text(a.caption));
                a.button->setEvent(TEventType(1), a.fun, this);
            }
        }
    }

    auto* list = uiparts::find<UIScrollView>(window, "taskListPanel");
    if (!list)
        return;
    list->removeAllChildrenWithCleanup(true);
    list->SetScrollType(4);
    if (tab == 0)
        list->resetStartPos();
    // Rows are laid out from the top with y falling. In a list 400 high the first header gets y =
    // 400 - 6 - 70 = 324 and the next row or header 254.
    int y = list->getHeight() - 6 - kRowStep;
    struct Section {
        int bit;
        int caption;
        UIEventFun fun;
    } const sections[] = {{Section_Main, 895, OnBtnClickMainTask},
                          {Section_Side, 896, OnBtnClickSubTask},
                          {Section_Loop, 897, OnBtnClickLoopTask}};
    for (const Section& s : sections) {
        UI* header = list->loadChild(kHeaderLayout);
        // A header that fails to load takes its section's rows with it and uses no vertical space,
        // since y has not moved yet.
        if (!header)
            continue;
        UI* base = header->findUI("BtnTaskTypeBase");
        UI* closed = header->findUI("IconTaskTypeClose");
        UI* open = header->findUI("IconTaskTypeOpen");
        // The two arrows lie on the header's button; ignoring touches lets a tap on them reach it.
        for (UI* mark : {closed, open})
            if (mark)
                mark->setIgnoreTouch(true);
        if (closed)
            closed->setVisible(true);
        if (open)
            open->setVisible(false);
        const int w = base ? base->getWidth() : 0;
        const int h = base ? base->getHeight() : 0;
        // For a base 300 by 64 and y 324 this gives (155, 356), the centre of a box whose lower
        // left corner is (5, 324), in line with the rows placed at x 5.
        header->setPosition(static_cast<float>(w / 2 + 5), static_cast<float>(h / 2 + y));
        y -= kRowStep;
        if (base) {
            base->setEvent(TEventType(1), s.fun, this);
            base->setPlayEffect(true);
            base->setUIEffectType(UIMusicEffect_Type(2));
            base->setTextType(eTextType(3));
            base->setText(text(s.caption));
        }
        // A folded section ends here: the header is shown with the closed mark and y has moved by
        // one step only.
        if (!(m_taskListType & s.bit))
            continue;
        if (closed)
            closed->setVisible(false);
        if (open)
            open->setVisible(true);
        for (int id : ids) {
            const CTask* task = mgr->GetTask(id);
            // The id list covers the whole tab, so each section picks out its own quests; ids the
            // manager has no quest for are passed over.
            if (!task || !inSection(*task, s.bit, tab))
                continue;
            UI* row = UI::node();
            row->setType(2);
            row->setImage("null.png", false);
            row->setSize(list->getWidth() - 8, 64);
            row->setAlign(1);
            if (tab == 0) {
                row->setText(
                    checkedFormat("%s[%s]", task->name, text(task->getTaskState() == TASKSTATE_FINISHED ? 48 : 49)));
            } else {
                row->setText(task->name);
            }
            row->setPosition(5.f, static_cast<float>(y));
            row->setEvent(TEventType(1), OnBtnViewTask, this);
            row->setPlayEffect(true);
            row->setUIEffectType(UIMusicEffect_Type(2));
            // The quest id is the row's tag: OnBtnViewTask() reads it back on a tap, and it is the
            // same number the list's select tag holds.
            list->addChild(row, 0, id);
            y -= kRowStep;
            if (id == m_selectedTask) {
                UI* mark = UI::node();
                mark->setImage("TargetLock.png", false);
                mark->setSize(row->getWidth(), row->getHeight());
                // The mark covers the whole row and would otherwise take its taps.
                mark->setIgnoreTouch(true);
                row->addChild(mark);
            }
        }
    }
    // Restores the selection the action buttons work on. This happens even if the quest's section
    // is folded and has no row, so a selected quest survives the 0 that toggleSection() puts
    // there.
    if (questId != 0)
        list->setSelectTag(questId);
}

// Blanks the panel and sets the text formats before fillPanel() writes to it.
void CMissionUI::panelInit()
{
    const PanelParts p = PanelParts::find(getWindow());
    if (!p.complete())
        return;
    for (UI* t : {p.descLabel, p.completeLabel, p.completeDesc})
        t->setText("", 20, 18);
    p.desc->setText("");
    p.bonusLabel->setText("", 24, 18);
    // The text is handed back unchanged because this call is for the two numbers; UISetBonus()
    // below empties the text anyway.
    p.bonusOne->setText(p.bonusOne->getText(), 24, 17);
    p.bonusTwo->setText(p.bonusTwo->getText(), 24, 17);
    UISetBonus(nullptr, p.bonusOne, p.bonusTwo, p.firstCell);
}

void CMissionUI::fillPanel(int tab, int questId)
{
    // Done before the checks, so an unknown quest leaves a blank panel and not the details of the
    // previous one.
    panelInit();
    UI* window = getWindow();
    if (!window)
        return;
    CTaskMgr* mgr = CTaskMgr::Instance();
    std::list<int> acceptable;
    if (tab == 1)
        mgr->InitialCanAcceptTask(&acceptable);
    CTask* task = mgr->GetTask(questId);
    if (!task)
        return;
    const PanelParts p = PanelParts::find(window);
    if (!p.complete())
        return;
    const NpcData* npc = NpcCfg::instance()->getNpcCfgData(task->acceptNpc);
    const bool empty = tab == 0 ? mgr->GetAcceptTaskCount() < 1 : acceptable.empty();
    if (empty) {
        for (UI* t : {p.descLabel, p.desc, p.completeLabel, p.bonusLabel, p.bonusOne, p.bonusTwo})
            t->setText("");
        UISetBonus(task, p.bonusOne, p.bonusTwo, p.firstCell);
        return;
    }
    p.descLabel->setText(text(31));
    std::vector<std::string> pieces;
    // Only the first piece of the text is shown, spoken by the accepting NPC: "Hello_Bye" with an
    // NPC named Ann becomes "Ann: Hello". Without a separator or without the NPC's data the text
    // is shown whole, underscores included.
    splitString(task->acceptText, pieces, "_");
    const std::string shown =
        (pieces.size() > 1 && npc) ? checkedFormat("%s: %s", npc->name, pieces[0]) : task->acceptText;
    p.desc->setText(shown, 20, 34);
    // The description may be a plain element; scrolling is set up only if the layout made it a
    // scroll view.
    if (auto* scroll = dynamic_cast<UIScrollView*>(p.desc)) {
        scroll->SetScrollType(4);
        if (tab == 0)
            scroll->resetStartPos();
    }
    p.completeLabel->setText(text(32));
    updateTaskCondition(questId);
    p.bonusLabel->setText(text(3));
    UISetBonus(task, p.bonusOne, p.bonusTwo, p.firstCell);
}

// Writes the aims and their progress. It looks up the window and the quest itself, so it can also
// run alone to refresh the progress without refilling the panel.
void CMissionUI::updateTaskCondition(int questId)
{
    UI* window = getWindow();
    CTask* task = CTaskMgr::Instance()->GetTask(questId);
    UI* completeDesc = part(window, "completeDesc");
    if (!window || !task || !completeDesc)
        return;
    std::string t;
    completeDesc->setText("");
    bool mapMark = false;
    t = taskAimsText(*task, true, &mapMark);
    // These quests share one running count out of 10, kept by the task manager and not in the
    // quest's aims: a count2 of 3 ends the text with "(3/10)". The map line of the other branch is
    // not added for them.
    if (task->id >= 6500 && task->id <= 6549) {
        t += checkedFormat("\n\n%s(%d/10)", text(740),
                           static_cast<unsigned char>(CTaskMgr::Instance()->getCurrentTeaTask()->count2));
    } else if (mapMark) {
        // The extra line goes above the aims, with the line break passed in as a character.
        t = checkedFormat("%s%c%s", text(1524), '\n', t);
    }
    completeDesc->setText(t);
}

// Fills the experience and money texts and hands the item rewards to UISetItemBonus(). A null
// quest just empties the texts and hides the cells, which is how panelInit() clears the rewards.
void CMissionUI::UISetBonus(CTask* task, UI* expText, UI* moneyText, UI*)
{
    if (expText)
        expText->setText("");
    if (moneyText)
        moneyText->setText("");
    if (!task) {
        UISetItemBonus(nullptr, 0, false);
        return;
    }
    int n = static_cast<int>(task->bonuses.size());
    // With show false this only clears and hides the cells; it has to come first because the
    // branches below may return without touching them.
    UISetItemBonus(task, n, false);
    if (task->id == 7500 || (task->id >= 6500 && task->id <= 6549)) {
        UISetGatherBonus(task->id == 7500, expText, moneyText);
        return;
    }
    // n counts the rewards not yet handled. Kinds 1 and 2 become texts; the first other kind hands
    // itself and the rest over as items and ends the loop. With kinds 1, 2, 5001, 5002, n falls
    // from 4 to 2 and the last two go to the cells. Experience and money therefore have to stand
    // before the items in the table.
    for (const CTaskBouns& bonus : task->bonuses) {
        if (bonus.kind == 1 || bonus.kind == 2) {
            if (UI* t = bonus.kind == 1 ? expText : moneyText)
                t->setText(checkedFormat("%d", bonus.amount));
            --n;
            continue;
        }
        UISetItemBonus(task, n, true);
        break;
    }
}

// The gather quest and the random daily quests are paid by the convoy table's award for
// the hero's level; the ninth daily quest of the day also gives the award's item.
void CMissionUI::UISetGatherBonus(bool gather, UI* expText, UI* moneyText)
{
    CPlayer* hero = game::heroPlayer();
    // Without a hero the lookup uses level 0, and without an award row both amounts are shown as
    // 0.
    const ST_GATHER_AWARD_BASE* award = ConvoyCfg::Instance()->getGatherAward(hero ? hero->getLevel() : 0);
    const int exp = award ? (gather ? award->gather30_exp1 : award->tea_exp) : 0;
    const int money = award ? (gather ? award->gather30_money1 : award->tea_money) : 0;
    if (expText)
        expText->setText(checkedFormat("%d", exp));
    if (moneyText)
        moneyText->setText(checkedFormat("%d", money));
    if (gather || !award || CTaskMgr::Instance()->getCurrentTeaTask()->count2 != 9)
        return;
    UI* window = getWindow();
    UI* cell = part(window, "bonusItem1");
    // Looked up only to make sure the item exists before the slot is filled; the slot itself gets
    // the id.
    const ItemData* item = ItemCfg::instance()->findItemDataByID(award->tea_item, "");
    if (!cell || !item)
        return;
    // The callback receives just the tapped element, so the lambda adds this, which
    // _checkBonusItem() expects as its user pointer.
    CNPCMissionUI::fillBonusSlot(cell, award->tea_item, 1, [this](UI* ui) { _checkBonusItem(ui, this); });
}

// Shows the last count rewards of the quest in the cells. The cells are cleared and hidden first
// in every case, so rewards of the quest shown before cannot remain; with a null quest or show
// false it stops there.
void CMissionUI::UISetItemBonus(CTask* task, int count, bool show)
{
    UI* window = getWindow();
    UI* cells[3] = {part(window, "bonusItem1"), part(window, "bonusItem2"), part(window, "bonusItem3")};
    if (!cells[0] || !cells[1] || !cells[2])
        return;
    for (UI* cell : cells) {
        cell->removeAllChildrenWithCleanup(true);
        cell->setVisible(false);
    }
    if (!task || !show)
        return;
    const int total = static_cast<int>(task->bonuses.size());
    int k = 1;
    // With 4 rewards and count 2, i runs over 2 and 3 and k over cells 1 and 2. A count of 0
    // starts at total and shows nothing. k moves on even when an item is unknown, so that cell
    // stays hidden and the next item does not slide into it.
    for (int i = total - count; i >= 0 && i < total; ++i, ++k) {
        const CTaskBouns& bonus = task->bonuses[static_cast<size_t>(i)];
        const ItemData* item = ItemCfg::instance()->findItemDataByID(bonus.kind, "");
        char name[24];
        std::snprintf(name, sizeof name, "bonusItem%d", k);
        UI* cell = part(window, name);
        if (!item || !cell)
            continue;
        UI* icon = cell->findUI("item");
        if (!icon) {
            UIData data;
            data.m_type = 4;
            data.m_strName = "item";
            // The icon is 20 smaller than the cell each way and placed at (10, 10), which leaves a
            // border of 10 all round.
            data.m_width = cell->getWidth() - 20;
            data.m_height = cell->getHeight() - 20;
            icon = data.createUI();
            if (!icon)
                continue;
            icon->setImage("Null.png", false);
            icon->setPosition(10.f, 10.f);
            icon->setVisible(true);
            // Taps have to reach the cell below, which carries the event and the item id.
            icon->setIgnoreTouch(true);
            cell->addChild(icon);
        }
        // For item rewards kind is the item id; _checkBonusItem() reads it from the tag to show
        // the right tips.
        cell->setTag(bonus.kind);
        icon->setImageByFullPath("Icon/ItemIcon/" + item->iconPath, false);
        char frame[48];
        std::snprintf(frame, sizeof frame, "UI/Res/ItemLevel%d.png", item->quality);
        // Quality 3 gives UI/Res/ItemLevel3.png; quality 0 gets no frame picture.
        icon->setSubImage(1, item->quality != 0 ? frame : "");
        icon->setText(checkedFormat("%d ", bonus.amount), 24, 68);
        cell->setEvent(TEventType(1), _checkBonusItem, this);
        cell->setPlayEffect(true);
        cell->setUIEffectType(UIMusicEffect_Type(2));
        cell->setVisible(true);
    }
}

bool isSpecialTask(int questId) { return questId >= 9042 && questId <= 9049; }

// Flies the hero to where the quest's state leads: the first open aim, the place of delivery or
// the place of acceptance. It then checks the entry rules of the target map and shows a tip in
// place of the flight if one of them refuses.
void CMissionUI::taskTeleporte(int questId)
{
    ConvoySystem* convoy = ConvoySystem::Instance();
    if (!convoy)
        return;
    if (convoy->getConvoyFlag()) {
        game::showTextTip(709);
        return;
    }
    CPlayer* hero = game::heroPlayer();
    CTask* task = CTaskMgr::Instance()->GetTask(questId);
    if (!hero || !task)
        return;
    int mapId = 0, x = 0, y = 0;
    switch (task->getTaskState()) {
    case TASKSTATE_ACCEPTED:
        // The first aim that still lacks progress decides, and the break below ends the search:
        // with aims at 5 of 5 and 2 of 10 the second one is used. Kind 36 takes its place from the
        // NPC's position in the map table and not from the aim's own coordinates.
        for (const CTaskAim& aim : task->aims) {
            if (aim.progress >= aim.requiredCount)
                continue;
            if (aim.kind == 36) {
                if (const ObjectPos* npc = MapCfg::instance()->getNpcPosByID(aim.talkNpc)) {
                    mapId = npc->mapId;
                    x = npc->x;
                    y = npc->y;
                }
            } else {
                mapId = aim.mapId;
                x = aim.x;
                y = aim.y;
            }
            break;
        }
        break;
    case TASKSTATE_FINISHED:
        mapId = task->deliverMap;
        x = task->deliverX;
        y = task->deliverY;
        break;
    case TASKSTATE_NONE:
        mapId = task->acceptMap;
        x = task->acceptX;
        y = task->acceptY;
        break;
    default: break;
    }
    // A state or aim that set no destination arrives here with mapId 0. Nothing happens unless
    // both the target and the current map have a settings row.
    const MapSettingData* dest = MapSettingCfg::instance()->getMapSettingCfgData(mapId);
    Map* map = RootScene::GetMap();
    const MapSettingData* current = map ? MapSettingCfg::instance()->getMapSettingCfgData(map->getMapID()) : nullptr;
    if (!dest || !current)
        return;
    // The first rule that fails picks the tip. Both level limits are inclusive: for 30 to 60,
    // level 60 may enter and 61 gets tip 577. A MapFaction of -1 admits every faction. The last
    // rule looks at the map the hero is leaving, not at the target.
    int refusal = 0;
    if (hero->getLevel() < dest->PlayerEnter_MinLevel)
        refusal = 576;
    else if (hero->getLevel() > dest->PlayerEnter_MaxLevel)
        refusal = 577;
    else if (dest->MapFaction != -1 && dest->MapFaction != hero->getFaction())
        refusal = 530;
    else if (current->type == 2)
        refusal = 554;
    if (refusal != 0) {
        game::showTextTip(refusal);
        return;
    }
    // A running navigation task is cancelled before the flight, but only if its state machine
    // allows the change to HangUpFight; otherwise it is left as it is and the flight still starts.
    if (NavigationModule* navigation = RootScene::GetHeroNavigation()) {
        if (NavigationTask* running = navigation->GetCurTask();
            running && running->CheckFSMCanTransitionTo(eNavigationAction_HangUpFight))
            navigation->CancelNavigation();
    }
    CRouting::instance().flyTo(mapId, x, y);
}

void CMissionUI::OnBtnCancel(UI*, void* user)
{
    auto* self = static_cast<CMissionUI*>(user);
    UI* window = self ? self->getWindow() : nullptr;
    if (!window)
        return;
    if (window->isVisible())
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
    else
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
}

void CMissionUI::OnBtnAcceptedTask(UI*, void* user)
{
    if (auto* self = static_cast<CMissionUI*>(user)) {
        // The selection belongs to the tab being left, so it is dropped before Load() rebuilds the
        // panel and the list.
        self->m_selectedTask = 0;
        self->m_taskPanelType = 0;
        self->Load();
    }
}

void CMissionUI::OnBtnCanAcceptTask(UI*, void* user)
{
    if (auto* self = static_cast<CMissionUI*>(user)) {
        self->m_selectedTask = 0;
        self->m_taskPanelType = 1;
        self->Load();
    }
}

// Flips one section between folded and unfolded; the exclusive or leaves the bits of the other
// sections alone. The tapped button sits in a header whose parent is the list, hence the two steps
// up.
void CMissionUI::toggleSection(UI* ui, int bit)
{
    CMissionUI* self = Instance();
    eng::Node* header = ui ? ui->getParent() : nullptr;
    if (auto* list = dynamic_cast<UIScrollView*>(header ? header->getParent() : nullptr))
        list->setSelectTag(0);
    self->m_taskListType ^= bit;
    // The rebuild removes the header that was tapped, so ui must not be used after this call.
    self->Load();
}

void CMissionUI::OnBtnClickMainTask(UI* ui, void*) { toggleSection(ui, Section_Main); }
void CMissionUI::OnBtnClickSubTask(UI* ui, void*) { toggleSection(ui, Section_Side); }
void CMissionUI::OnBtnClickLoopTask(UI* ui, void*) { toggleSection(ui, Section_Loop); }

void CMissionUI::OnBtnViewTask(UI* ui, void* user)
{
    auto* self = static_cast<CMissionUI*>(user);
    auto* list = ui ? dynamic_cast<UIScrollView*>(ui->getParent()) : nullptr;
    if (!self || !list)
        return;
    list->setSelectTag(ui->getTag());
    // The tag is copied before the updates because updateTaskList() removes the tapped row from
    // the list.
    self->m_selectedTask = ui->getTag();
    self->updateTaskPanel(self->m_taskPanelType, self->m_selectedTask);
    self->updateTaskList(self->m_taskPanelType, self->m_selectedTask);
}

void CMissionUI::_checkBonusItem(UI* ui, void* user)
{
    auto* self = static_cast<CMissionUI*>(user);
    if (!self || !ui)
        return;
    // One flag serves the reward cells together: while tips are open, a tap on another cell closes
    // them, and the next tap opens that cell's tips. Load() resets the flag.
    self->m_isShowInfo = !self->m_isShowInfo;
    if (self->m_isShowInfo) {
        const eng::Point at = ui->getRealPos();
        ItemTipsUI::instance()->setSelectedCell(ui->getTag(), eng::Rect(at.x, at.y, static_cast<float>(ui->getWidth()),
                                                                        static_cast<float>(ui->getHeight())));
    } else {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    }
}

void CMissionUI::OnBtnTaskDrop(UI*, void* user)
{
    auto* self = static_cast<CMissionUI*>(user);
    auto* list = self ? uiparts::find<UIScrollView>(self->getWindow(), "taskListPanel") : nullptr;
    if (!list)
        return;
    // The list's selection is the quest: before any row tap it is -1, after a
    // section header tap 0; neither is sent.
    if (list->getSelectTag() > 0)
        CTaskMgr::Instance()->_DropTask(list->getSelectTag());
    self->Load();
}

namespace {

// The quest of a find-the-way or deliver action: the list's select tag,
// refused (text 1990) for a special quest on the can-accept tab.
bool actionQuest(CMissionUI* self, int& questId)
{
    auto* list = self ? uiparts::find<UIScrollView>(self->getWindow(), "taskListPanel") : nullptr;
    if (!list)
        return false;
    questId = list->getSelectTag();
    CTask* task = CTaskMgr::Instance()->GetTask(questId);
    if (self->getTaskPanelType() == 1 && task && isSpecialTask(task->id)) {
        game::showTextTip(1990);
        return false;
    }
    // Hidden only after the refusal check, so a refused action leaves the window open with the
    // tip.
    self->Show(false);
    return true;
}

}  // namespace

void CMissionUI::OnBtnTaskFindPath(UI*, void* user)
{
    auto* self = static_cast<CMissionUI*>(user);
    if (int questId = 0; actionQuest(self, questId))
        CNPCMissionUI::Instance()->dealTaskAutoRun(questId);
}

void CMissionUI::OnBtnTaskDeliver(UI*, void* user)
{
    auto* self = static_cast<CMissionUI*>(user);
    // The window is already hidden when taskTeleporte() runs, so a refusal there shows its tip
    // without the quest log.
    if (int questId = 0; actionQuest(self, questId))
        self->taskTeleporte(questId);
}

namespace {

// The object is never named again; constructing it is what puts unInit() on the list of steps for
// leaving.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CMissionUI::unInit", [] { CMissionUI::Instance()->unInit(); }),
};

}  // namespace
