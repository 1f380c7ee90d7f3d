/*
 * Runs the guild window: six tabbed pages and the dialogs for founding, notice, name,
 * contribution, appointment, applicants and war. updatePage picks the tabs from the hero's guild
 * id and calls the page's enter method, which loads its panel on the first visit, binds the
 * buttons and sends the requests the page needs. The update methods then redraw from the Guild
 * singleton and can be called again whenever its data change. Button handlers are free functions
 * that reach the state through CGuildUI::instance(). load has to come before show, and
 * Uninitialize drops the element pointers when the world is left.
 */
#include "gameui/guild/CGuildUI.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CNumberInputBox.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "game/task/CTaskMgr.h"
#include "game/task/TaskAimText.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/convoy/ConvoyCfg.h"
#include "gameui/guild/Guild.h"
#include "gameui/guild/GuildFightBossUI.h"
#include "gameui/guild/GuildLevelCfg.h"
#include "gameui/guild/GuildSkillItem.h"
#include "gameui/guild/Guild_FeedingUI.h"
#include "gameui/main/HudAnimation.h"
#include "gameui/playermenu/CPlayerMenu.h"
#include "protocol/pk_guild.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_task.h"

namespace {

constexpr const char* kBaseLayout = "Guild_BaseUI.ui";
constexpr const char* kBuildLayout = "Guild_BuildGuild.ui";
constexpr const char* kNoticeLayout = "Guild_ChangeInfo.ui";
constexpr const char* kRenameLayout = "Guild_Changename.ui";
constexpr const char* kGiveJobLayout = "Guild_GiveJob.ui";
constexpr const char* kApplyLayout = "Guild_ApplyList.ui";
constexpr const char* kFightingLayout = "Guild_Fighting.ui";
constexpr const char* kContributeLayout = "Guild_GiveRes.ui";
constexpr int kStoneItem = 104;
// The info page's picture beside the guild's figures.
constexpr const char* kInfoPicture = "Origin/GuildImage1.png";
// The beast-fight badge's picture while the fight is on, and its highlight:
// animation 8 of the UI effect sprite.
constexpr const char* kFightBadge = "Origin/MonsterFight.png";
constexpr int kBadgeAnimation = 8;
// The actor kind the beast corner loads its model as.
constexpr int kMonsterSprite = 3;
// Indexed by the page constants, so the order has to match the enum: load uses the index both as
// the slot in pageButtons and as the tab's tag.
constexpr const char* kTabs[CGuildUI::PAGE_COUNT] = {"GuildList",  "GuildInfo", "GuildMember",
                                                     "GuildSkill", "GuildTask", "GuildFight"};

using uiparts::part;
// Accepts null because the update methods hide the other pages without knowing whether they were
// ever visited and loaded.
void setShown(UI* element, bool shown)
{
    if (element)
        element->setVisible(shown);
}

// Gives 0 both for a hero without a guild and for no hero at all, so callers treat the two alike.
long long heroGuildID()
{
    CHero* h = game::hero();
    return h ? h->getGuildID() : 0;
}

// The hero's own entry in the member list, which is where the pages read his rank. It can be null,
// so callers test it before they use the rank.
GuildMemberData* heroMember()
{
    CHero* h = game::hero();
    return h ? Guild::instance()->isHaveMemberByPlayerID(h->getActorID()) : nullptr;
}

// A text-table text filled with its arguments through the checked formatter,
// cut to a 512-byte buffer on a UTF-8 boundary.
template <class... A>
std::string formatText(int id, const A&... args)
{
    char buf[512];
    const std::string t = text(id);
    checkedFormatTo(buf, sizeof buf, t.c_str(), args...);
    return buf;
}

std::string number(int n) { return checkedFormat("%d", n); }

// Guild tasks a day; the count shows against it.
constexpr int kGuildTasksADay = 5;
std::string pair(int a, int b) { return checkedFormat("%d/%d", a, b); }
// The body goes in as it is. Names typed by players have to pass through MarkupEscape first, or
// their characters could be read as markup.
std::string styled(int style, const std::string& body) { return checkedFormat("<O=%d>%s</O>", style, body); }

void okBox(const std::string& message) { MessageBoxUI::UIMessageBox(text(36), message, 1); }

void openDialog(UI* w)
{
    if (w)
        CMainUIOpenCloseHandle::instance()->OpenUI(w);
}

// Opens or closes a loaded dialog through the panel registry.
void showDialog(const char* layout, bool open)
{
    // Finds a window only once it has been loaded, so closing a dialog that was never opened does
    // nothing. show(false) relies on this.
    UI* w = UIManager::Instance()->findUI(layout);
    if (!w)
        return;
    if (open)
        CMainUIOpenCloseHandle::instance()->OpenUI(w);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(w);
}

void onClick(UI* element, UIEventFun fun, int sound = -1)
{
    if (!element)
        return;
    element->setEvent(TE_CLICK, fun, nullptr);
    // The default of -1 leaves the element's sound settings alone; an effect numbered 0 or higher
    // is switched on and set.
    if (sound >= 0) {
        element->setPlayEffect(true);
        element->setUIEffectType(UIMusicEffect_Type(sound));
    }
}

// The selection mark of a list row: "TargetLock.png" over the row's button.
void addSelectMark(UI* base)
{
    // The name doubles as the guard: a row that already has its mark gets no second one. The
    // update methods look the mark up by the same name to show or hide it.
    if (!base || base->findUI("select"))
        return;
    UI* mark = UI::node();
    mark->setName("select");
    mark->setImage("TargetLock.png", false);
    mark->setSize(base->getWidth(), base->getHeight());
    // The mark covers the whole button, so it must let touches through or a selected row could not
    // be tapped again.
    mark->setIgnoreTouch(true);
    mark->setPosition(0, 0);
    base->addChild(mark, 0);
}

UIScrollView* scrollOf(UI* panel, const char* name) { return uiparts::find<UIScrollView>(panel, name); }

std::string editText(UI* element)
{
    // Edit boxes are read through their own class, other elements through UI; null gives an empty
    // string.
    if (auto* edit = dynamic_cast<UIEditNew*>(element))
        return edit->getText();
    return element ? element->getText() : std::string();
}

void setEditText(UI* element, const std::string& t)
{
    if (element)
        element->setText(t);
}

// The scroll view that holds a row's button: the parent of its parent.
UIScrollView* rowList(UI* button)
{
    // Rows are direct children of the list and the button a direct child of the row, hence two
    // steps up. In a layout that nests the button deeper the cast gives null, and the handlers
    // then leave the list's selection as it was.
    eng::Node* row = button ? button->getParent() : nullptr;
    return dynamic_cast<UIScrollView*>(row ? row->getParent() : nullptr);
}

}  // namespace

CGuildUI* CGuildUI::instance() { return &Singleton<CGuildUI>::instance(); }

// ---- frame ---------------------------------------------------------------------------

void CGuildUI::load()
{
    baseUI = loadPanelWindow(
        kBaseLayout,
        {.exclusive = true,
         .close = {.name = "GuildClose", .fun = OnBtnCloseGuild, .sound = UI_EFFECT_CLOSE, .playSound = true}});
    if (!baseUI)
        return;
    for (int page = 0; page < PAGE_COUNT; ++page) {
        pageButtons[page] = part(baseUI, kTabs[page]);
        if (UI* tab = pageButtons[page]) {
            tab->setEvent(TE_TOUCH_DOWN, selectPanelType, nullptr);
            // The tag carries the page number to selectPanelType, which has nothing else to tell
            // the tabs apart.
            tab->setTag(page);
        }
    }
}

UI* CGuildUI::basePanel() const
{
    UI* window = UIManager::Instance()->findUI(kBaseLayout);
    return part(window, "GuildBasePanel");
}

UI* CGuildUI::getPanel(int page) const
{
    switch (page) {
    case PAGE_LIST: return listPanel;
    case PAGE_INFO: return infoPanel;
    case PAGE_MEMBERS: return memberPanel;
    case PAGE_SKILLS: return skillPanel;
    case PAGE_TASK: return taskPanel;
    case PAGE_FIGHT: return fightPanel;
    default: return nullptr;
    }
}

void CGuildUI::updatePage()
{
    // A guild member sees the five guild tabs and not the list; a hero without a guild sees the
    // list tab alone. In the second case curPanelType is overwritten, so show, which asks for the
    // info page, still ends on the guild list for him.
    if (heroGuildID() != 0) {
        setShown(pageButtons[PAGE_LIST], false);
        for (int page = PAGE_INFO; page < PAGE_COUNT; ++page) {
            if (UI* tab = pageButtons[page]) {
                tab->setVisible(true);
                tab->setSelected(page == curPanelType);
            }
        }
    } else {
        if (UI* tab = pageButtons[PAGE_LIST]) {
            tab->setVisible(true);
            tab->setSelected(true);
        }
        for (int page = PAGE_INFO; page < PAGE_COUNT; ++page)
            setShown(pageButtons[page], false);
        curPanelType = PAGE_LIST;
    }
    updateBasePanel();
}

UI* CGuildUI::loadPage(UI* panel, const char* layout)
{
    // The page is placed at the middle of the base panel: a panel of 801 by 500 gives 400 and 250,
    // the halves being whole-number divisions.
    UI* page = panel->loadChild(layout);
    if (page)
        page->setPosition(float(panel->getWidth() / 2), float(panel->getHeight() / 2));
    return page;
}

void CGuildUI::updateBasePanel()
{
    UI* panel = basePanel();
    if (!panel)
        return;
    switch (curPanelType) {
    case PAGE_LIST: enterListPage(panel); break;
    case PAGE_INFO: enterInfoPage(panel); break;
    case PAGE_MEMBERS: enterMembersPage(panel); break;
    case PAGE_SKILLS: enterSkillPage(panel); break;
    case PAGE_TASK: enterTaskPage(panel); break;
    case PAGE_FIGHT: enterFightPage(panel); break;
    default: break;
    }
}

