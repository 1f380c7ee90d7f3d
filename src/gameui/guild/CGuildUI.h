// The guild screen ("Guild_BaseUI.ui"): six page tabs over a content area
// into which each page's layout is loaded on first entry, and the guild's
// dialogs (create, notice, rename, appointment, applicants).
#pragma once

#include <cstdint>
#include <string>

#include "UI/MessageBoxUI.h"

namespace pk {
struct GS2U_resultfightGuild;
}

#include <vector>

class CGuildSkillItem;
class UI;
class UIScrollView;

typedef int BuildType;  // 0 money, 1 token

// Accepts the manager's guild quest (NPC actor id 0) when there is one.
void onGuildAcceptTask(UI* ui, void* user);
// Completes the manager's guild quest (NPC actor id 0) when there is one.
void onGuileFinishTask(UI* ui, void* user);

// Frame callbacks.
void OnBtnCloseGuild(UI* ui, void* user);
void selectPanelType(UI* ui, void* user);
bool MFGuildUIUpdateFunc(UI* ui, float dt);
void onBtnGuildClose(UI* ui, void* user);
// Guild list page.
void selectGuild(UI* ui, void* user);
void onBtnApplyJoin(UI* ui, void* user);
void onGuildListFrontBtnUP(UI* ui, void* user);
void onGuildListNextBtnUP(UI* ui, void* user);
void onBtnCreateGuild(UI* ui, void* user);
// Create dialog.
void touchMoney(UI* ui, void* user);
void touchToken(UI* ui, void* user);
void OnBtnCancelBuild(UI* ui, void* user);
void OnBtnConfirmBuild(UI* ui, void* user);
// Info page, notice and rename.
void onBtnGuildNoticeModify(UI* ui, void* user);
void onBtnNoticeSave(UI* ui, void* user);
void onBtnNoticeChangeClose(UI* ui, void* user);
void onBtnGuildChangeName(UI* ui, void* user);
void onBtnChangeNameYes(UI* ui, void* user);
void onBtnChangeNameNo(UI* ui, void* user);
void onBtnGuildContribute(UI* ui, void* user);
// Contribution dialog.
void clickResGold(UI* ui, void* user);
void resGoldInput(UI* ui, int number);
void clickResStone(UI* ui, void* user);
void resStoneInput(UI* ui, int number);
void onBtnContribute(UI* ui, void* user);
void onMsgBoxContributeRes(enMSG result, void* user, void* extra);
void resContributeClose(UI* ui, void* user);
void onBtnGuildFightInfo(UI* ui, void* user);
void onMonsterClickUp(UI* ui, void* user);
void onFightMonsterClickUp(UI* ui, void* user);
// Members page.
void selectMember(UI* ui, void* user);
void onBtnApplyList(UI* ui, void* user);
void onBtnAppointed(UI* ui, void* user);
void onBtnKick(UI* ui, void* user);
void onMsgBoxKick(enMSG result, void* user, void* extra);
void onBtnGuildQuit(UI* ui, void* user);
void onMsgBoxGuildQuit(enMSG result, void* user, void* extra);
void onBtnGuildRequest(UI* ui, void* user);
// Fight page.
void onGuildFightFront(UI* ui, void* user);
void onGuildFightNext(UI* ui, void* user);
void FightSelectMember(UI* ui, void* user);
void OnBtnFightChange(UI* ui, void* user);
void onMsgBoxFightRes(enMSG result, void* user, void* extra);
void onGuildFightHelp(UI* ui, void* user);
void OnBtnCloseGuildFight(UI* ui, void* user);
// Appointment dialog.
void onBtnGiveJob(UI* ui, void* user);
void confirmJobGive(enMSG result, void* user, void* extra);
void giveJobUIClose(UI* ui, void* user);
// Applicant dialog.
void selectApplyMember(UI* ui, void* user);
void onBtnAgree(UI* ui, void* user);
void onBtnDeny(UI* ui, void* user);
void onBtnAgreeAll(UI* ui, void* user);
void onBtnDenyAll(UI* ui, void* user);
void applyListUIClose(UI* ui, void* user);

class CGuildUI {
public:
    enum Page { PAGE_LIST = 0, PAGE_INFO, PAGE_MEMBERS, PAGE_SKILLS, PAGE_TASK, PAGE_FIGHT, PAGE_COUNT };
    static constexpr int kGuildRows = 50;
    static constexpr int kFightRows = 50;
    static constexpr int kMemberRows = 200;
    static constexpr int kApplicantRows = 100;
    static constexpr int kChairmanLevel = 31;
    static constexpr int kBuildLevel = 31;
    static constexpr int kBuildMoney = 200000;
    static constexpr int kMemberMenuMask = 1263;

    // The one CGuildUI.
    static CGuildUI* instance();
    CGuildUI() = default;
    CGuildUI(const CGuildUI&) = delete;
    CGuildUI& operator=(const CGuildUI&) = delete;

    virtual long long getSelectedGuild() { return selectedGuild; }
    virtual void setSelectedGuild(long long id) { selectedGuild = id; }
    virtual long long getSelectedApplyID() { return selectedApplyID; }
    virtual void setSelectedApplyID(long long id) { selectedApplyID = id; }
    virtual long long getSelectedMemberID() { return selectedMemberID; }
    virtual void setSelectedMemberID(long long id) { selectedMemberID = id; }
    virtual int getResGold() { return resGold; }
    virtual void setResGold(int gold) { resGold = gold; }
    virtual int getResStone() { return resStone; }
    virtual void setResStone(int stone) { resStone = stone; }
    virtual int getClickedRank() { return clickedRank; }
    virtual void setClickedRank(int rank) { clickedRank = rank; }
    virtual int getCurPanelType() { return curPanelType; }
    virtual void setCurPanelType(int panel) { curPanelType = panel; }
    virtual BuildType getSelectBuildType() { return selectBuildType; }
    virtual void setSelectBuildType(BuildType type) { selectBuildType = type; }
    virtual ~CGuildUI();

