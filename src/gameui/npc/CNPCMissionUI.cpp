/*
 * Runs the dialog window of an NPC: it lists the NPC's quests, shows text and rewards for the
 * selected one, and turns a second tap on it into an action. Load sorts the quests into
 * m_dialogList and UpdateTaskList draws them as buttons whose tags are quest ids; onChooseDialog
 * reads the tag and either selects or calls processDialog. Depending on the first aim's kind, that
 * opens another window, sends a request, or accepts or completes the quest. processTaskDialogAck
 * continues from the quest's new state with a cut scene, story pages, a refreshed list or an
 * automatic walk. m_UINpcID, m_SelectedDialog and m_StoryCounter carry the state between these
 * steps, so Load has to run before the others.
 */
#include "gameui/npc/CNPCMissionUI.h"

#include <cstdio>
#include <list>
#include <map>
#include <utility>

#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "EliminateGame/CEliminateGame.h"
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
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/NpcCfg.h"
#include "game/item/ItemCfg.h"
#include "game/map/MapCfg.h"
#include "game/map/MapSettingCfg.h"
#include "game/sprite/QVUIAnimation.h"
#include "game/task/CTaskMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/convoy/ConvoyCfg.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/convoy/ConvoyUI.h"
#include "gameui/copymap/CZhuXianTaUI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/copymap/randCopyMapUI.h"
#include "gameui/copymap/shouHuUI.h"
#include "gameui/faction/CFaction.h"
#include "gameui/guild/TerritoryUI.h"
#include "gameui/jigsaw/CJigsawUI.h"
#include "gameui/main/HudAnimation.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/servicefight/ServiceFightInfo.h"
#include "gameui/servicefight/ServiceFightRank.h"
#include "gameui/servicefight/ServiceFightRankKing.h"
#include "gameui/servicefight/ServiceFightRegisterUI.h"
#include "gameui/shop/NpcStore.h"
#include "gameui/story/CStoryUI.h"
#include "gameui/teamfight/TeamFightPoints.h"
#include "gameui/top/CGaoShouDuiZhanBiaoUI.h"
#include "gameui/top/CGaoShouTopUi.h"
#include "gameui/top/CTopUi.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_player_campbattle.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_toplist.h"
#include "update/updateGlobal.h"

namespace {

constexpr int kButtonWidth = 455;
constexpr int kButtonHeight = 62;
// Two less than the button height, so neighbouring rows overlap by 2.
constexpr int kRowStep = 60;
constexpr int kTextAlign = 18;

// The talk music of one NPC ("Music/talk%d.spd"; empty for none).
struct NpcTalkMusic {
    int npc = 0;
    std::string path;

    // Without a table row, or with talk number 0, the path stays empty and both Play and stop do
    // nothing. The buffer is ample: the longest int has 11 characters, which makes 26 bytes with
    // the terminator.
    void init(int id)
    {
        npc = id;
        path.clear();
        const NpcData* data = NpcCfg::instance()->getNpcCfgData(id);
        if (data && data->npctalk != 0) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "Music/talk%d.spd", data->npctalk);
            path = buf;
        }
    }
    void Play() const
    {
        if (path.empty())
            return;
        const updateGlobal* g = updateGlobal::getInstance();
        // The Java side gets a full file path, built from the card path, the channel's folder and
        // the fixed form of the relative path.
        const std::string full = g->get_sdCardPath_android() + "/quorvel" + g->m_channelSuffix + "/Release_Res/" +
                                 getFixedMusicPath(path.c_str());
        // The last string is the JNI signature, one String argument and no result; it must match
        // the Java method exactly or the lookup fails. A failure is only logged, and the dialog
        // goes on without music.
        if (!bridge::callStaticVoid("com/velqomart/quorvel/C2Java2", "playMusic", "(Ljava/lang/String;)V", {full}))
            Log::GetInstance()->error_out("%s %d: error to get methodInfo", __FILE__, __LINE__);
    }
    void stop() const
    {
        // An NPC without music doesn't send a stop, so closing its dialog leaves the player's
        // state alone.
        if (path.empty())
            return;
        if (!bridge::callStaticVoid("com/velqomart/quorvel/C2Java2", "stopPlayMusic", "()V"))
            Log::GetInstance()->error_out("%s %d: error to get methodInfo", __FILE__, __LINE__);
    }
};

// Keyed by NPC id. Entries are never removed, so an NPC's music is looked up in the table on its
// first dialog and reused later.
std::map<int, NpcTalkMusic>& talkMusic()
{
    static std::map<int, NpcTalkMusic> table;
    return table;
}

// Uses find instead of the index operator, which would add an empty entry for an NPC that was
// never loaded.
void stopTalkMusic(int npc)
{
    auto it = talkMusic().find(npc);
    if (it != talkMusic().end())
        it->second.stop();
}

using uiparts::part;
void setVisible(UI* ui, bool visible)
{
    if (ui)
        ui->setVisible(visible);
}

std::string number(int value) { return checkedFormat("%d", value); }

// Builds one row of the list at height y, without events or tag; the caller adds both. Returns
// null when the element can't be created, and callers then skip the row.
UI* makeButton(const std::string& caption, const std::string& image, int y)
{
    UIData data;
    data.m_type = 2;
    data.m_width = kButtonWidth;
    data.m_height = kButtonHeight;
    UI* button = data.createUI();
    if (!button)
        return nullptr;
    button->setSize(kButtonWidth, kButtonHeight);
    button->setImage(image, false);
    button->setText(caption, 24, 17);
    button->setPosition(0.f, static_cast<float>(y));
    return button;
}

}  // namespace

CNPCMissionUI* CNPCMissionUI::Instance() { return &Singleton<CNPCMissionUI>::instance(); }

// Bound during static initialisation, so Instance() is called before main starts.
CNPCMissionUI& gNpcMissionUI = *CNPCMissionUI::Instance();

UI* CNPCMissionUI::getWindow() const { return UIManager::Instance()->findUI(kLayout); }