void CGuildUI::enterListPage(UI* panel)
{
    // The panel is loaded and bound on the first visit only; the request and the redraw below run
    // on each visit. A failed load leaves the pointer null, so the next visit tries again.
    if (!listPanel) {
        listPanel = loadPage(panel, "Guild_GuildList.ui");
        if (!listPanel)
            return;
        UI* create = part(listPanel, "BtnCreateGuild");
        UI* join = part(listPanel, "BtnApplyJoin");
        if (create && join) {
            onClick(create, onBtnCreateGuild);
            onClick(join, onBtnApplyJoin);
        }
        onClick(part(listPanel, "Button1"), onGuildListFrontBtnUP);
        onClick(part(listPanel, "Button2"), onGuildListNextBtnUP);
        listPageInput = part(listPanel, "InputBox1");
        if (listPageInput)
            listPageInput->setText("0");
    }
    // Starts at the first page, which the protocol counts from 0. The redraw at the end does not
    // wait for the answer and shows what Guild holds at the moment.
    pk::U2GS_RequestGuildList request;
    request.page = 0;
    request.Send();
    if (UIScrollView* list = scrollOf(listPanel, "GuildListPanel"))
        list->resetStartPos();
    updateGuildList();
}

void CGuildUI::enterInfoPage(UI* panel)
{
    if (!infoPanel) {
        infoPanel = loadPage(panel, "Guild_Info.ui");
        if (!infoPanel)
            return;
        // Stays hidden until updateGuildInfo has confirmed that the hero is in a guild.
        infoPanel->setVisible(false);
        // Drives UpdateTime, and with it the beast's count-down, while the page is being updated.
        infoPanel->setUpdateFunc(MFGuildUIUpdateFunc);
        onClick(part(infoPanel, "GuildContribute"), onBtnGuildContribute);
        onClick(part(infoPanel, "Sign"), onBtnGuildNoticeModify);
        onClick(part(infoPanel, "ChangeName1"), onBtnGuildChangeName);
        onClick(part(infoPanel, "GuildFighting"), onBtnGuildFightInfo);
        for (const char* hidden : {"Text6", "GuildOppioteName", "Text7"})
            setShown(part(infoPanel, hidden), false);
        onClick(part(infoPanel, "Monster"), onMonsterClickUp);
        onClick(part(infoPanel, "Fight"), onFightMonsterClickUp);
        if (UI* badge = part(infoPanel, "MonsterFight")) {
            badge->setVisible(false);
            onClick(badge, onFightBtnUp);
            // The highlight is the badge's decoration: a tap on it is the badge's.
            if (QVUIAnimation* highlight = addFittedFocusAnimation(badge, kBadgeAnimation))
                highlight->setIgnoreTouch(true);
        }
        // The element names are looked up as written, odd case included, and have to match the
        // layout. Both pointers are kept because the count-down text is rewritten while the page
        // runs.
        beastTimeText = part(infoPanel, "tiME");
        beastTimeBack = part(infoPanel, "null4");
        if (UI* picture = part(infoPanel, "MonsterImage")) {
            ImageCenter::instance().LoadResource(kInfoPicture);
            picture->setImageByFullPath(kInfoPicture, false);
        }
    }
    // The declaration dialog is a window of its own and not a child of the page, so it has its own
    // check and is loaded again if an earlier attempt failed.
    if (!fightingUI) {
        fightingUI = loadPanelWindow(kFightingLayout, {.direction = UI_HANDLE_UP});
        if (fightingUI) {
            fightingUI->setUpdateFunc(MFGuildUIUpdateFunc);
            setShown(part(fightingUI, "GuildTime"), false);
            int tag = 0;
            for (const char* name : {"Sure", "Refuse"}) {
                if (UI* b = part(fightingUI, name)) {
                    b->setVisible(false);
                    b->setTag(tag);
                    onClick(b, onBtnGuildRequest);
                }
                // Counted outside the test, so Refuse gets tag 1 even if Sure is missing.
                // onBtnGuildRequest turns tag 0 into action 1 and tag 1 into action 2.
                ++tag;
            }
            onClick(part(fightingUI, "TipsClose1"), onBtnGuildClose);
        }
    }
    // Both requests go out on each visit to the page; updateGuildInfo then draws from the data
    // already held.
    pk::U2GS_requestGetGuildGodAnimal beast;
    beast.Send();
    pk::U2GS_getownGuildFightInfo fight;
    fight.Send();
    updateGuildInfo();
}

void CGuildUI::setMemberButtons(UI* panel, int rank)
{
    // Rank 0 sees just the quit button, rank 1 also the applicant list, and ranks from 2 up also
    // appointing and kicking.
    setShown(part(panel, "BtnApplyList"), rank > 0);
    setShown(part(panel, "BtnAppointed"), rank > 1);
    setShown(part(panel, "BtnKick"), rank > 1);
    setShown(part(panel, "BtnGuildQuit"), true);
}

void CGuildUI::enterMembersPage(UI* panel)
{
    // The rank decides which buttons show, so nothing is built until the member list contains the
    // hero.
    GuildMemberData* me = heroMember();
    if (!me)
        return;
    if (!memberPanel) {
        memberPanel = loadPage(panel, "Guild_MemberList.ui");
        if (!memberPanel)
            return;
        memberPanel->setVisible(false);
        UI* apply = part(memberPanel, "BtnApplyList");
        UI* appoint = part(memberPanel, "BtnAppointed");
        UI* kick = part(memberPanel, "BtnKick");
        UI* quit = part(memberPanel, "BtnGuildQuit");
        if (apply && appoint && kick && quit) {
            onClick(apply, onBtnApplyList);
            onClick(appoint, onBtnAppointed);
            onClick(kick, onBtnKick);
            onClick(quit, onBtnGuildQuit);
        }
    }
    // Set on each visit and not just at loading, since the hero's rank can change between visits.
    setMemberButtons(memberPanel, me->rank);
    if (UIScrollView* list = scrollOf(memberPanel, "MemberList"))
        list->resetStartPos();
    updateGuildMember();
}

void CGuildUI::enterSkillPage(UI* panel)
{
    if (!skillPanel) {
        skillPanel = loadPage(panel, "Guild_Skill.ui");
        if (!skillPanel)
            return;
        skillPanel->setVisible(false);
        onClick(part(skillPanel, "BtnSkillStudy"), CGuildUI::onBtn_StudyClick);
    }
    updateGuildSkill();
}

void CGuildUI::enterTaskPage(UI* panel)
{
    if (!taskPanel) {
        taskPanel = loadPage(panel, "Guild_Quest.ui");
        if (!taskPanel)
            return;
        onClick(part(taskPanel, "Button11"), onGuildAcceptTask);
        onClick(part(taskPanel, "Button12"), onGuileFinishTask);
    }
    updateGuildTask();
}

void CGuildUI::updateGuildTask()
{
    for (UI* p : {infoPanel, memberPanel, listPanel, skillPanel})
        setShown(p, false);
    setShown(taskPanel, true);
    setShown(fightPanel, false);
    if (!taskPanel)
        return;
    UI* desc = part(taskPanel, "TaskDesc");
    UI* accept = part(taskPanel, "Button11");
    UI* finish = part(taskPanel, "Button12");
    UI* count = part(taskPanel, "Time");
    UI* goals = part(taskPanel, "TaskFinish");
    UI* exp = part(taskPanel, "TaskExp");
    UI* credit = part(taskPanel, "TaskCredit");
    UI* guildExp = part(taskPanel, "GuildExp");
    UI* guildGx = part(taskPanel, "GuildGx");
    // The texts and buttons are filled as a set: if one is missing from the layout, the page is
    // left as it was loaded.
    if (!desc || !accept || !finish || !count || !goals || !exp || !credit || !guildExp || !guildGx)
        return;
    const GuildTask* record = CTaskMgr::Instance()->getGuildTask();
    count->setText(pair(record->value, kGuildTasksADay));
    const CTask* task = CTaskMgr::Instance()->GetTask(record->questId);
    CHero* h = game::hero();
    UI* const rest[] = {accept, finish, exp, credit, guildExp, guildGx, goals};
    // Covers three cases: no task known, no hero, and the day's five tasks done. The description
    // then carries a message, 778 when nothing was done today and 777 otherwise, and the buttons,
    // goals and rewards are hidden.
    if (!task || !h || record->value >= kGuildTasksADay) {
        desc->setText(text(record->value == 0 ? 778 : 777));
        // Replaces the "0/5" written above when there is no task to count.
        if (record->value == 0)
            count->setText("0/0");
        desc->setVisible(true);
        for (UI* e : rest)
            e->setVisible(false);
        return;
    }
    desc->setVisible(true);
    // Undoes the hiding done by an earlier call that took the branch above; the two buttons are
    // then set on their own.
    for (UI* e : rest)
        e->setVisible(true);
    finish->setVisible(false);
    // The button shows while the task's state is TASKSTATE_NONE and goes once the state moves on.
    accept->setVisible(task->getTaskState() == TASKSTATE_NONE);
    desc->setText(task->acceptText, 0, 18);
    goals->setText(taskAimsText(*task, false), 0, 18);
    // The rewards depend on the hero's level and not on the task. Without a row for the level the
    // reward texts keep what they showed.
    const GuildCreditData* reward = ConvoyCfg::Instance()->getGuildCreditData(h->getLevel());
    if (!reward)
        return;
    exp->setText(number(reward->guide_getexp));
    credit->setText(number(reward->guide_getcredit));
    guildExp->setText(number(reward->guide_exp));
    guildGx->setText(number(reward->guide_getgx));
    if (UI* experience = part(taskPanel, "Experience"))
        experience->setText(number(reward->guide_getgx));
}