    // Builds the window (the main screen's load).
    void load();
    // Shows the tabs that fit the hero's membership and enters the current page.
    void updatePage();
    void updateBasePanel();
    // Asks for a page of the guild-fight list (from 1).
    void RequestPages(int8_t page);
    // Opens (asking for the hero's guild) or closes the screen and its dialogs.
    void show(bool open);
    bool isShow() const;
    // Leaving the world: forgets every element.
    void Uninitialize();

    // Page refreshes; each draws only when its page was built.
    void updateGuildList();
    void updateGuildInfo();
    void updateGuildMember();
    void UpdateGuildFight();
    void updateSkillDisp();
    // Skills page: the five rows built once, the selection, learning.
    void updateGuildSkill();
    // Task page: the guild task, its goals and rewards, the count done of 5.
    void updateGuildTask();
    void onSelectSkill(CGuildSkillItem* row);
    void clearSkills();
    void study();
    static void onBtn_StudyClick(UI* ui, void* user);
    const std::vector<CGuildSkillItem*>& getSkillItems() const { return skillItems; }
    // The rename's new name on the info page's "GuildName", when built.
    void showGuildName(const std::string& name);
    void UpdateTime(float dt);

    // Create dialog.
    void buildUI();
    void initBuildUI();
    void updateBuildUI(int type);
    void buildUIShow(bool open);
    // Notice editor and rename dialog.
    void noticeChangeUI();
    void noticeChangeUIShow(bool open);
    void updateGuildName();
    static bool checkNameStr(const std::string& name);
    void showChangeNameUI(bool open);
    // Guild beast corner of the info page: the fight badge with its picture while the
    // beast's fight is on, hidden (its picture released) otherwise; "Pet" plays the
    // beast's model as a monster.
    void showMonsterPage(bool fighting, int modelId);
    void setFightRemainTime(float seconds) { fightRemainTime = seconds; }
    float getFightRemainTime() const { return fightRemainTime; }
    void showTimeUI(bool shown);
    void setMyMoney(int money) { myMoney = money; }
    // The beast count-down's "HH:MM:SS" of whole seconds.
    static std::string countDownText(float seconds);
    // Contribution dialog.
    void resContributeUI();
    void resContributeUIShow(bool open);
    void resInit();
    void updateResDisplay();
    // Stones (item 104) in the bag.
    static int bagStones();
    // Appointment dialog.
    void giveJobUI();
    void updateGiveJobUI();
    void giveJobUIShow(bool open);
    // Applicant dialog.
    void applyUI();
    void applyUIShow(bool open);
    void updateApplyUI();
    // War declaration window.
    void showGuildFightInfo(bool open);
    void ShowFightInfo(bool shown);
    void OnGS2U_resultfightGuild(pk::GS2U_resultfightGuild* msg);
    // The declaration window's name, count-down and answer buttons.
    void fillDeclaration();
    static long long fightEnd(int state, int fightTime);
    // "HH:MM:SS" left until the fight's end, 00:00:00 past it.
    static std::string fightCountDown(long long now, int state, int fightTime);

    UI* getBaseUI() const { return baseUI; }
    UI* getPanel(int page) const;
    // The member-page buttons' visibility by the hero's rank.
    static void setMemberButtons(UI* panel, int rank);
    // The style number of a member row.
    static int memberRowStyle(int online, int rank, bool isHero);

private:
    UI* basePanel() const;
    void enterListPage(UI* panel);
    void enterInfoPage(UI* panel);
    void enterMembersPage(UI* panel);
    void enterSkillPage(UI* panel);
    void enterTaskPage(UI* panel);
    void enterFightPage(UI* panel);
    UI* loadPage(UI* panel, const char* layout);

    long long selectedGuild = 0;
    long long selectedApplyID = 0;
    long long selectedMemberID = 0;
    int resGold = 0;
    int resStone = 0;
    int clickedRank = 0;
    int curPanelType = 0;
    BuildType selectBuildType = 0;
    UI* renameInput = nullptr;
    UI* infoPanel = nullptr;
    UI* baseUI = nullptr;
    UI* pageButtons[PAGE_COUNT] = {};
    UI* memberRows[kMemberRows] = {};
    UI* applicantRows[kApplicantRows] = {};
    UI* guildListRows[kGuildRows] = {};
    UI* fightListRows[kFightRows] = {};
    UI* listPanel = nullptr;
    UI* memberPanel = nullptr;
    UI* skillPanel = nullptr;
    UI* taskPanel = nullptr;
    UI* fightPanel = nullptr;
    UI* fightingUI = nullptr;
    UI* beastTimeBack = nullptr;
    UI* beastTimeText = nullptr;
    int8_t skillsBuilt = 0;
    CGuildSkillItem* selectedSkill = nullptr;
    std::vector<CGuildSkillItem*> skillItems;
    float fightRemainTime = 0;
    unsigned long beastFrame = ~0UL;  // the frame whose time the count-down took last
    int myMoney = 0;
    UI* listPageInput = nullptr;
    UI* fightPageInput = nullptr;
};