// Opens the dialog for an NPC. The quest list is sorted before the window is touched, because its
// first entry decides what is shown. An existing window is reused and only shown again; otherwise
// it is built, with its close button and press highlight set up once. An NPC without entries gets
// its common talk and a preselected leave button.
void CNPCMissionUI::Load(int npc)
{
    // The gate challenge's NPC, the cross-server sign-up's and the champions' statues
    // open their own windows instead.
    if (TeamFightPoints::getInstance()->showDialog(npc) ||
        ServiceFightRegisterUI::instance()->isServiceFightSignNPC(npc) ||
        ServiceFightInfo::instance()->isServiceFightInfoNPC(npc))
        return;
    // Set before anything else, since UpdateTaskList, reopenList and the music stop in Show all
    // read the NPC from here.
    m_UINpcID = npc;
    m_AutoRunTaskID = 0;
    m_IsShowInfo = false;
    OrderNpcDialogList(npc);
    const bool empty = m_dialogList.empty();
    PlayerEquipUI::instance()->PlayerEquipCloseAllTips();
    // The path is worked out once per NPC; afterwards the stored entry is played directly.
    auto it = talkMusic().find(npc);
    if (it == talkMusic().end()) {
        NpcTalkMusic music;
        music.init(npc);
        it = talkMusic().emplace(npc, music).first;
    }
    it->second.Play();

    UI* window = getWindow();
    if (window) {
        Show(true);
    } else {
        window = loadPanelWindow(kLayout, {.log = "CNPCMissionUI", .exclusive = true, .open = true});
        if (!window)
            return;
        UI* close = part(window, "ctr5");
        if (close && part(window, "bonusExp") && part(window, "bonusMoney")) {
            const eng::Size win = eng::Director::getInstance()->getWinSize();
            window->setPosition(win.width / 2, win.height / 2);
            close->setEvent(TEventType(1), OnBtnNPCCancel, this);
            close->setUIEffectType(UIMusicEffect_Type(1));
        }
        UIData data;
        // One highlight serves all the buttons: listDownEffect moves it over the pressed one. It
        // ignores touches so that it doesn't take them from the button beneath. As a child of the
        // window it isn't affected when the list is emptied.
        m_highlight = data.createUI();
        if (m_highlight) {
            m_highlight->setName("BtnDownEffect");
            m_highlight->setVisible(false);
            m_highlight->setImage("Npc_ChooseButton_down.png", false);
            m_highlight->setIgnoreTouch(true);
            window->addChild(m_highlight);
        }
    }
    // A reused window would otherwise keep the scroll offset left by the previous conversation.
    if (auto* list = uiparts::find<UIScrollView>(window, "tasklist"))
        list->resetStartPos();
    if (auto* desc = uiparts::find<UIScrollView>(window, "MissionDesc")) {
        desc->SetScrollType(4);
        desc->resetStartPos();
    }
    if (empty)
        UpdateTaskList(0, true, true);
    else
        UpdateTaskList(m_dialogList.front(), false, false);
}

// Does nothing when the window doesn't exist. The press highlight is cleared both ways, so a press
// that was pending at closing can't light up at the next opening. Closing also stops the talk
// music of the current NPC.
void CNPCMissionUI::Show(bool show)
{
    UI* window = getWindow();
    if (!window)
        return;
    hideDownUI();
    if (show) {
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
    } else {
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
        stopTalkMusic(m_UINpcID);
    }
}

bool CNPCMissionUI::IsVisible() const
{
    UI* window = getWindow();
    return window && window->isVisible();
}

// Rebuilds m_dialogList in a fixed order: quests to deliver here, then quests to accept here, then
// function entries (category 5). The order matters because callers select the front entry, so a
// finished quest is offered before a new one. A quest lands in one group at most, the first whose
// test it passes. With no quest list for the NPC the result is empty.
void CNPCMissionUI::OrderNpcDialogList(int npc)
{
    m_dialogList.clear();
    CTaskMgr* mgr = CTaskMgr::Instance();
    const std::vector<int>* quests = mgr->GetTaskListByNpcID(npc);
    if (!quests)
        return;
    std::vector<int> deliverable, acceptable, functions;
    CHero* hero = game::hero();
    for (int id : *quests) {
        CTask* task = mgr->GetTask(id);
        if (!task)
            continue;
        if (task->getTaskState() == TASKSTATE_FINISHED && task->deliverNpc == npc) {
            deliverable.push_back(id);
        } else if (task->CanAccept() != 1 && task->acceptNpc == npc) {
            acceptable.push_back(id);
        } else if (task->category == 5) {
            // Entries for a dungeon are hidden unless the hero may enter it. With levels 30 to 39,
            // a hero of level 29 or 40 doesn't see the entry, while 30 and 39 both do. A negative
            // MapFaction admits every faction. Without a hero or a map row the entry is hidden
            // too; other function entries skip these tests.
            if (task->firstAimKind() == AIM_DUNGEON) {
                const MapSettingData* map = MapSettingCfg::instance()->getMapSettingCfgData(task->aims[0].targetId);
                if (!hero || !map || hero->getLevel() < map->PlayerEnter_MinLevel ||
                    hero->getLevel() > map->PlayerEnter_MaxLevel ||
                    (map->MapFaction >= 0 && map->MapFaction != hero->getFaction()))
                    continue;
            }
            functions.push_back(id);
        }
    }
    for (const std::vector<int>* group : {&deliverable, &acceptable, &functions})
        m_dialogList.insert(m_dialogList.end(), group->begin(), group->end());
}

// Replaces the content of a text area by one label as wide as the area.
void CNPCMissionUI::showText(UI* area, const std::string& text)
{
    if (!area)
        return;
    area->removeAllChildrenWithCleanup(true);
    UIText* label =
        UIText::initUITextWithString(text, 0.f, eng::Size(static_cast<float>(area->getWidth()), 0.f), kTextAlign, true);
    if (!label)
        return;
    label->setName("Text");
    // The label's height is known only after it is created, and it is needed to put the text at
    // the top: an area of 200 and a label of 50 give y = 200 - 50 - 10 = 140. A label taller than
    // the area gets a negative y and extends downwards.
    label->setPosition(0.f, static_cast<float>(area->getHeight() - label->getHeight() - 10));
    area->addChild(label);
}