void CGuildUI::enterFightPage(UI* panel)
{
    if (!fightPanel) {
        fightPanel = loadPage(panel, "Guild_Fight.ui");
        if (!fightPanel)
            return;
        onClick(part(fightPanel, "Button1"), onGuildFightFront);
        onClick(part(fightPanel, "Button2"), onGuildFightNext);
        fightPageInput = part(fightPanel, "InputBox1");
        onClick(part(fightPanel, "FightExplanation"), onGuildFightHelp);
    }
    GuildDeclareWarInfo& war = Guild::instance()->getGuildFightInfo();
    // The pages of this list count from 1, and 0 means that none has arrived yet. Page 1 is asked
    // for, and the redraw below shows 0 until the data change.
    war.curPage = 0;
    war.pageBack = 0;
    RequestPages(1);
    UpdateGuildFight();
}

void CGuildUI::RequestPages(int8_t page)
{
    // Noted before the request leaves, so the shared war data tell which page is awaited.
    Guild::instance()->getGuildFightInfo().askedPage = page;
    pk::U2GS_requestGuildFightInfo request;
    request.page = page;
    request.Send();
}

void CGuildUI::show(bool open)
{
    UI* window = UIManager::Instance()->findUI(kBaseLayout);
    if (!window)
        return;
    if (open) {
        // A hero without a guild has nothing to ask for, and updatePage will take him to the guild
        // list.
        if (heroGuildID() > 0) {
            pk::U2GS_GetMyGuildInfo ask;
            ask.unused = 0;
            ask.Send();
        }
        curPanelType = PAGE_INFO;
        // The page is chosen and drawn before the window opens, so the player does not see the
        // page left from last time.
        updatePage();
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
        return;
    }
    CMainUIOpenCloseHandle::instance()->CloseUI(window);
    // These dialogs are windows of their own and would stay on screen after the guild window
    // closed. Closing the contribution dialog also sets its amounts back to zero.
    applyUIShow(false);
    resContributeUIShow(false);
    giveJobUIShow(false);
    buildUIShow(false);
    noticeChangeUIShow(false);
}

bool CGuildUI::isShow() const
{
    UI* window = UIManager::Instance()->findUI(kBaseLayout);
    return window && window->isVisible();
}

void CGuildUI::Uninitialize()
{
    // The pointers double as the "already loaded" flags of the enter and update methods. Setting
    // them to null makes the next visit load new panels and rows instead of touching those of the
    // world just left.
    renameInput = infoPanel = baseUI = nullptr;
    for (UI*& p : pageButtons)
        p = nullptr;
    for (UI*& p : memberRows)
        p = nullptr;
    for (UI*& p : applicantRows)
        p = nullptr;
    for (UI*& p : guildListRows)
        p = nullptr;
    for (UI*& p : fightListRows)
        p = nullptr;
    listPanel = memberPanel = skillPanel = taskPanel = fightPanel = fightingUI = nullptr;
    beastTimeBack = beastTimeText = listPageInput = fightPageInput = nullptr;
    // The skill rows are objects owned by this class, so they are deleted and not just forgotten.
    clearSkills();
    // Drops the picture that enterInfoPage loaded for the info page.
    ImageCenter::instance().UnLocalLoadResource(kInfoPicture);
}

void OnBtnCloseGuild(UI*, void*) { CGuildUI::instance()->show(false); }

void selectPanelType(UI* ui, void*)
{
    if (!ui)
        return;
    CGuildUI::instance()->setCurPanelType(ui->getTag());
    CGuildUI::instance()->updatePage();
}

bool MFGuildUIUpdateFunc(UI*, float dt)
{
    CGuildUI::instance()->UpdateTime(dt);
    return false;
}

void onBtnGuildClose(UI*, void*) { CGuildUI::instance()->showGuildFightInfo(false); }

std::string CGuildUI::countDownText(float seconds)
{
    // The fraction is cut and negative times count as zero: 3725.9 gives 01:02:05. Hours are not
    // wrapped into days, so a time of 100 hours shows three digits.
    const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
    return checkedFormat("%0.2lld:%0.2lld:%0.2lld", s / 3600, s % 3600 / 60, s % 60);
}

void CGuildUI::UpdateTime(float dt)
{
    const GuildDeclareWarInfo& war = Guild::instance()->getGuildFightInfo();
    // State 0 means no declaration, so there is nothing to count down to and the time text is left
    // alone.
    if (war.declareState != 0 && fightingUI) {
        if (UI* time = part(fightingUI, "GuildTime")) {
            // The server clock in whole seconds, as its calendar time would convert back.
            if (GameScene* scene = GameScene::GetScene())
                time->setText(fightCountDown(static_cast<std::time_t>(scene->getServerTimeStamp()), war.declareState,
                                             war.fightTime));
        }
    }
    // The info page and the declaration dialog both step here each frame: the beast's
    // count-down goes down by the frame's time once.
    const unsigned long frame = eng::Director::getInstance()->getTotalFrames();
    if (beastTimeText && fightRemainTime > 0 && frame != beastFrame) {
        beastFrame = frame;
        fightRemainTime -= dt;
        // Stops at zero and writes 00:00:00 one last time; the test above then keeps later frames
        // from writing again.
        if (fightRemainTime <= 0)
            fightRemainTime = 0;
        beastTimeText->setText(countDownText(fightRemainTime));
    }
}

// ---- guild list ----------------------------------------------------------------------

void CGuildUI::updateGuildList()
{
    if (!listPanel)
        return;
    listPanel->setVisible(true);
    UI* create = part(listPanel, "BtnCreateGuild");
    UI* join = part(listPanel, "BtnApplyJoin");
    if (create && join) {
        // Founding and joining are offered only to a hero without a guild.
        create->setVisible(heroGuildID() <= 0);
        join->setVisible(heroGuildID() <= 0);
    }
    for (int page = PAGE_INFO; page < PAGE_COUNT; ++page)
        setShown(getPanel(page), false);
    Guild* guild = Guild::instance();
    // The stored page counts from 0 and the player sees it from 1, so page 0 shows as 1.
    if (listPageInput)
        listPageInput->setText(number(guild->getCurGuildListPage() + 1));
    UIScrollView* list = scrollOf(listPanel, "GuildListPanel");
    if (!list)
        return;
    list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    const int h = list->getHeight();
    auto entry = guild->getGuildShortInfo().begin();
    const auto end = guild->getGuildShortInfo().end();
    // Works with a fixed set of row slots, each loaded the first time it is needed and then
    // reused. Slots beyond the data are hidden, not removed, so a shorter page does not show rows
    // of the longer one before it.
    for (int i = 0; i < kGuildRows; ++i) {
        UI*& row = guildListRows[i];
        if (!row) {
            row = list->loadChild("Guild_SingleList.ui");
            if (!row)
                return;
            // In a list 400 high the first row sits at 325 and the second at 255. The place
            // depends on the slot alone, so it is set once at loading.
            row->setPosition(5.f, float(h - 75 - 70 * i));
            addSelectMark(part(row, "BtnGuildBase"));
        }
        if (entry == end) {
            row->setVisible(false);
            continue;
        }
        const GuildShortData& g = *entry++;
        row->setVisible(true);
        row->setTag(i + 1);
        UI* name = part(row, "GuildName");
        UI* camp = part(row, "GuildCamp");
        UI* chairman = part(row, "GuildChairmanName");
        UI* level = part(row, "GuildLevel");
        UI* members = part(row, "GuildMemberCount");
        if (name && camp && chairman && level && members) {
            // The texts lie over the row's button; without this a tap on the name would not select
            // the guild.
            for (UI* t : {name, camp, chairman, level, members})
                t->setIgnoreTouch(true);
            name->setText(MarkupEscape(g.guildName));
            // Camps 0 and 1 have their own text and colour; for another value the row keeps the
            // text it had.
            if (g.camp == 0)
                camp->setText(styled(14, text(229)));
            else if (g.camp == 1)
                camp->setText(styled(13, text(230)));
            chairman->setText(MarkupEscape(g.chairmanName));
            level->setText(number(g.level));
            // The member limit comes from the level's row. For a level outside the table the count
            // is not rewritten.
            if (const GuildLevelData* d = GuildLevelCfg::instance()->getGuildLevelData(g.level))
                members->setText(pair(g.memberCount, d->maxMember));
        }
        if (UI* base = part(row, "BtnGuildBase")) {
            onClick(base, selectGuild, UI_EFFECT_SELECT);
            // The button carries two keys: the full guild id, which requests use, and the row
            // number, which places the selection mark.
            base->setParam64(g.guildID);
            base->setTag(i + 1);
            setShown(part(base, "select"), list->getSelectTag() == i + 1);
        }
    }
}

void selectGuild(UI* ui, void*)
{
    if (!ui)
        return;
    if (UIScrollView* list = rowList(ui)) {
        // The row number goes to the list for the mark and the guild id to the screen for the join
        // request. The redraw that follows moves the mark.
        list->setSelectTag(ui->getTag());
        CGuildUI::instance()->setSelectedGuild(ui->getParam64());
    }
    CGuildUI::instance()->updateGuildList();
}

void onBtnApplyJoin(UI*, void*)
{
    CHero* h = game::hero();
    // The selection holds the full id of the guild pressed, so a new page
    // never turns it into another guild.
    GuildShortData* g = Guild::instance()->isHaveGuildByID(CGuildUI::instance()->getSelectedGuild());
    if (!h || !g)
        return;
    // A guild of the other camp is refused here with a box, and no request is sent.
    if (g->camp != h->getFaction()) {
        okBox(text(578));
        return;
    }
    pk::U2GS_RequestJoinGuld request;
    request.guildId = g->guildID;
    request.Send();
}

void onGuildListFrontBtnUP(UI*, void*)
{
    const int page = Guild::instance()->getCurGuildListPage();
    // Page 0 is the first, so there is nothing before it to ask for.
    if (page <= 0)
        return;
    pk::U2GS_RequestGuildList request;
    request.page = int8_t(page - 1);
    request.Send();
}

void onGuildListNextBtnUP(UI*, void*)
{
    const int page = Guild::instance()->getCurGuildListPage();
    if (page >= 127)
        return;  // the page travels as a signed byte
    pk::U2GS_RequestGuildList request;
    request.page = int8_t(page + 1);
    request.Send();
}

void onBtnCreateGuild(UI*, void*) { CGuildUI::instance()->buildUI(); }