// Redraws the whole dialog for one selection: portrait, text, rewards and buttons. With
// showNpcTalk the text is the NPC's common talk, otherwise the quest's own text. It returns early,
// leaving the rest undrawn, when the NPC row, the window or a needed part is missing. The old
// buttons are destroyed here, so a caller must not use one of them afterwards.
void CNPCMissionUI::UpdateTaskList(int dialogId, bool showNpcTalk, bool selectLeave)
{
    // A new list starts a new conversation step, so processTaskDialogAck may start a cut scene
    // again.
    m_cutSceneStarted = false;
    const NpcData* npc = NpcCfg::instance()->getNpcCfgData(m_UINpcID);
    if (!npc)
        return;
    // With no quest to describe, the common talk is the only text there is.
    if (m_dialogList.empty())
        showNpcTalk = true;
    m_SelectedDialog = dialogId;
    UI* window = getWindow();
    if (!window)
        return;
    if (UI* head = part(window, "NpcHead"); head && npc->npcico > 0) {
        char path[48];
        std::snprintf(path, sizeof path, "Icon/NpcIcon/nh%d.png", npc->npcico);
        head->setSubImage(1, path);
    }
    UI* desc = part(window, "MissionDesc");
    UI* expText = part(window, "bonusExp");
    UI* moneyText = part(window, "bonusMoney");
    if (!dynamic_cast<UIScrollView*>(desc) || !expText || !moneyText)
        return;
    for (UI* text : {expText, moneyText}) {
        text->setVisible(!showNpcTalk);
        text->setText(text->getText(), 20, 66);
    }
    auto* list = uiparts::find<UIScrollView>(window, "tasklist");
    if (!list)
        return;
    list->removeAllChildrenWithCleanup(true);
    list->SetScrollType(4);
    list->setEvent(TEventType(2), listBtnDrag, this);
    // The first row sits one step and a margin of 6 below the top, and each button moves y down: a
    // list 300 high gives 234, then 174, then 114.
    int y = list->getHeight() - 6 - kRowStep;

    CTaskMgr* mgr = CTaskMgr::Instance();
    // Id 0 stands for no selection: the front quest supplies the text and rewards, but no button
    // matches 0, so none is marked as selected.
    CTask* shown =
        (dialogId == 0 && !m_dialogList.empty()) ? mgr->GetTask(m_dialogList.front()) : mgr->GetTask(dialogId);
    if (showNpcTalk) {
        // The talk appears only while the NPC's actor is in the scene; otherwise the text area
        // keeps what it had.
        if (ActorManager* actors = RootScene::GetActorManager(); actors && actors->FindActor(m_NpcActorID))
            showText(desc, npc->commonTalk);
        UISetBonus(shown, expText, moneyText);
    } else {
        if (shown) {
            std::string text;
            bool keep = false;
            // The text follows the quest's progress: the accept text before and during the quest,
            // the deliver text once it is finished. Other states keep the text already on screen.
            switch (shown->getTaskState()) {
            case TASKSTATE_NONE:
            case TASKSTATE_ACCEPTED: text = shown->acceptText; break;
            case TASKSTATE_FINISHED: text = shown->deliverText; break;
            default: keep = true; break;
            }
            if (!keep) {
                std::vector<std::string> pieces;
                splitString(text, pieces, "_");
                // An underscore separates the NPC's line from the hero's answer. "Welcome_Thanks"
                // becomes two lines, the NPC's name with "Welcome" and the hero's name with
                // "Thanks" in red. Pieces after the second are dropped, and a text without an
                // underscore is shown as it is. The hero's name is escaped so that its characters
                // aren't read as markup.
                if (pieces.size() >= 2) {
                    CHero* hero = game::hero();
                    text = checkedFormat("%s: %s\n%s: <C=255,0,0>%s</C>", npc->name, pieces[0],
                                         hero ? MarkupEscape(hero->GetName()) : std::string(), pieces[1]);
                }
                showText(desc, text);
            }
        }
        UISetBonus(shown, expText, moneyText);
    }
    for (int id : m_dialogList) {
        CTask* task = mgr->GetTask(id);
        if (!task)
            continue;
        UI* button = makeButton(task->name, id == dialogId ? "Npc_ChooseButton.png" : "null.png", y);
        if (!button)
            continue;
        if (id == dialogId) {
            // The selected quest's focus frame: animation 7 of the effect sprite over the button.
            QVUIAnimation* focus = createEffectAnimation("FocusRectAnimation", 7);
            focus->fitToHost(button, 7);
            button->addChild(focus);
        }
        button->setEvent(TEventType(0), listDownEffect, this);
        button->setEvent(TEventType(1), onChooseDialog, this);
        button->setPlayEffect(true);
        button->setUIEffectType(UIMusicEffect_Type(0));
        // The tag is how the tap handlers learn the quest, so it must be the quest id. A quest
        // that can't be found is skipped without using up a row, because y moves only here.
        list->addChild(button, 0, id);
        y -= kRowStep;
    }
    // The leave button takes the row after the last quest and carries its own tag, which
    // onChooseDialog tells apart from quest ids.
    if (UI* leave = makeButton(CText::Instance()->GetText(6), "null.png", y)) {
        leave->setName("Npc_ChooseButton.png");
        leave->setEvent(TEventType(0), listDownEffect, this);
        leave->setEvent(TEventType(1), onChooseDialog, this);
        list->addChild(leave, 0, kLeaveButton);
    }
    if (selectLeave)
        list->setSelectTag(kLeaveButton);
}

// Clears the old rewards first, then shows the quest's. Everything is hidden up front because a
// quest may lack experience, money or items, and the previous quest's values would otherwise stay.
// A null task therefore just clears the display.
void CNPCMissionUI::UISetBonus(CTask* task, UI* expText, UI* moneyText)
{
    UI* window = getWindow();
    if (!window)
        return;
    UI* iconExp = part(window, "IconExp");
    UI* iconMoney = part(window, "IconMoney");
    UI* iconBound = part(window, "IconMoneyBinded");
    if (iconExp && iconMoney && iconBound)
        for (UI* icon : {iconExp, iconMoney, iconBound})
            icon->setVisible(false);
    for (UI* text : {expText, moneyText}) {
        if (text) {
            text->setText("");
            text->setVisible(false);
        }
    }
    UISetItemBonus(nullptr, 0, false);
    if (!task)
        return;
    // These quests don't use their own bonus list at all, hence the return at the end of the
    // block. Quest 7500 takes the gather columns, 6500 to 6549 the tea columns. A missing award
    // row shows 0 for both amounts; a missing hero is looked up as level 0.
    if (task->id == 7500 || (task->id >= 6500 && task->id <= 6549)) {
        // Paid by the convoy table's award for the hero's level; the ninth daily quest
        // of the day also gives the award's item.
        const bool gather = task->id == 7500;
        CHero* hero = game::hero();
        const ST_GATHER_AWARD_BASE* award = ConvoyCfg::Instance()->getGatherAward(hero ? hero->getLevel() : 0);
        const int amounts[2] = {award ? (gather ? award->gather30_exp1 : award->tea_exp) : 0,
                                award ? (gather ? award->gather30_money1 : award->tea_money) : 0};
        UI* texts[2] = {expText, moneyText};
        for (int i = 0; i < 2; ++i) {
            if (texts[i]) {
                texts[i]->setText(number(amounts[i]), 20, 66);
                texts[i]->setVisible(true);
            }
            setVisible(i == 0 ? iconExp : iconMoney, true);
        }
        if (!gather && award && CTaskMgr::Instance()->getCurrentTeaTask()->count2 == 9)
            if (UI* slot = part(window, "bonusItem1"))
                fillBonusSlot(slot, award->tea_item, 1, [this](UI* ui) { _npcCheckBonusItem(ui, this); });
        return;
    }
    // Counts the bonuses not yet shown as text. With experience, money and one item it starts at
    // 3, drops to 2 and 1, and the item is then handed on with 1 remaining.
    int remaining = static_cast<int>(task->bonuses.size());
    for (const CTaskBouns& bonus : task->bonuses) {
        if (bonus.kind == 1 || bonus.kind == 2) {
            UI* text = bonus.kind == 1 ? expText : moneyText;
            if (text) {
                text->setText(number(bonus.amount), 20, 66);
                text->setVisible(true);
            }
            setVisible(bonus.kind == 1 ? iconExp : iconMoney, true);
            --remaining;
            continue;
        }
        // The first entry that is neither experience nor money ends the loop, and UISetItemBonus
        // treats it and everything after it as items. Experience and money therefore have to come
        // first in the list.
        UISetItemBonus(task, remaining, true);
        break;
    }
}

// Empties both item slots, then fills them from the last "remaining" bonuses of the quest. Calling
// it with a null task or show false only empties them, which is how UISetBonus resets the display.
// Nothing happens unless both slots exist.
void CNPCMissionUI::UISetItemBonus(CTask* task, int remaining, bool show)
{
    UI* window = getWindow();
    UI* slot1 = part(window, "bonusItem1");
    UI* slot2 = part(window, "bonusItem2");
    if (!slot1 || !slot2)
        return;
    for (UI* slot : {slot1, slot2}) {
        slot->removeAllChildrenWithCleanup(true);
        slot->setVisible(false);
    }
    if (!task || !show)
        return;
    const int count = static_cast<int>(task->bonuses.size());
    int n = 1;
    // The start index skips what was shown as text: 4 bonuses with 2 remaining start at index 2,
    // so bonuses 2 and 3 go to bonusItem1 and bonusItem2. An entry whose slot isn't in the window
    // is passed over.
    for (int i = count - remaining; i >= 0 && i < count; ++i, ++n) {
        char name[24];
        std::snprintf(name, sizeof name, "bonusItem%d", n);
        UI* slot = part(window, name);
        if (!slot)
            continue;
        const CTaskBouns& bonus = task->bonuses[static_cast<size_t>(i)];
        // For an item bonus the kind field holds the item id itself.
        fillBonusSlot(slot, bonus.kind, bonus.amount, [this](UI* ui) { _npcCheckBonusItem(ui, this); });
    }
}

// Puts an item's icon, quality frame and amount into a slot and makes the slot clickable. An
// unknown item leaves the slot visible but empty, and the click handler isn't set.
void CNPCMissionUI::fillBonusSlot(UI* slot, int itemId, int amount, UIEventCall onClick)
{
    slot->removeAllChildrenWithCleanup(true);
    slot->setVisible(true);
    const ItemData* item = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (!item)
        return;
    UIData data;
    data.m_strName = "item";
    data.m_type = 4;
    // The icon is 16 smaller than the slot and placed at 8, 8, which leaves a margin of 8 on each
    // side: a slot of 64 holds an icon of 48.
    data.m_width = slot->getWidth() - 16;
    data.m_height = slot->getHeight() - 16;
    UI* icon = data.createUI();
    if (!icon)
        return;
    icon->setImage("Null.png", false);
    icon->setPosition(8.f, 8.f);
    icon->setVisible(true);
    // The click handler sits on the slot, so the icon on top must let touches through.
    icon->setIgnoreTouch(true);
    slot->addChild(icon);
    // _npcCheckBonusItem reads the item id back from this tag to choose the tips.
    slot->setTag(itemId);
    icon->setImageByFullPath("Icon/ItemIcon/" + item->iconPath, false);
    char frame[48];
    std::snprintf(frame, sizeof frame, "UI/Res/ItemLevel%d.png", item->quality);
    icon->setSubImage(1, item->quality != 0 ? frame : "");
    icon->setText(checkedFormat("%d ", amount), 16, 68);
    slot->setEvent(TEventType(1), std::move(onClick));
}