// ---- create dialog -------------------------------------------------------------------

void CGuildUI::buildUI()
{
    // The layout is loaded and its buttons bound once; later calls find the window by its layout
    // name and just open it.
    if (UI* w = UIManager::Instance()->findUI(kBuildLayout)) {
        openDialog(w);
    } else if (UI* w = loadPanelWindow(kBuildLayout)) {
        openDialog(w);
        UI* close = part(w, "GuildBuildClose");
        UI* confirm = part(w, "BtnConfirm");
        UI* money = part(w, "BuildMoney");
        if (close && confirm && money) {
            onClick(close, OnBtnCancelBuild, UI_EFFECT_CLOSE);
            onClick(confirm, OnBtnConfirmBuild);
            money->setText(number(kBuildMoney));
        }
        auto* a = uiparts::find<UIText>(w, "MoneyDesc");
        auto* b = uiparts::find<UIText>(w, "TokenDesc");
        auto* c = uiparts::find<UIText>(w, "TokenTip");
        if (a && b && c)
            for (UIText* t : {a, b, c})
                t->setTextSize(20);
    }
    // Runs on each opening, so the dialog starts with an empty name and payment by money whatever
    // was left in it before.
    initBuildUI();
    updateBuildUI(0);
}

void CGuildUI::initBuildUI() { setEditText(part(UIManager::Instance()->findUI(kBuildLayout), "GuildNameInput"), ""); }

void CGuildUI::updateBuildUI(int type)
{
    // Kept for OnBtnConfirmBuild, which sends it as the payment. It is stored before the elements
    // are checked, so the choice counts even if the layout lacks a flag.
    selectBuildType = type;
    UI* w = UIManager::Instance()->findUI(kBuildLayout);
    UI* money = part(w, "TypeMoney");
    UI* token = part(w, "TypeToken");
    UI* moneyFlag = part(w, "MoneyFlag");
    UI* tokenFlag = part(w, "TokenFlag");
    if (!money || !token || !moneyFlag || !tokenFlag)
        return;
    // The flags lie on the two choices and must not take the taps meant for them.
    moneyFlag->setIgnoreTouch(true);
    tokenFlag->setIgnoreTouch(true);
    moneyFlag->setVisible(type == 0);
    tokenFlag->setVisible(type != 0);
    money->setEvent(TE_TOUCH_DOWN, touchMoney, nullptr);
    token->setEvent(TE_TOUCH_DOWN, touchToken, nullptr);
    for (UI* b : {money, token}) {
        b->setPlayEffect(true);
        b->setUIEffectType(UI_EFFECT_SELECT);
    }
}

void CGuildUI::buildUIShow(bool open) { showDialog(kBuildLayout, open); }

void touchMoney(UI*, void*) { CGuildUI::instance()->updateBuildUI(0); }
void touchToken(UI*, void*) { CGuildUI::instance()->updateBuildUI(1); }
void OnBtnCancelBuild(UI*, void*) { CGuildUI::instance()->buildUIShow(false); }

void OnBtnConfirmBuild(UI*, void*)
{
    UI* w = UIManager::Instance()->findUI(kBuildLayout);
    CHero* h = game::hero();
    if (!w || !h)
        return;
    const std::string name = editText(part(w, "GuildNameInput"));
    // The level is tested before the money, so a hero short of both reads about the level alone.
    // Either box ends the attempt, with the dialog and the typed name left in place.
    if (h->getLevel() < CGuildUI::kBuildLevel) {
        okBox(formatText(258, CGuildUI::kBuildLevel));
        return;
    }
    if (h->getmoney() < CGuildUI::kBuildMoney) {
        okBox(formatText(259, CGuildUI::kBuildMoney));
        return;
    }
    pk::U2GS_RequestCreateGuild request;
    request.payment = int8_t(CGuildUI::instance()->getSelectBuildType());
    request.guildName = name;
    request.Send();
    // Opened after the request is sent, and not reached when one of the checks above fails.
    CWaitingUI::instance()->Open();
}

// ---- info page -----------------------------------------------------------------------

void CGuildUI::updateGuildInfo()
{
    if (heroGuildID() <= 0)
        return;
    setShown(listPanel, false);
    setShown(infoPanel, true);
    for (UI* p : {memberPanel, skillPanel, taskPanel, fightPanel})
        setShown(p, false);
    Guild* guild = Guild::instance();
    // The hero's guild id can be known before the guild's own data are. The page is then already
    // visible, but its texts wait for a later call.
    if (!infoPanel || guild->getGuildID() == 0)
        return;
    const GuildBaseInfo& info = guild->getGuildBaseInfo();
    UI* name = part(infoPanel, "GuildName");
    UI* chairman = part(infoPanel, "GuildChairman");
    UI* camp = part(infoPanel, "GuildCamp");
    UI* level = part(infoPanel, "GuildLevel");
    UI* members = part(infoPanel, "GuildMember");
    UI* exp = part(infoPanel, "GuildExp");
    if (name && chairman && camp && level && members && exp) {
        name->setAlign(17);
        for (UI* t : {chairman, camp, level, members, exp})
            t->setAlign(18);
        name->setText(MarkupEscape(info.guildName));
        chairman->setText(MarkupEscape(info.chairmanName));
        // Uses the same two texts as the guild list: camp 0 gives 229 and camp 1 gives 230.
        camp->setText(text(229 + info.camp));
        level->setText(number(info.level));
        // The member limit and the experience needed both come from the level's row; without it
        // the two texts stay unchanged.
        if (const GuildLevelData* d = GuildLevelCfg::instance()->getGuildLevelData(info.level)) {
            members->setText(pair(info.memberCount, d->maxMember));
            exp->setText(pair(info.exp, d->exp));
        }
    }
    if (UIScrollView* dis = scrollOf(infoPanel, "Dis")) {
        dis->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        // The notice is built as a new element on each update, so the previous one has to go first
        // or the texts would lie on top of each other.
        dis->removeAllChildren();
        UIText* notice = UIText::initUITextWithString(MarkupEscape(info.notice), 24,
                                                      eng::Size(float(dis->getWidth() - 10), 0), 34, true);
        if (notice) {
            // Keeps a gap of 10 at the top: in a view 300 high a notice 80 high is placed at 210.
            notice->setPosition(5.f, float(dis->getHeight() - notice->getHeight() - 10));
            dis->addChild(notice);
        }
    }
    fillDeclaration();
}

void CGuildUI::showGuildName(const std::string& name)
{
    if (UI* label = part(infoPanel, "GuildName"))
        label->setText(MarkupEscape(name));
}

void onBtnGuildNoticeModify(UI*, void*)
{
    GuildMemberData* me = heroMember();
    if (!me)
        return;
    // Rank 0 members may read the notice but not change it; they get a tip instead of the dialog.
    if (me->rank == 0) {
        game::showTextTip(615);
        return;
    }
    CGuildUI::instance()->noticeChangeUI();
}

void CGuildUI::noticeChangeUI()
{
    UI* w = UIManager::Instance()->findUI(kNoticeLayout);
    if (w) {
        openDialog(w);
    } else {
        w = loadPanelWindow(kNoticeLayout);
        if (!w)
            return;
        openDialog(w);
        UI* save = part(w, "BtnNoticeSave");
        UI* cancel = part(w, "BtnNoticeCancel");
        if (save && cancel) {
            onClick(save, onBtnNoticeSave);
            onClick(cancel, onBtnNoticeChangeClose);
            onClick(part(w, "GuildNoticeClose"), onBtnNoticeChangeClose, UI_EFFECT_CLOSE);
        }
        if (auto* edit = uiparts::find<UIEditNew>(w, "GuildInfoInput"))
            edit->setIsMultiline(true);
    }
    // The notice goes in unescaped, unlike on the info page. It is edited and sent back as typed,
    // so escaping it here would save the escape characters into the notice.
    setEditText(part(w, "GuildInfoInput"), Guild::instance()->getGuildBaseInfo().notice);
}

void CGuildUI::noticeChangeUIShow(bool open) { showDialog(kNoticeLayout, open); }

void onBtnNoticeSave(UI*, void*)
{
    UI* w = UIManager::Instance()->findUI(kNoticeLayout);
    if (!w)
        return;
    const std::string notice = editText(part(w, "GuildInfoInput"));
    // The string's 16-bit length carries no more; a longer notice is refused
    // here rather than cut on the wire.
    if (notice.size() > 0x7fff) {
        Log::GetInstance()->error_out("guild notice of %zu bytes not sent", notice.size());
        game::showTextTip(1038);
        return;
    }
    // An empty notice is not sent, so the guild keeps the one it has; the dialog closes all the
    // same.
    if (!notice.empty()) {
        pk::U2GS_RequestChangeGuildAffiche request;
        request.notice = notice;
        request.Send();
    }
    CGuildUI::instance()->noticeChangeUIShow(false);
}

void onBtnNoticeChangeClose(UI*, void*) { CGuildUI::instance()->noticeChangeUIShow(false); }

void onBtnGuildChangeName(UI*, void*) { CGuildUI::instance()->updateGuildName(); }

void CGuildUI::updateGuildName()
{
    UI* w = UIManager::Instance()->findUI(kRenameLayout);
    if (w) {
        w->setVisible(true);
    } else {
        w = loadPanelWindow(kRenameLayout);
        if (!w)
            return;
        openDialog(w);
        UI* yes = part(w, "YES");
        UI* no = part(w, "NO");
        if (yes && no) {
            onClick(yes, onBtnChangeNameYes);
            onClick(no, onBtnChangeNameNo);
        }
    }
    // Runs for a new and for a reopened dialog, so the box starts empty and a name typed earlier
    // is not offered again.
    renameInput = part(w, "LoginInputBox1");
    setEditText(renameInput, "");
}

bool CGuildUI::checkNameStr(const std::string& name)
{
    // Emptiness is the one thing tested here; length and characters are not looked at.
    if (name.empty()) {
        game::showTextTip(1038);
        return false;
    }
    return true;
}