void CNPCMissionUI::processDialog(int id)
{
    if (id == kLeaveButton) {
        Show(false);
        return;
    }
    if (id == 100002)
        processCompleteStoryDialog(100002);
    else if (id == 100003)
        processAcceptStoryDialog(100003);
    else
        processTaskDialog(id);
}

// Answer handler of the question asked by askDivorce; any answer but yes changes nothing. The
// waiting window opens only when the request was really sent, since no reply would come to end the
// wait otherwise.
void confirmUnMarriage(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    pk::U2GS_Unmarry request{};
    if (request.Send())
        CWaitingUI::instance()->Open();
}

namespace {

// The escort of a quest of kind 8 (type 1) or 9 (type 2) not yet accepted.
void startEscort(CNPCMissionUI* dialog, const CTask& task, int type)
{
    if (ConvoyUI* window = ConvoyUI::Instance())
        window->setCurConvoyType(type);
    ConvoySystem* convoy = ConvoySystem::Instance();
    if (!convoy)
        return;
    // While the refresh flag is set, only the type that the convoy system already holds may go on.
    // Another type gets a text tip and returns, and the NPC dialog stays open for another choice.
    if (convoy->getRefreshFlag() && convoy->getCurConvoyType() != type) {
        game::showTextTip(715);
        return;
    }
    // The quest id is stored before the window is updated and the open request is sent, so both
    // happen with the current quest in place.
    convoy->setCurTaskID(task.id);
    ConvoyUI* window = ConvoyUI::Instance();
    if (window)
        window->updateConvoyInfo();
    convoy->sendOpenConvoyUIMsg();
    if (const NpcData* npc = NpcCfg::instance()->getNpcCfgData(task.deliverNpc); npc && window)
        window->showDestPos(npc->name);
    dialog->Show(false);
}

void askDivorce()
{
    CHero* hero = game::hero();
    // A spouse id of 0 or less counts as unmarried, and so does a missing hero; both get a tip
    // instead of the question.
    if (!hero || hero->getSpouseID() <= 0) {
        game::showTextTip(1438);
        return;
    }
    // The format comes from the text table, so text 1464 has to keep exactly one string
    // placeholder for the spouse's name.
    const std::string text =
        checkedFormat(CText::Instance()->GetText(1464).c_str(), CPlayerInfoUI::instance()->getSpouseName());
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), text, 3, confirmUnMarriage, nullptr, nullptr);
}

}  // namespace

// Carries out the selected entry. The kind of the first aim picks a window or a request, and those
// cases return; a kind without a case goes on to the end, where the quest's state decides between
// accepting and completing. Cases differ in whether they close the dialog, so check that when
// adding one. A target of 0 stands for a quest without aims.
void CNPCMissionUI::processTaskDialog(int questId)
{
    CTask* task = CTaskMgr::Instance()->GetTask(questId);
    if (!task)
        return;
    const int kind = task->firstAimKind();
    const int target = task->aims.empty() ? 0 : task->aims[0].targetId;
    const TASKSTATE state = task->getTaskState();
    auto territory = [](int requested) { TerritoryUI::ShareInstance()->RequestTerritory(requested); };
    switch (kind) {
    case 8:
    case 9:
        // An escort is set up only before it is accepted. Afterwards the switch is left, so that a
        // finished escort can be completed like any other quest.
        if (state != TASKSTATE_NONE)
            break;
        startEscort(this, *task, kind == 8 ? 1 : 2);
        return;
    case 11:
        NpcStore::instance()->updateUI(target);
        Show(false);
        return;
    case 14:
        if (ItemPage* storage = ItemBag::instance()->getStoragePage())
            storage->show(true);
        return;
    case 15:
        CopyMapUI::instance()->show(true, target);
        Show(false);
        return;
    case 22: {
        pk::U2GS_EnRollCampusBattle request{};
        request.npcActorId = m_NpcActorID;
        // The target is narrowed to 16 bits for the message, so battle ids have to fit that range.
        request.battleId = static_cast<int16_t>(target);
        request.Send();
        Show(false);
        return;
    }
    case 23:
        CFaction::instance()->showFactionBoxUI();
        Show(false);
        return;
    case 24:
        CZhuXianTaUI::instance()->sendRequestMessage();
        Show(false);
        return;
    case 25:
    case 26: {
        shouHuUI* guard = shouHuUI::Instance();
        // The window counts from 0 (kind 25 gives 0, kind 26 gives 1), while the request below
        // carries the kind unchanged.
        guard->setShouHuType(kind - 25);
        guard->setDisplayText();
        pk::U2GS_EnterShouHu request{};
        request.kind = kind;
        request.Send();
        Show(false);
        return;
    }
    case 27:
        Show(false);
        CGaoShouDuiZhanBiaoUI::instance()->btnApplyDuiZhanMaster(m_NpcActorID);
        return;
    case 28:
        Show(false);
        CGaoShouTopUi::instance()->asktheRankList();
        return;
    case 29: {
        Show(false);
        pk::U2GS_MasterPlayerRelationList request{};
        request.Send();
        return;
    }
    case 30:
    case 31:
    case 32: {
        pk::U2GS_RequestMarriage request{};
        // Kinds 30, 31 and 32 become marriage types 1, 2 and 3.
        request.marriageType = static_cast<int8_t>(kind - 29);
        request.npcActorId = m_NpcActorID;
        request.Send();
        Show(false);
        return;
    }
    case 33: askDivorce(); return;
    case 34: CTopUi::instance()->showBattleMainUI(true); return;
    case 35: {
        randCopyMapUI::instance()->setNpcActorID(m_NpcActorID);
        pk::U2GS_RequestEnterRandCopyMap request{};
        request.npcActorId = m_NpcActorID;
        request.Send();
        Show(false);
        return;
    }
    case 37: CJigsawUI::instance()->Open(1); return;
    case 38: {
        pk::U2GS_LoadTopPlayerJigsaw request{};
        request.Send();
        return;
    }
    case 39:
    case 43:
    case 46: territory(2); return;
    case 40:
    case 44:
    case 47: territory(3); return;
    case 41: territory(6); return;
    case 42:
    case 45:
    case 48: territory(4); return;
    case 49:
    case 50:
    case 51: territory(0); return;
    case 52: ServiceFightRankKing::instance()->show(true); return;
    case 54: ServiceFightRank::instance()->show(true); return;
    case 55: CEliminateGame::instance()->Open(); return;
    case 56: CStoryUI::instance()->Open(); return;
    case 57: {
        pk::U2GS_LoadTopPlayerXiaoxiaole request{};
        request.Send();
        return;
    }
    default: break;
    }
    // Reached by kinds without a case and by escorts already under way. A quest that is accepted
    // but not finished matches neither branch, so the tap has no effect.
    if (state == TASKSTATE_NONE)
        CTaskMgr::Instance()->_AcceptTask(questId);
    else if (state == TASKSTATE_FINISHED)
        CTaskMgr::Instance()->_CompleteTask(questId);
}