void CGuildUI::showChangeNameUI(bool open) { setShown(UIManager::Instance()->findUI(kRenameLayout), open); }

void onBtnChangeNameYes(UI*, void*)
{
    CGuildUI* ui = CGuildUI::instance();
    const std::string name = editText(part(UIManager::Instance()->findUI(kRenameLayout), "LoginInputBox1"));
    // An empty name leaves the dialog open so that the player can type another one.
    if (!CGuildUI::checkNameStr(name))
        return;
    pk::U2GS_RequestChangeGuildName request;
    request.guildName = name;
    request.Send();
    ui->showChangeNameUI(false);
}

void onBtnChangeNameNo(UI*, void*) { CGuildUI::instance()->showChangeNameUI(false); }

void onBtnGuildContribute(UI*, void*) { CGuildUI::instance()->resContributeUI(); }

void onBtnGuildFightInfo(UI*, void*) { CGuildUI::instance()->showGuildFightInfo(true); }

void onMonsterClickUp(UI*, void*) { Guild_FeedingUI::instance()->show(true); }

void onFightMonsterClickUp(UI*, void*) { GuildFightBossUI::instance()->show(true); }

void CGuildUI::showMonsterPage(bool fighting, int modelId)
{
    // A badge that was found also proves that infoPanel exists, which the code further down uses
    // without a test of its own.
    UI* badge = part(infoPanel, "MonsterFight");
    if (!badge)
        return;
    if (fighting) {
        // The picture is loaded just before it is set and unloaded again when the fight ends, so
        // it is held for the fight and not for the life of the page.
        ImageCenter::instance().LoadResource(kFightBadge);
        badge->setImageByFullPath(kFightBadge, false);
        badge->setVisible(true);
    } else {
        ImageCenter::instance().UnLocalLoadResource(kFightBadge);
        badge->setVisible(false);
    }
    // The model is set in both cases, fighting or not, because the beast is shown either way.
    if (auto* beast = infoPanel->find<QVUIAnimation>("Pet")) {
        beast->setAnimationInfo(modelId, kMonsterSprite, 0, 1.f, -1, 0, 1);
        if (Animation* anim = beast->getAnimation())
            anim->setAnim(0, 0, -1, 0);
    }
}

void CGuildUI::showTimeUI(bool shown)
{
    if (beastTimeText && beastTimeBack) {
        beastTimeText->setVisible(shown);
        beastTimeBack->setVisible(shown);
    }
}

void CGuildUI::resContributeUI()
{
    UI* w = UIManager::Instance()->findUI(kContributeLayout);
    if (w) {
        openDialog(w);
    } else if ((w = loadPanelWindow(kContributeLayout))) {
        openDialog(w);
        // Applied once, when the dialog is loaded; reopening it does not repeat the call.
        w->setMonopolizeTouch(true);
        UI* gold = part(w, "ContributeGold");
        UI* stone = part(w, "ContributeStone");
        UI* give = part(w, "BtnContribut");
        UI* cancel = part(w, "BtnCancel");
        UI* close = part(w, "ResContributeClose");
        if (gold && stone && give && cancel && close) {
            onClick(gold, clickResGold);
            onClick(stone, clickResStone);
            onClick(give, onBtnContribute);
            onClick(cancel, resContributeClose);
            onClick(close, resContributeClose, UI_EFFECT_CLOSE);
        }
    }
    // Amounts typed in an earlier visit are cleared before the display is drawn, so they cannot be
    // sent by a quick tap on the give button.
    resInit();
    updateResDisplay();
}

void CGuildUI::resInit() { resGold = resStone = 0; }

void CGuildUI::updateResDisplay()
{
    UI* w = UIManager::Instance()->findUI(kContributeLayout);
    UI* gold = part(w, "ContributeGold");
    UI* stone = part(w, "ContributeStone");
    if (!gold || !stone)
        return;
    gold->setText(resGold < 1 ? std::string("0") : number(resGold));
    stone->setText(resStone < 1 ? std::string("0") : number(resStone));
}

int CGuildUI::bagStones()
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    // Without a bag page the count is 0, which clickResStone treats like an empty bag.
    return bag ? bag->getItemCount(kStoneItem) : 0;
}

void clickResGold(UI*, void*)
{
    CHero* h = game::hero();
    if (!h)
        return;
    if (h->getgold() <= 0) {
        game::showTextTip(790);
        return;
    }
    // The hero's gold serves as the keypad's upper limit, so a hero with none gets the tip above
    // instead of a keypad limited to 0.
    CNumberInputBox::instance()->Open(h->getgold(), resGoldInput);
}

void resGoldInput(UI*, int number)
{
    CHero* h = game::hero();
    const int gold = h ? h->getgold() : 0;
    CGuildUI* ui = CGuildUI::instance();
    // The gold is read again because it can have changed while the keypad was open. Typing 500
    // with 300 left gives 300, a negative number gives 0, and without a hero the result is 0.
    ui->setResGold(number > gold ? gold : (number < 0 ? 0 : number));
    ui->updateResDisplay();
}

void clickResStone(UI*, void*)
{
    const int stones = CGuildUI::bagStones();
    if (stones <= 0) {
        game::showTextTip(791);
        return;
    }
    CNumberInputBox::instance()->Open(stones, resStoneInput);
}

void resStoneInput(UI*, int number)
{
    // The keypad's limit was the bag's count when it opened; only a negative number is raised.
    CGuildUI* ui = CGuildUI::instance();
    ui->setResStone(number < 0 ? 0 : number);
    ui->updateResDisplay();
}

void onBtnContribute(UI*, void*)
{
    CGuildUI* ui = CGuildUI::instance();
    // One of the two amounts is enough; with both at zero the button does nothing.
    if (ui->getResGold() < 1 && ui->getResStone() < 1)
        return;
    MessageBoxUI::UIMessageBox(text(36), formatText(792, ui->getResGold(), ui->getResStone()), 3, onMsgBoxContributeRes,
                               nullptr, nullptr);
}

void onMsgBoxContributeRes(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    CGuildUI* ui = CGuildUI::instance();
    pk::U2GS_RequestGuildContribute request;
    request.unused = 0;
    // The amounts have to be copied before the dialog is closed below, because closing it sets
    // both back to zero.
    request.gold = ui->getResGold();
    request.stones = ui->getResStone();
    request.Send();
    ui->resContributeUIShow(false);
}

void resContributeClose(UI*, void*) { CGuildUI::instance()->resContributeUIShow(false); }

void CGuildUI::resContributeUIShow(bool open)
{
    showDialog(kContributeLayout, open);
    // Clears the amounts on opening and on closing alike, so nothing carries over from one visit
    // to the next.
    resInit();
}

void CGuildUI::showGuildFightInfo(bool open)
{
    if (!fightingUI)
        return;
    if (open)
        CMainUIOpenCloseHandle::instance()->OpenUI(fightingUI);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(fightingUI);
}

void CGuildUI::ShowFightInfo(bool shown)
{
    setShown(part(fightingUI, "Sure"), shown);
    setShown(part(fightingUI, "Refuse"), shown);
}

void CGuildUI::OnGS2U_resultfightGuild(pk::GS2U_resultfightGuild* msg)
{
    if (!msg)
        return;
    static const struct {
        int code, textId;
    } kTexts[] = {{1, 1730},  {2, 1734},  {3, 1735},  {-1, 1718}, {-2, 1719}, {-3, 1720},  {-4, 1721},
                  {-5, 1722}, {-6, 1723}, {-7, 1724}, {-8, 1725}, {-9, 1736}, {-10, 1726}, {-11, 1738}};
    // A code that is not in the table shows no tip; the steps below still run.
    for (const auto& t : kTexts)
        if (t.code == msg->result)
            game::showTextTip(t.textId);
    // Closed before the refresh below, which may open it again for its own request. In the other
    // order the new wait would be closed at once.
    CWaitingUI::instance()->Close();
    if (msg->result < 1 || msg->result > 3)
        return;
    // Renews the data of the page on view: the hero's own war on the info page, the list on the
    // fight page. With neither visible nothing is asked, as both pages send their request when
    // entered.
    if (infoPanel && infoPanel->isVisible()) {
        pk::U2GS_getownGuildFightInfo ask;
        ask.Send();
        CWaitingUI::instance()->Open();
    } else if (fightPanel && fightPanel->isVisible()) {
        RequestPages(Guild::instance()->getGuildFightInfo().curPage);
        CWaitingUI::instance()->Open();
    }
}

void CGuildUI::UpdateGuildFight()
{
    for (UI* p : {infoPanel, memberPanel, listPanel, skillPanel, taskPanel})
        setShown(p, false);
    setShown(fightPanel, true);
    if (!fightPanel)
        return;
    const GuildDeclareWarInfo& war = Guild::instance()->getGuildFightInfo();
    if (fightPageInput)
        fightPageInput->setText(number(war.curPage));
    UIScrollView* list = scrollOf(fightPanel, "GuildListPanel");
    if (!list)
        return;
    list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    list->resetStartPos();
    const int w = list->getWidth();
    int y = list->getHeight() - 100;
    for (int i = 0; i < kFightRows; ++i) {
        UI*& row = fightListRows[i];
        // The list may hold fewer guilds than there are slots, and it has to be tested before it
        // is indexed. A slot that was never loaded is null, which setShown accepts.
        if (i >= int(war.fightList.size())) {
            setShown(row, false);
            continue;
        }
        if (!row) {
            row = list->loadChild("Guild_Fight_info.ui");
            if (!row)
                break;
            addSelectMark(part(row, "ListPanel1"));
        }
        const GuildFihgtInfo& g = war.fightList[size_t(i)];
        row->setVisible(true);
        row->setHeight(73);
        // In a list 400 high y starts at 300, so the first row lands at 217 and the second at 134:
        // a height of 73 and a gap of 10.
        y -= 73 + 10;
        row->setPosition(float(w / 2), float(y));
        UI* name = part(row, "GuildName");
        UI* host = part(row, "GuildHostName");
        UI* level = part(row, "GuildLevel");
        UI* state = part(row, "FghtStatus");
        UI* fight = part(row, "Fight");
        if (name && host && level && state && fight) {
            name->setText(MarkupEscape(g.guildName));
            host->setText(MarkupEscape(g.hostName));
            level->setText(number(g.level));
            // States 0 and -1 share the peace picture, 1 shows war and 2 a fight under way; for
            // another value the row keeps the picture it had.
            if (g.fightState == 0 || g.fightState == -1)
                state->setImage("Peace.png", false);
            else if (g.fightState == 1)
                state->setImage("War.png", false);
            else if (g.fightState == 2)
                state->setImage("Fight.png", false);
            for (UI* t : {name, host, level, state})
                t->setIgnoreTouch(true);
            // This tag is the index in fightList, which OnBtnFightChange uses to find the guild.
            // The row's base button below carries the guild id instead.
            fight->setTag(i);
            onClick(fight, OnBtnFightChange);
        }
        if (UI* base = part(row, "ListPanel1")) {
            onClick(base, FightSelectMember, UI_EFFECT_SELECT);
            base->setParam64(g.guildID);
            // A tag is an int, so it takes the low 32 bits of the id: 0x100000005 gives 5. It
            // serves the selection mark, while the full id travels in the 64-bit parameter.
            const int tag = static_cast<int>(static_cast<uint32_t>(g.guildID));
            base->setTag(tag);
            setShown(part(base, "select"), list->getSelectTag() == tag);
        }
    }
}

void onGuildFightFront(UI*, void*)
{
    GuildDeclareWarInfo& war = Guild::instance()->getGuildFightInfo();
    // Pages count from 1, so on page 1, or on 0 before the first answer, there is no page to go
    // back to.
    if (war.curPage < 2)
        return;
    war.pageBack = 1;
    CGuildUI::instance()->RequestPages(int8_t(war.curPage - 1));
}

void onGuildFightNext(UI*, void*)
{
    GuildDeclareWarInfo& war = Guild::instance()->getGuildFightInfo();
    // At the last page, or while the page count is still 0, nothing is asked.
    if (war.curPage >= war.pageCount)
        return;
    war.pageBack = 0;
    CGuildUI::instance()->RequestPages(int8_t(war.curPage + 1));
}

void FightSelectMember(UI*, void*) {}

void OnBtnFightChange(UI* ui, void*)
{
    CHero* h = game::hero();
    const GuildDeclareWarInfo& war = Guild::instance()->getGuildFightInfo();
    // The tag is an index from the last redraw and the list can have shrunk since, so it is
    // checked against the present size.
    if (!ui || !h || ui->getTag() < 0 || ui->getTag() >= int(war.fightList.size()))
        return;
    const GuildFihgtInfo& g = war.fightList[size_t(ui->getTag())];
    // The hero's own guild can be in the list too; it gets a tip instead of the question.
    if (g.guildID == h->getGuildID()) {
        game::showTextTip(1736);
        return;
    }
    // The box carries the guild id it showed: a new page before "yes" never
    // declares on another guild.
    static long long s_declared = 0;
    // Static because the box is given a pointer to it: a local variable would be gone by the time
    // the player answers.
    s_declared = g.guildID;
    MessageBoxUI::UIMessageBox(text(36), formatText(1737, MarkupEscape(g.guildName)), 3, onMsgBoxFightRes, &s_declared,
                               nullptr);
}

void onMsgBoxFightRes(enMSG result, void* user, void*)
{
    CHero* h = game::hero();
    if (result != MSG_YES || !h || !user)
        return;
    // The list and the hero's guild can both have changed while the box was open, so both are
    // checked again before the request. A guild no longer in the list is dropped without a tip.
    const long long guildId = *static_cast<long long*>(user);
    bool listed = false;
    for (const GuildFihgtInfo& g : Guild::instance()->getGuildFightInfo().fightList)
        listed = listed || g.guildID == guildId;
    if (!listed)
        return;
    if (guildId == h->getGuildID()) {
        game::showTextTip(1736);
        return;
    }
    pk::U2GS_fightGuild request;
    // Action 0 declares war; onBtnGuildRequest sends 1 or 2 in the same message to answer a
    // declaration.
    request.action = 0;
    request.guildId = h->getGuildID();
    request.otherGuildId = guildId;
    request.Send();
}

void onGuildFightHelp(UI*, void*)
{
    UI* w = UIManager::Instance()->findUI("Guild_Fight_instr.ui");
    // Loads the window inside the condition, so the quit button is bound only on that first time.
    // If loading fails, w stays null and openDialog ignores it.
    if (!w && (w = loadPanelWindow("Guild_Fight_instr.ui")))
        onClick(part(w, "btnQuit"), OnBtnCloseGuildFight, UI_EFFECT_CLOSE);
    openDialog(w);
}

void OnBtnCloseGuildFight(UI*, void*) { showDialog("Guild_Fight_instr.ui", false); }

// The end of a declared fight: 3 h after its start while declared, 1 h while
// fought, the start itself otherwise.
long long CGuildUI::fightEnd(int state, int fightTime)
{
    // Widened before the hours are added, since a start time close to the int limit would overflow
    // with 10800 on top.
    const long long start = fightTime;
    if (state == 1)
        return start + 10800;
    if (state == 2)
        return start + 3600;
    return start;
}

std::string CGuildUI::fightCountDown(long long now, int state, int fightTime)
{
    // A fight declared at 1000 ends at 11800; at 2000 there are 9800 seconds left, shown as
    // 02:43:20. Past the end the result stays at 00:00:00.
    const long long left = std::max<long long>(0, fightEnd(state, fightTime) - now);
    return checkedFormat("%.2lld:%.2lld:%.2lld", left / 3600, left % 3600 / 60, left % 60);
}

void CGuildUI::fillDeclaration()
{
    UI* enemy = part(fightingUI, "GuildOppioteName");
    UI* time = part(fightingUI, "GuildTime");
    UI* sure = part(fightingUI, "Sure");
    UI* refuse = part(fightingUI, "Refuse");
    UI* fighting = part(infoPanel, "GuildFighting");
    // Four of these belong to the declaration dialog and one to the info page, so both have to be
    // loaded before the details can be filled in.
    if (!enemy || !time || !sure || !refuse || !fighting)
        return;
    const GuildDeclareWarInfo& war = Guild::instance()->getGuildFightInfo();
    const bool named = !war.enemyGuildName.empty();
    enemy->setVisible(named);
    // The info page's button to the dialog is shown only when there is an enemy to read about.
    fighting->setVisible(named);
    if (named)
        enemy->setText(MarkupEscape(war.enemyGuildName), 18);
    // The text is just emptied here; UpdateTime writes the count-down itself while a declaration
    // stands.
    time->setVisible(war.fightTime != 0);
    if (war.fightTime != 0)
        time->setText("", 18);
    CHero* h = game::hero();
    // The answer buttons need an open declaration (state 1), made by another guild, and a hero of
    // rank 2 or higher. The guild that declared sees the dialog without them.
    const bool answer = war.declareState == 1 && h && war.declareGuildID != h->getGuildID() && h->getguildRank() > 1;
    sure->setVisible(answer);
    refuse->setVisible(answer);
}

CGuildUI::~CGuildUI() { clearSkills(); }

void CGuildUI::updateGuildSkill()
{
    for (UI* p : {infoPanel, memberPanel, listPanel})
        setShown(p, false);
    setShown(skillPanel, true);
    setShown(taskPanel, false);
    setShown(fightPanel, false);
    // The rows are built once and afterwards just refreshed. clearSkills resets the flag, so they
    // are built again after the world was left.
    if (skillPanel && !skillsBuilt) {
        if (UIScrollView* list = scrollOf(skillPanel, "GuildSkillList")) {
            list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
            list->removeAllChildren();
            clearSkills();
            const int h = list->getHeight();
            for (int i = 0; i < 5; ++i) {
                auto* row = new CGuildSkillItem();
                // The five rows show the skills 301 to 305.
                row->setData(301 + i);
                if (UI* root = row->getRootUI()) {
                    // In a list 500 high, rows 80 high are placed at 414, 334 and so on down; the
                    // 6 is the margin at the top and at the left.
                    root->setPosition(float(root->getWidth() / 2 + 6), float(h - (i + 1) * root->getHeight() - 6));
                    list->addChild(root);
                }
                // Kept even when the row has no root element, so that clearSkills deletes it too.
                skillItems.push_back(row);
            }
            skillsBuilt = 1;
            // Starts with nothing selected, so study asks the player to choose a skill first.
            onSelectSkill(nullptr);
        }
    }
    updateSkillDisp();
}

void CGuildUI::updateSkillDisp()
{
    if (!skillPanel)
        return;
    CHero* h = game::hero();
    if (UI* level = part(skillPanel, "GuildLevel"))
        level->setText(number(Guild::instance()->getGuildBaseInfo().level), 20, 18);
    if (UI* credit = part(skillPanel, "ContributionNow"))
        credit->setText(number(h ? h->getcredit() : 0));
    // The rows redraw themselves, so this runs after a change of credit, guild level or skill
    // without building the list again.
    for (CGuildSkillItem* row : skillItems)
        row->updateUI();
}

void CGuildUI::onSelectSkill(CGuildSkillItem* row)
{
    // Stored before the layout is checked, so study knows the choice even if the mark or the list
    // is missing.
    selectedSkill = row;
    UI* list = part(skillPanel, "GuildSkillList");
    UI* mark = part(skillPanel, "TargetLock1");
    if (!list || !mark)
        return;
    mark->setVisible(false);
    // The rows draw their own marks, so the page's shared mark is hidden. A null row matches none
    // of them and clears the selection.
    for (CGuildSkillItem* r : skillItems)
        r->setSelect(r == row);
}

void CGuildUI::clearSkills()
{
    // The rows were made with new in updateGuildSkill and belong to this list alone. The selection
    // is cleared as well because it points at one of them.
    for (CGuildSkillItem* r : skillItems)
        delete r;
    skillItems.clear();
    selectedSkill = nullptr;
    skillsBuilt = 0;
}