// Decides what follows once the quest's state has changed. A started quest goes through cut scene,
// accept story, then the aim's own window or the refreshed list; a done quest goes through cut
// scene, complete story, then the list. The first of these that takes over the dialog returns, so
// their order is their priority.
void CNPCMissionUI::processTaskDialogAck(int questId)
{
    CTask* task = CTaskMgr::Instance()->GetTask(questId);
    if (!task)
        return;
    const int state = task->getTaskState();
    // Picks the first of the two cut scene slots whose trigger equals the current state. With
    // none, scene is 0, and the tests below check that before they use slot as an index.
    int slot = -1;
    for (int s = 0; s < 2 && slot < 0; ++s)
        if (task->cutSceneTriggers[s] == state)
            slot = s;
    const int scene = slot >= 0 ? task->cutSceneIds[slot] : 0;
    if (state == TASKSTATE_FINISHED || state == TASKSTATE_ACCEPTED) {
        // The slot already matches the state, so the extra test for 1 lets the scene start only in
        // the state with that value. There is no return: the story or list is prepared behind the
        // scene. The flag is set before GoAction so that another pass can't start the scene twice.
        if (scene != 0 && task->cutSceneTriggers[slot] == 1 && !m_cutSceneStarted) {
            m_cutSceneStarted = true;
            GoAction(scene);
        }
        if (!task->acceptStories.empty() && !task->acceptStories[0].text.empty()) {
            // showStoryPage reads the page from this counter, so it has to be reset before the
            // first page is shown.
            m_StoryCounter = 0;
            processAcceptStoryDialog(questId);
            return;
        }
        const int kind = task->firstAimKind();
        if (kind == 5 && state == TASKSTATE_ACCEPTED) {
            Show(false);
            if (ItemPage* bag = ItemBag::instance()->getBagPage())
                bag->show(!bag->isVisable());
            return;
        }
        if (kind == 16 || kind == 17 || kind == 19 || kind == 20) {
            Show(false);
            return;
        }
        if (kind == 18) {
            Show(false);
            NpcStore::instance()->updateUI(task->aims[0].targetId);
            return;
        }
        OrderNpcDialogList(m_UINpcID);
        // After accepting, the hero sets off for the aim at once, even if the NPC has more to
        // offer. After finishing, the dialog stays open as long as entries remain.
        if (m_dialogList.empty() || state == TASKSTATE_ACCEPTED) {
            Show(false);
            dealTaskAutoRun(questId);
        } else {
            UpdateTaskList(m_dialogList.front(), false, false);
        }
    } else if (state == TASKSTATE_DONE) {
        if (scene != 0 && !m_cutSceneStarted && task->cutSceneTriggers[slot] == 3) {
            m_cutSceneStarted = true;
            GoAction(scene);
            // Here the scene takes over completely. HandleScenarioEvent brings the list back when
            // it ends.
            return;
        }
        if (!task->completeStories.empty() && !task->completeStories[0].text.empty()) {
            m_StoryCounter = 0;
            processCompleteStoryDialog(questId);
            return;
        }
        // With 0 no walk follows, since a done quest has no place left to go to.
        reopenList(0);
    }
}

void CNPCMissionUI::processAcceptStoryDialog(int questId) { showStoryPage(questId, false); }

void CNPCMissionUI::processCompleteStoryDialog(int questId) { showStoryPage(questId, true); }

// Shows page m_StoryCounter of the accept or complete story and replaces the quest buttons by a
// single one that turns the page. A counter outside the story leaves the window unchanged. The
// button's tag keeps the quest id, because the tap handlers get nothing else to identify the
// quest.
void CNPCMissionUI::showStoryPage(int questId, bool complete)
{
    UI* window = getWindow();
    CTask* task = CTaskMgr::Instance()->GetTask(questId);
    if (!window || !task)
        return;
    const std::vector<CTaskStoryDesc>& pages = complete ? task->completeStories : task->acceptStories;
    if (m_StoryCounter < 0 || m_StoryCounter >= static_cast<int>(pages.size()))
        return;
    const CTaskStoryDesc& page = pages[static_cast<size_t>(m_StoryCounter)];
    showText(part(window, "MissionDesc"), page.text);
    auto* list = uiparts::find<UIScrollView>(window, "tasklist");
    if (!list)
        return;
    list->removeAllChildrenWithCleanup(true);
    list->SetScrollType(4);
    UI* button = makeButton(page.button, "Npc_ChooseButton.png", list->getHeight() - 6 - kRowStep);
    if (!button)
        return;
    button->setAlign(1);
    button->setEvent(TEventType(1), complete ? onChooseFinishStory : onChooseAcceptStory, this);
    list->addChild(button, 0, questId);
}