void CGuildUI::onBtn_StudyClick(UI*, void*) { CGuildUI::instance()->study(); }

void CGuildUI::study()
{
    if (!selectedSkill) {
        game::showTextTip(551);
        return;
    }
    const SkillInfo* next = selectedSkill->getNextSkill();
    // Reads next without a test, so it may be called only where next is known not to be null; both
    // calls below are placed after such a check.
    auto send = [next] {
        pk::U2GS_StudySkill request;
        request.skillId = next->SkillID;
        request.Send();
        CWaitingUI::instance()->Open();
    };
    if (selectedSkill->isCanLearn() && next) {
        send();
        return;
    }
    // Tested after the learnable case and before the shortages, so a finished skill gets its own
    // tip and not one about missing credit or money.
    if (selectedSkill->isFull()) {
        game::showTextTip(545);
        return;
    }
    CHero* h = game::hero();
    if (!next || !h)
        return;
    // Names the first shortage only, in the order credit, level, money. Free and bound money count
    // together and are widened first, since two amounts of 1500000000 would not fit an int.
    if (h->getcredit() < next->credit)
        game::showTextTip(799);
    else if (h->getLevel() < next->Studylevel)
        game::showTextTip(325);
    else if (static_cast<long long>(h->getmoney()) + h->getmoneyBinded() < next->CastMoney)
        game::showTextTip(326);
    else
        send();  // held back by the guild's level only: the server decides
}

// ---- members page --------------------------------------------------------------------

int CGuildUI::memberRowStyle(int online, int rank, bool isHero)
{
    // The order of the tests sets the priority: a chairman who is offline gets 21, and a hero who
    // is chairman gets 14 and not 10.
    if (online == 0)
        return 21;
    if (rank == Guild::kChairman)
        return 14;
    return isHero ? 10 : 4;
}

void CGuildUI::updateGuildMember()
{
    if (heroGuildID() <= 0)
        return;
    for (UI* p : {infoPanel, listPanel, skillPanel, taskPanel, fightPanel})
        setShown(p, false);
    setShown(memberPanel, true);
    if (!memberPanel)
        return;
    UIScrollView* list = scrollOf(memberPanel, "MemberList");
    CHero* h = game::hero();
    const long long heroId = h ? h->getActorID() : 0;
    // Both counts come from the rows placed, and so stop at the number of row slots.
    int listed = 0, online = 0;
    if (list) {
        list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        const int height = list->getHeight();
        auto m = Guild::instance()->getMemberList().begin();
        const auto end = Guild::instance()->getMemberList().end();
        for (int i = 0; i < kMemberRows; ++i) {
            UI*& row = memberRows[i];
            // Slots after the last member are hidden and kept for a longer list later.
            if (m == end) {
                setShown(row, false);
                continue;
            }
            if (!row) {
                row = list->loadChild("Guild_SingleMember.ui");
                if (!row)
                    break;
                addSelectMark(part(row, "GuildMemberBase"));
            }
            const GuildMemberData& member = *m++;
            // The low 32 bits of the player id serve as the tag for the selection mark; requests
            // use the full id from the 64-bit parameter.
            const int tag = static_cast<int>(static_cast<uint32_t>(member.playerID));
            row->setVisible(true);
            row->setTag(tag);
            // Placed again on each update: in a list 400 high the first member sits at 325, the
            // next at 255.
            row->setPosition(5.f, float(height - 75 - 70 * listed));
            const int s = memberRowStyle(member.online, member.rank, member.playerID == heroId);
            UI* name = part(row, "MemberName");
            UI* rank = part(row, "GuildRand");
            UI* level = part(row, "PlayerLevel");
            UI* job = part(row, "PlayerJob");
            UI* contribution = part(row, "PlayerContribution");
            UI* state = part(row, "PlayerIsOnline");
            if (name && rank && level && job && contribution && state) {
                for (UI* t : {name, rank, level, job, contribution, state})
                    t->setIgnoreTouch(true);
                name->setText(styled(s, MarkupEscape(member.name)));
                // Ranks and jobs index runs of texts: rank 0 gives 248 and rank 2 gives 250, while
                // job 2 gives 244 below.
                rank->setText(styled(s, text(248 + member.rank)));
                level->setText(checkedFormat("<O=%d>Lv %d</O>", s, member.level));
                job->setText(styled(s, text(242 + member.job)));
                contribution->setText(checkedFormat("<O=%d>%d</O>", s, member.contribution));
                // Someone online gets text 246, someone offline 247.
                state->setText(styled(s, text(247 - (member.online != 0 ? 1 : 0))));
            }
            ++listed;
            if (member.online != 0)
                ++online;
            if (UI* base = part(row, "GuildMemberBase")) {
                onClick(base, selectMember, UI_EFFECT_SELECT);
                base->setParam64(member.playerID);
                base->setTag(tag);
                setShown(part(base, "select"), list->getSelectTag() == tag);
            }
        }
    }
    if (UI* count = part(memberPanel, "GuildOnline"))
        count->setText(pair(online, listed));
}

void selectMember(UI* ui, void*)
{
    if (!ui)
        return;
    CGuildUI* screen = CGuildUI::instance();
    if (UIScrollView* list = rowList(ui)) {
        // A second tap on the selected row opens the player menu, except on the hero's own row.
        // The comparison has to come before the new tag is stored, or the first tap would already
        // count as the second.
        if (list->getSelectTag() == ui->getTag()) {
            GuildMemberData* m = Guild::instance()->getMenberInfo(ui->getParam64());
            CHero* h = game::hero();
            if (m && h && m->playerID != h->getActorID())
                CPlayerMenu::instance()->Open(m->playerID, m->name, CGuildUI::kMemberMenuMask);
        }
        list->setSelectTag(ui->getTag());
        // The full id is kept here for appointing and kicking, as the tag holds just half of it.
        screen->setSelectedMemberID(ui->getParam64());
    }
    screen->updateGuildMember();
}

void onBtnApplyList(UI*, void*)
{
    // The dialog opens at once with the applicants already held, and the request then asks for the
    // current ones.
    CGuildUI::instance()->applyUI();
    pk::U2GS_GetMyGuildApplicantShortInfo ask;
    ask.unused = 0;
    ask.Send();
}

void onBtnAppointed(UI*, void*)
{
    CHero* h = game::hero();
    if (!h)
        return;
    const long long selected = CGuildUI::instance()->getSelectedMemberID();
    // Id 0 means that no member was selected; choosing oneself gets a tip of its own.
    if (selected == 0)
        game::showTextTip(571);
    else if (selected == h->getActorID())
        game::showTextTip(616);
    else
        CGuildUI::instance()->giveJobUI();
}

void onBtnKick(UI*, void*)
{
    CHero* h = game::hero();
    if (!h)
        return;
    // Looked up in the list and not just tested for 0, so a selected member who has since left
    // counts as no selection. The name for the question also comes from this entry.
    GuildMemberData* m = Guild::instance()->getMenberInfo(CGuildUI::instance()->getSelectedMemberID());
    if (!m) {
        game::showTextTip(571);
        return;
    }
    if (m->playerID == h->getActorID()) {
        game::showTextTip(770);
        return;
    }
    MessageBoxUI::UIMessageBox(text(36), formatText(771, MarkupEscape(m->name)), 3, onMsgBoxKick, nullptr, nullptr);
}

void onMsgBoxKick(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    pk::U2GS_RequestGuildKickOutMember request;
    request.playerId = CGuildUI::instance()->getSelectedMemberID();
    request.Send();
}

void onBtnGuildQuit(UI*, void*)
{
    GuildMemberData* me = heroMember();
    if (!me)
        return;
    // The chairman cannot quit and gets a tip instead of the question.
    if (me->rank == Guild::kChairman) {
        game::showTextTip(617);
        return;
    }
    MessageBoxUI::UIMessageBox(text(36), formatText(841, MarkupEscape(Guild::instance()->getGuildBaseInfo().guildName)),
                               3, onMsgBoxGuildQuit, nullptr, nullptr);
}

void onMsgBoxGuildQuit(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    pk::U2GS_RequestGuildQuit request;
    request.unused = 0;
    request.Send();
}

void onBtnGuildRequest(UI* ui, void*)
{
    CHero* h = game::hero();
    if (!ui || !h)
        return;
    const int tag = ui->getTag();
    if (tag == 0 || tag == 1) {
        CWaitingUI::instance()->Open();
        pk::U2GS_fightGuild request;
        request.action = int8_t(tag == 0 ? 1 : 2);
        request.guildId = h->getGuildID();
        // The other guild is the one that declared, as the war data have it when the button is
        // pressed.
        request.otherGuildId = Guild::instance()->getGuildFightInfo().declareGuildID;
        request.Send();
    }
    CGuildUI::instance()->showGuildFightInfo(false);
    // Hides both answer buttons, so the same declaration cannot be answered twice from a reopened
    // dialog. They come back through fillDeclaration or ShowFightInfo.
    CGuildUI::instance()->ShowFightInfo(false);
}

// ---- appointment dialog --------------------------------------------------------------

void CGuildUI::giveJobUI()
{
    if (UI* w = UIManager::Instance()->findUI(kGiveJobLayout)) {
        openDialog(w);
    } else if (UI* w = loadPanelWindow(kGiveJobLayout)) {
        openDialog(w);
        UI* close = part(w, "BtnGiveJobClose");
        // The order matters: the index becomes the button's tag, and onBtnGiveJob sends that tag
        // as the new rank. Swapping two entries would appoint people to the wrong post.
        UI* posts[4] = {part(w, "LabelNormal"), part(w, "BtnElder"), part(w, "BtnViceChairman"),
                        part(w, "BtnChairman")};
        if (close && posts[0] && posts[1] && posts[2] && posts[3]) {
            onClick(close, giveJobUIClose, UI_EFFECT_CLOSE);
            for (int rank = 0; rank < 4; ++rank) {
                onClick(posts[rank], onBtnGiveJob);
                posts[rank]->setTag(rank);
            }
        }
    }
    // The counts are refreshed on each opening, not just when the dialog is loaded.
    updateGiveJobUI();
}

void CGuildUI::updateGiveJobUI()
{
    UI* w = UIManager::Instance()->findUI(kGiveJobLayout);
    UI* chairman = part(w, "NumChairman");
    UI* vice = part(w, "NumViceChairman");
    UI* elder = part(w, "NumElder");
    UI* normal = part(w, "NumNormal");
    if (!chairman || !vice || !elder || !normal)
        return;
    Guild* guild = Guild::instance();
    const GuildLevelData* d = GuildLevelCfg::instance()->getGuildLevelData(guild->getGuildBaseInfo().level);
    // The limits come from the guild level's row; without it the counts are left as they were.
    if (!d)
        return;
    const GuildRankMemberCount& c = guild->getGuildRankMemberCount();
    chairman->setText(pair(c.chairmanCount, 1));
    vice->setText(pair(c.viceChairmanCount, d->viceChairmanCount));
    elder->setText(pair(c.elderCount, d->elderCount));
    // What remains for ordinary members after the higher posts and the one chairman: a limit of 50
    // with 2 vice chairmen and 5 elders leaves 42.
    normal->setText(pair(c.normalCount, d->maxMember - d->viceChairmanCount - d->elderCount - 1));
}

void CGuildUI::giveJobUIShow(bool open) { showDialog(kGiveJobLayout, open); }

void onBtnGiveJob(UI* ui, void*)
{
    if (!ui)
        return;
    CGuildUI* screen = CGuildUI::instance();
    const int rank = ui->getTag();
    // Remembered for confirmJobGive, which runs later from the box and is not told which button
    // was pressed.
    screen->setClickedRank(rank);
    GuildMemberData* m = Guild::instance()->isHaveMemberByPlayerID(screen->getSelectedMemberID());
    if (!m)
        return;
    // The level limit applies to the chairman's post alone; the other posts are open to a member
    // of whatever level.
    if (rank == Guild::kChairman && m->level < CGuildUI::kChairmanLevel) {
        game::showTip(formatText(666, CGuildUI::kChairmanLevel));
        return;
    }
    MessageBoxUI::UIMessageBox(text(36), formatText(263, MarkupEscape(m->name), text(248 + rank)), 3, confirmJobGive,
                               nullptr, nullptr);
}

void confirmJobGive(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    CGuildUI* screen = CGuildUI::instance();
    pk::U2GS_RequestGuildMemberRankChange request;
    request.playerId = screen->getSelectedMemberID();
    request.rank = int8_t(screen->getClickedRank());
    request.Send();
    // The dialog closes on yes only; after another answer it stays open for a different choice.
    screen->giveJobUIShow(false);
}

void giveJobUIClose(UI*, void*) { CGuildUI::instance()->giveJobUIShow(false); }

// ---- applicant dialog ----------------------------------------------------------------

void CGuildUI::applyUI()
{
    UI* w = UIManager::Instance()->findUI(kApplyLayout);
    if (w) {
        openDialog(w);
    } else {
        w = loadPanelWindow(kApplyLayout);
        if (!w)
            return;
        openDialog(w);
        UI* all = part(w, "BtnAgreeAll");
        UI* none = part(w, "BtnDenyAll");
        UI* agree = part(w, "BtnAgree");
        UI* deny = part(w, "BtnDeny");
        UI* close = part(w, "ApplyUIClose");
        if (all && none && agree && deny && close) {
            onClick(all, onBtnAgreeAll);
            onClick(none, onBtnDenyAll);
            onClick(agree, onBtnAgree);
            onClick(deny, onBtnDeny);
            onClick(close, applyListUIClose, UI_EFFECT_CLOSE);
        }
    }
    // The selection lives in two places, the list's tag for the mark and selectedApplyID for the
    // requests. Both are cleared, so no applicant chosen in an earlier visit is answered by
    // mistake.
    if (UIScrollView* list = scrollOf(w, "ApplyList"))
        list->setSelectTag(0);
    selectedApplyID = 0;
    updateApplyUI();
}

void CGuildUI::applyUIShow(bool open)
{
    UI* w = UIManager::Instance()->findUI(kApplyLayout);
    if (!w)
        return;
    if (!open) {
        CMainUIOpenCloseHandle::instance()->CloseUI(w);
        return;
    }
    if (UIScrollView* list = scrollOf(w, "ApplyList"))
        list->setSelectTag(0);
    selectedApplyID = 0;
    // Redrawn before the window opens, with the selection already cleared, so no old mark is seen.
    updateApplyUI();
    CMainUIOpenCloseHandle::instance()->OpenUI(w);
}

void CGuildUI::updateApplyUI()
{
    UI* w = UIManager::Instance()->findUI(kApplyLayout);
    UIScrollView* list = scrollOf(w, "ApplyList");
    if (!list)
        return;
    list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    list->resetStartPos();
    const int height = list->getHeight();
    const float winWidth = eng::Director::getInstance()->getWinSize().width;
    // Places the rows by the middle of the screen, converted to the list's own coordinates: a
    // window 960 wide and a list at 100 give 385.
    const float x = winWidth / 2 + 5 - list->getRealPos().x;
    auto a = Guild::instance()->getApllicatList().begin();
    const auto end = Guild::instance()->getApllicatList().end();
    int placed = 0;
    for (int i = 0; i < kApplicantRows; ++i) {
        UI*& row = applicantRows[i];
        // The slots are loaded when needed and reused; those without an applicant are hidden,
        // which matters after a refusal has shortened the list.
        if (a == end) {
            setShown(row, false);
            continue;
        }
        if (!row) {
            row = list->loadChild("Guild_SingleApply.ui");
            if (!row)
                break;
            addSelectMark(part(row, "GuildApplyBase"));
        }
        const GuildApplicantData& applicant = *a++;
        const int tag = static_cast<int>(static_cast<uint32_t>(applicant.playerID));
        row->setVisible(true);
        row->setTag(tag);
        // In a list 400 high the first row sits at 360 and the second at 290.
        row->setPosition(x, float(height - 40 - 70 * placed));
        ++placed;
        UI* name = part(row, "PlayerName");
        UI* level = part(row, "PlayerLevel");
        UI* power = part(row, "BattleZhanli");
        UI* job = part(row, "PlayerJob");
        if (name && level && power && job) {
            for (UI* t : {name, level, power, job})
                t->setIgnoreTouch(true);
            name->setText(MarkupEscape(applicant.name));
            level->setText(checkedFormat("Lv %d", applicant.level));
            power->setText(number(applicant.fightPower));
            // Uses the same run of job texts as the members page.
            job->setText(text(242 + applicant.job));
        }
        if (UI* base = part(row, "GuildApplyBase")) {
            onClick(base, selectApplyMember, UI_EFFECT_SELECT);
            base->setParam64(applicant.playerID);
            base->setTag(tag);
            setShown(part(base, "select"), list->getSelectTag() == tag);
        }
    }
}

void selectApplyMember(UI* ui, void*)
{
    if (!ui)
        return;
    if (UIScrollView* list = rowList(ui))
        list->setSelectTag(ui->getTag());
    // The full id is kept for the agree and deny requests; the tag stored above is just its low
    // half.
    CGuildUI::instance()->setSelectedApplyID(ui->getParam64());
    CGuildUI::instance()->updateApplyUI();
}

void onBtnAgree(UI*, void*)
{
    const long long id = CGuildUI::instance()->getSelectedApplyID();
    // The id is 0 after the dialog opens, until a row is tapped.
    if (id <= 0) {
        game::showTextTip(571);
        return;
    }
    pk::U2GS_RequestGuildApplicantAllow request;
    request.playerId = id;
    request.Send();
}

void onBtnDeny(UI*, void*)
{
    const long long id = CGuildUI::instance()->getSelectedApplyID();
    if (id <= 0) {
        game::showTextTip(571);
        return;
    }
    pk::U2GS_RequestGuildApplicantRefuse request;
    request.playerId = id;
    request.Send();
    // The applicant is taken out of the local list at once, without waiting for an answer.
    // onBtnAgree leaves the list alone after its request.
    Guild::instance()->removeApplicantByPlayerID(id);
    CGuildUI::instance()->updateApplyUI();
}

void onBtnAgreeAll(UI*, void*)
{
    pk::U2GS_RequestGuildApplicantOPAll request;
    // Operation 0 accepts all applicants and 1, sent by onBtnDenyAll, refuses them.
    request.operation = 0;
    request.Send();
}

void onBtnDenyAll(UI*, void*)
{
    pk::U2GS_RequestGuildApplicantOPAll request;
    request.operation = 1;
    request.Send();
    // As with a single refusal, the local list is emptied at once and the dialog redrawn.
    Guild::instance()->removeAllApplicant();
    CGuildUI::instance()->updateApplyUI();
}

void applyListUIClose(UI*, void*) { CGuildUI::instance()->applyUIShow(false); }

// ---- the guild task ------------------------------------------------------------------

void onGuildAcceptTask(UI*, void*)
{
    const int questId = CTaskMgr::Instance()->getGuildTask()->questId;
    // Quest 0 means that there is no guild task, so no request is sent.
    if (questId == 0)
        return;
    pk::U2GS_AcceptTaskRequest request{};
    // The accept message carries the quest as a 16-bit number, while the completion message below
    // takes it without a cast.
    request.questId = static_cast<int16_t>(questId);
    request.npcActorId = 0;
    request.Send();
}

void onGuileFinishTask(UI*, void*)
{
    const int questId = CTaskMgr::Instance()->getGuildTask()->questId;
    if (questId == 0)
        return;
    pk::U2GS_CompleteTaskRequest request{};
    request.npcActorId = 0;
    request.questId = questId;
    request.Send();
}

namespace {

// Ties Uninitialize to the Leaving phase, so the pointers and skill rows go before the window is
// used in another world.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CGuildUI::Uninitialize", [] { CGuildUI::instance()->Uninitialize(); }),
};

}  // namespace