// Moves to the next page, or ends the story after the last one. With 3 pages the counter goes 0,
// 1, 2; the next tap finds 2 + 1 not below 3 and goes on to the ending. An accept story ends in
// the list or in a walk for the quest; a complete story may play a cut scene first.
void CNPCMissionUI::turnStoryPage(int questId, bool complete)
{
    CTask* task = CTaskMgr::Instance()->GetTask(questId);
    if (!task)
        return;
    const std::vector<CTaskStoryDesc>& pages = complete ? task->completeStories : task->acceptStories;
    if (m_StoryCounter + 1 < static_cast<int>(pages.size())) {
        ++m_StoryCounter;
        showStoryPage(questId, complete);
        return;
    }
    if (complete) {
        // Takes the first slot that has a scene, whatever its trigger. Returning here leaves the
        // list to HandleScenarioEvent, which reopens it after the scene.
        for (int slot = 0; slot < 2; ++slot) {
            if (task->cutSceneIds[slot] != 0) {
                task->cutSceneFound = true;
                GoAction(task->cutSceneIds[slot]);
                return;
            }
        }
    }
    reopenList(questId);
}

void CNPCMissionUI::onChooseAcceptStory(UI* ui, void* user)
{
    if (auto* self = static_cast<CNPCMissionUI*>(user); self && ui)
        self->turnStoryPage(ui->getTag(), false);
}

void CNPCMissionUI::onChooseFinishStory(UI* ui, void* user)
{
    if (auto* self = static_cast<CNPCMissionUI*>(user); self && ui)
        self->turnStoryPage(ui->getTag(), true);
}

namespace {

// Queues a walk to a target on the hero's navigation.
void addWalkTask(PositionFirstTask* task, int mapId, int x, int y, int actorKind, int dataId)
{
    task->SetFirstMapID(mapId);
    task->SetFirstTaskPosition(eng::Point(static_cast<float>(x), static_cast<float>(y)));
    task->SetActorType(static_cast<ACTORTYPE>(actorKind));
    task->SetDataID(dataId);
    RootScene::GetHeroNavigation()->AddTask(task);
}

// The scene's nearest map object of that data id (distances in whole
// points; a later one replaces the kept one when strictly nearer, or when
// the kept one stands on the hero).
Actor* nearestObject(int dataId)
{
    CHero* hero = game::hero();
    ActorManager* actors = RootScene::GetActorManager();
    if (!hero || !actors)
        return nullptr;
    std::list<Actor*> found;
    actors->getActors(9, found);
    Actor* best = nullptr;
    int bestDistance = 0;
    for (Actor* actor : found) {
        if (!actor || actor->getDataID() != dataId)
            continue;
        // Cutting to whole points makes close distances equal: 7.9 and 7.2 both become 7, so the
        // second isn't nearer and the first is kept.
        const int distance = static_cast<int>(actor->getPosition().distance(hero->getPosition()));
        if (!best || distance < bestDistance || bestDistance == 0) {
            best = actor;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

// Sends the hero to the quest's next place: the accepting NPC before it is accepted, the
// delivering NPC once finished, the current aim in between. A quest without aims starts no walk in
// any state.
void CNPCMissionUI::dealTaskAutoRun(int questId)
{
    CTask* task = CTaskMgr::Instance()->GetTask(questId);
    NavigationModule* navigation = RootScene::GetHeroNavigation();
    if (!task || task->aims.empty() || !navigation)
        return;
    switch (task->getTaskState()) {
    case TASKSTATE_NONE:
        // The earlier route is dropped first, so the new walk doesn't wait behind it. For an
        // accepted quest dealAcceptTaskAim makes that choice itself, because it depends on the
        // hero.
        navigation->CancelNavigation();
        addWalkTask(new AutoDialogTask(navigation), task->acceptMap, task->acceptX, task->acceptY, 2, task->acceptNpc);
        break;
    case TASKSTATE_FINISHED:
        navigation->CancelNavigation();
        addWalkTask(new AutoDialogTask(navigation), task->deliverMap, task->deliverX, task->deliverY, 2,
                    task->deliverNpc);
        break;
    case TASKSTATE_ACCEPTED: dealAcceptTaskAim(questId); break;
    default: break;
    }
}

// Starts the walk for the first aim that getAimIndex reports. An aim that leads to an NPC ends in
// a dialog there, kinds 2 and 4 end in a fight and kind 3 in collecting; other kinds start
// nothing. An index outside the aims starts nothing either.
void CNPCMissionUI::dealAcceptTaskAim(int questId)
{
    CTask* task = CTaskMgr::Instance()->GetTask(questId);
    NavigationModule* navigation = RootScene::GetHeroNavigation();
    if (!task || task->getTaskState() != TASKSTATE_ACCEPTED || !navigation)
        return;
    CHero* hero = game::hero();
    // A hero in hang-up mode keeps its current navigation, and the new task is added to it.
    if (!hero || !hero->IsHangUp())
        navigation->CancelNavigation();
    const int index = task->getAimIndex();
    if (index < 0 || index >= static_cast<int>(task->aims.size()))
        return;
    const CTaskAim& aim = task->aims[static_cast<size_t>(index)];
    if (aim.walkToNpc == 1) {
        ObjectPos place{aim.mapId, aim.x, aim.y};
        // Kind 36 takes the place from the map data of the NPC instead of the aim's own
        // coordinates.
        if (aim.kind == 36) {
            const ObjectPos* npc = MapCfg::instance()->getNpcPosByID(aim.talkNpc);
            place = npc ? *npc : ObjectPos{};
        }
        addWalkTask(new AutoDialogTask(navigation), place.mapId, place.x, place.y, 2, aim.talkNpc);
        return;
    }
    switch (aim.kind) {
    case 2:
    case 4:
        Show(false);
        // A reached aim still closes the dialog but starts no walk.
        if (!aim.reached())
            addWalkTask(new AutoFightTask(navigation), aim.mapId, aim.x, aim.y, 3,
                        aim.kind == 2 ? aim.targetId : aim.objectId);
        break;
    case 3:
        Show(false);
        if (!aim.reached()) {
            int x = aim.x;
            int y = aim.y;
            // The aim's coordinates are only the fallback. When a matching object is in the scene,
            // the hero goes to the nearest one, so the walk ends at something that can be
            // collected.
            if (Actor* object = nearestObject(aim.objectId)) {
                x = static_cast<int>(object->getPositionX());
                y = static_cast<int>(object->getPositionY());
            }
            addWalkTask(new AutoCollectTask(navigation), aim.mapId, x, y, 9, aim.objectId);
        }
        break;
    default: break;
    }
}

// Passes this object along with the scene, to receive the scenario's events in
// HandleScenarioEvent.
void CNPCMissionUI::GoAction(int cutSceneId) { ScenarioModule::instance().EnterScenario(cutSceneId, this); }

void CNPCMissionUI::HandleScenarioEvent(ScenarioEventType event)
{
    if (event != ScenarioEvent_End)
        return;
    reopenList(0);
}

// Returns to the quest list after a story or scene. The list is sorted anew because the quest's
// state may have moved it to another group or out of the list. If nothing is left the dialog
// closes, and a non-zero quest id then also starts the walk for that quest.
void CNPCMissionUI::reopenList(int walkQuestId)
{
    OrderNpcDialogList(m_UINpcID);
    if (!m_dialogList.empty()) {
        UpdateTaskList(m_dialogList.front(), false, false);
        return;
    }
    Show(false);
    if (walkQuestId != 0)
        dealTaskAutoRun(walkQuestId);
}

// Runs once a frame and shows the press highlight with a short delay, so that a drag doesn't flash
// it. With frames of 0.016 the delay of 0.05 falls to 0.034, 0.018, 0.002 and -0.014, and the
// fifth frame shows the highlight. hideDownUI clears m_pressed, which cancels a highlight still
// waiting.
void CNPCMissionUI::update(float dt)
{
    if (m_highlightDelay <= 0.f && m_pressed) {
        setVisible(m_highlight, true);
    } else {
        m_highlightDelay -= dt;
        // Without a press the delay goes on falling; this keeps it between about -1 and 0 instead
        // of letting it grow without end.
        if (m_highlightDelay < -1.f)
            m_highlightDelay = -0.1f;
    }
}

void CNPCMissionUI::hideDownUI()
{
    setVisible(m_highlight, false);
    m_highlightDelay = 0.f;
    m_pressed = false;
}

// The highlight belongs to the window as its child, so only the pointer is dropped. While it is
// null, update and hideDownUI pass over it and listDownEffect returns early, until Load builds a
// new window.
void CNPCMissionUI::UnLoad()
{
    m_highlight = nullptr;
    m_pressed = false;
}

// Places the highlight over the pressed button and starts the delay that update counts down; it
// isn't made visible here.
void CNPCMissionUI::listDownEffect(UI* ui, void* user)
{
    auto* self = static_cast<CNPCMissionUI*>(user);
    if (!self || !ui || !self->m_highlight)
        return;
    auto* list = dynamic_cast<UIScrollView*>(ui->getParent());
    if (!list)
        return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Point real = list->getRealPos();
    const eng::Point start = list->getStartPos();
    // The button's position is relative to the list, the highlight's to the window, which Load
    // centres on the screen. Adding the list's real position and scroll start gives screen
    // coordinates, and half the screen is taken off. On a screen 800 wide, a button at 0 in a list
    // at 450 with start 0 gives 0 - 400 + 450 = 50.
    self->m_highlight->setPosition(ui->getPositionX() - win.width / 2 + static_cast<int>(real.x + start.x),
                                   ui->getPositionY() - win.height / 2 + static_cast<int>(real.y + start.y));
    self->m_highlightDelay = 0.05f;
    self->m_pressed = true;
}

// The first tap on a quest selects it and shows its text, the second carries it out. The front
// quest is already selected when the list opens, so one tap is enough for it. Leaving needs one
// tap.
void CNPCMissionUI::onChooseDialog(UI* ui, void* user)
{
    auto* self = static_cast<CNPCMissionUI*>(user);
    if (!self || !ui)
        return;
    self->hideDownUI();
    if (!dynamic_cast<UIScrollView*>(ui->getParent()))
        return;
    // The tag is read before UpdateTaskList, which removes this very button from the list.
    const int id = ui->getTag();
    if (id == self->m_SelectedDialog)
        self->processDialog(id);
    else if (id == kLeaveButton)
        self->Show(false);
    else
        self->UpdateTaskList(id, false, false);
}

// A drag means the player is scrolling, so the pending or visible press highlight is taken back.
void CNPCMissionUI::listBtnDrag(UI*, void* user)
{
    if (auto* self = static_cast<CNPCMissionUI*>(user))
        self->hideDownUI();
}

// Closes the window like Show(false), but first lets a quest remembered in m_AutoRunTaskID
// continue with its walk. Load resets that id to 0, so it has to be set after the dialog was
// opened.
void CNPCMissionUI::OnBtnNPCCancel(UI*, void* user)
{
    auto* self = static_cast<CNPCMissionUI*>(user);
    if (!self)
        return;
    if (UI* window = self->getWindow()) {
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
        if (CTaskMgr::Instance()->GetTask(self->m_AutoRunTaskID))
            self->dealTaskAutoRun(self->m_AutoRunTaskID);
        stopTalkMusic(self->m_UINpcID);
    }
    self->hideDownUI();
}

// Switches the item tips on and off with each tap. Both slots share the one flag, so while tips
// are shown a tap on either slot closes them. The slot's screen rectangle is passed along with the
// item id from its tag.
void CNPCMissionUI::_npcCheckBonusItem(UI* ui, void* user)
{
    auto* self = static_cast<CNPCMissionUI*>(user);
    if (!self || !ui)
        return;
    self->m_IsShowInfo = !self->m_IsShowInfo;
    if (self->m_IsShowInfo) {
        const eng::Point at = ui->getRealPos();
        ItemTipsUI::instance()->setSelectedCell(ui->getTag(), eng::Rect(at.x, at.y, static_cast<float>(ui->getWidth()),
                                                                        static_cast<float>(ui->getHeight())));
    } else {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    }
}

namespace {

// Hooks the dialog into the program's phases. The frame step also runs while the window is closed
// or not yet built, so update has to cope with a null highlight.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CNPCMissionUI::update", [](float dt) { CNPCMissionUI::Instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CNPCMissionUI::UnLoad", [] { CNPCMissionUI::Instance()->UnLoad(); }),
};

}  // namespace
