// The skill page of the information window: the hero's skills with their study states,
// the selected skill's description, study and learn-all, and the branch rows with their
// activation, putting on and taking off.
#include <cstdio>
#include <list>

#include "BaseModule/Combat/SkillFilterModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "SevenStar/CSevenStarsMainUI.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/talent/CTalentCfg.h"
#include "gameui/talent/CTalentSkillUI.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_playerinfo.h"

namespace {

using playerinfo::part;
using playerinfo::shown;

// Rows go downwards from the list height less 100: in a list 500 high they sit at 400, 305 and
// 210. The skill list and the branch list share this step.
constexpr int kRowStep = 95;

SkillCfg* skills() { return SkillCfg::instance(); }
CPlayerInfoUI* info() { return CPlayerInfoUI::instance(); }

// Both balances count towards a price. The first is widened before the addition, so the sum is
// made in 64 bits.
long long money(const CHero* h) { return static_cast<long long>(h->getmoney()) + h->getmoneyBinded(); }

// A notice without a callback; the questions further down pass 3 and a callback with a token
// instead.
void messageBox(int textId) { MessageBoxUI::UIMessageBox(text(36), text(textId), 1); }

// The three cancellations before a study.
void stopAutomatic()
{
    // There may be no navigation object, for which there is nothing to cancel.
    if (NavigationModule* navigation = RootScene::GetHeroNavigation())
        navigation->CancelNavigation();
    SkillFilterModule::instance()->FilterFinish();
    CGameMainUI::instance()->hideHangUping();
}

// Sends one study request and opens the waiting window, which onStudySkillResult closes when the
// answer comes. The id names the level to be reached, not the one the hero has.
void sendStudy(int skillId)
{
    pk::U2GS_StudySkill study{};
    study.skillId = skillId;
    study.Send();
    CWaitingUI::instance()->Open();
}

void chooseASkill(UI* ui, void*)
{
    if (!ui)
        return;
    // Refilling the list frees the row that was tapped: its tag is read first.
    const int skillId = ui->getTag();
    // The selection is set before the refill, because updatePlayerSkillUI compares it with each
    // row to place the frame and fill the description.
    info()->setSelectedSkillID(skillId);
    info()->updatePlayerSkillUI();
    info()->updateSkillBranchUI(skillId);
}

void OnBtnStudySkill(UI*, void*) { info()->studySelectedSkill(); }
void OnBtnLearnAllSkill(UI*, void*) { info()->learnAllSkills(); }
void OnBtnOpenSkillInfo(UI*, void*) { shown(info()->getSkillInfoUI(), true); }
void OnBtnCloseSkillInfo(UI*, void*) { shown(info()->getSkillInfoUI(), false); }

void onClick_Talent(UI*, void*)
{
    CTalentSkillUI::instance()->open();
    info()->show(false);
}

void OnBtnActiveBranch(UI* ui, void*)
{
    if (ui)
        info()->askActiveBranch(ui->getTag());
}
void OnBtnAddBranch(UI* ui, void*)
{
    if (ui)
        info()->askAddBranch(ui->getTag());
}
// Needs no tag: removal works on the selected skill.
void OnBtnRemoveBranch(UI*, void*) { info()->removeBranch(); }

// The questions' values, each box answering its own.
playerinfo::BoxValues<activeInfo>& activationBoxes()
{
    // A function-local static is built at the first call and outlives the boxes, whose answers
    // arrive later.
    static playerinfo::BoxValues<activeInfo> boxes;
    return boxes;
}
// The selected skill and the branch as they were when the question was asked.
struct BranchAdd {
    int skillId = 0;
    int branchId = 0;
};
playerinfo::BoxValues<BranchAdd>& addBoxes()
{
    static playerinfo::BoxValues<BranchAdd> boxes;
    return boxes;
}

void confirmActiveBranchSkill(enMSG answer, void* token, void*)
{
    activeInfo pending;
    // The token yields the values of this very question, so choosing another skill while the box
    // is open does not change what is sent. take runs first and is therefore called for a No as
    // well.
    if (!activationBoxes().take(token, pending) || answer != MSG_YES)
        return;
    pk::activeBranchID activate{};
    activate.slot = static_cast<int8_t>(pending.slot);
    activate.skillId = pending.skillId;
    activate.branchId = pending.branchId;
    activate.Send();
}

void confirmSkillBranchAdd(enMSG answer, void* token, void*)
{
    BranchAdd add;
    // Only a Yes with a known token sends. No waiting window opens here, and onAddBranchResult
    // closes none; removal opens and closes one.
    if (!addBoxes().take(token, add) || answer != MSG_YES)
        return;
    pk::U2GS_AddSkillBranch put{};
    put.skillId = add.skillId;
    put.branchId = add.branchId;
    put.Send();
}

// A picture element made in code at (0, 0) of the parent.
UI* picture(UI* parent, const char* image, int w, int h, int z, bool resize)
{
    // Callers either give a size and pass resize as false, as for the cover, or give 0 by 0 with
    // resize true, as for the arrows.
    UI* mark = playerinfo::element(w, h);
    mark->setImage(image, resize);
    mark->setIgnoreTouch(true);
    mark->setPosition(0.f, 0.f);
    parent->addChild(mark, z);
    return mark;
}

// No hero reads as not busy, which lets removeBranch pass game::hero() without a check of its own.
bool busyFighting(CHero* h) { return h && (h->isStateFlag(32) || h->IsHangUp()); }

}  // namespace

// ---- the list of skills and their states ----------------------------------------------------------

void CPlayerInfoUI::getStudySkillList(std::vector<int>* out, bool withBranches) const
{
    if (!out)
        return;
    // Emptied before the hero is looked up, so without a hero the caller gets an empty list and
    // not the old one.
    out->clear();
    CHero* h = game::hero();
    if (!h)
        return;
    const SkillCfg::SkillMap& table = skills()->getSkillCfgTable();
    for (auto it = table.begin(); it != table.end();) {
        const SkillInfo& s = it->second;
        if (s.SkillClass == h->getCamp() && (s.branchof == 0 || withBranches))
            out->push_back(h->isLearnedSkill(s.SkillGroup) ? h->getCurSkillMaxLvl(s.SkillGroup) : s.SkillID);
        const SkillGroup* group = skills()->getSkillGroup(s.SkillGroup);
        // Jumps over the group's remaining levels: a count of 5 moves five entries on. This relies
        // on the levels of a group lying side by side in the table. A missing group or a count of
        // 0 still moves by one, or the loop would not end.
        int step = group && group->count > 0 ? group->count : 1;
        // The end is tested at each step, since a count larger than the entries left would run
        // past the table.
        while (step-- > 0 && it != table.end())
            ++it;
    }
}

// Returns 0 for an unlearned skill the hero cannot yet study, 1 for one ready to study, 2 for a
// learned skill whose next level is out of reach, 3 for one whose next level is ready, and -1 when
// nothing can be said or the last level is reached. addStudyState and getCanLearnedSkillID depend
// on these numbers.
int CPlayerInfoUI::getStudyState(int skillId) const
{
    CHero* h = game::hero();
    const SkillInfo* record = skills()->getSkillCfgData(skillId);
    const SkillGroup* group = record ? skills()->getSkillGroup(record->SkillGroup) : nullptr;
    if (!h || !record || !group)
        return -1;
    const bool learned = h->isLearnedSkill(record->SkillGroup);
    const SkillInfo* target = record;
    if (record->ExtendLevel < group->count)
        target = skills()->getSkillCfgData(skillId + 1);
    else if (learned)
        return -1;
    if (!learned) {
        // An unlearned skill is judged by its own record, not by the next level fetched above.
        if (h->getLevel() < record->Studylevel || money(h) < record->CastMoney)
            return 0;
        return 1;
    }
    if (!target)
        return -1;
    if (h->getLevel() < target->Studylevel || money(h) < target->CastMoney)
        return 2;
    return 3;
}

// Returns the id to put in a study request, or 0 when nothing can be studied. The first match in
// list order wins, and branch skills are not considered. A learn-all run calls it again after each
// answer, so the hero's skills must be updated first or the same id would come back.
int CPlayerInfoUI::getCanLearnedSkillID() const
{
    if (!game::hero())
        return 0;
    std::vector<int> list;
    getStudySkillList(&list, false);
    for (int id : list) {
        const int state = getStudyState(id);
        if (state == 1)
            return id;
        if (state == 3)
            return id + 1;
    }
    return 0;
}

void CPlayerInfoUI::addStudyState(UI* row, int skillId)
{
    UI* holder = part(row, "SkillHasBranchIcon");
    const SkillInfo* record = skills()->getSkillCfgData(skillId);
    if (!holder || !record)
        return;
    UI* icon = playerinfo::element(holder->getWidth(), holder->getHeight());
    icon->setImageByFullPath(record->SkillIcon, true);
    // Centres the icon: one 64 wide in a holder of 80 starts at 8. The image is set first because
    // it is asked to resize the icon, whose width is used here.
    icon->setPosition(float(holder->getWidth() - icon->getWidth()) / 2.f,
                      float(holder->getHeight() - icon->getHeight()) / 2.f);
    icon->setIgnoreTouch(true);
    holder->addChild(icon);
    holder->setIgnoreTouch(true);
    char level[16];
    std::snprintf(level, sizeof level, "%d", record->ExtendLevel);
    UIText* label = UIText::initUITextWithString(level, 16.f);
    // The right edge of the number meets the right edge of the icon, whatever the count of digits.
    label->setPosition(float(icon->getWidth() - label->getWidth()), 0.f);
    icon->addChild(label, 1);
    // The layers matter: the level number is at 1, the cover over it at 2 and the study mark at 3,
    // above the cover. States 2 and -1 add nothing, so such a skill shows only its icon and level.
    switch (getStudyState(skillId)) {
    case 0: picture(icon, "NPCCover2.png", icon->getWidth(), icon->getHeight(), 2, false); break;
    case 1:
        picture(icon, "NPCCover2.png", icon->getWidth(), icon->getHeight(), 2, false);
        picture(icon, "LevelUpIcon.png", 0, 0, 3, true);
        break;
    case 3: picture(icon, "Pet_ArrowsUp.png", 0, 0, 2, true); break;
    default: break;
    }
}

// Name and description come from skillId, while level and cost are handed in, because for a
// learned skill they are those of the next level. An unknown skill or no hero gives an empty text.
std::string CPlayerInfoUI::addSkillDesc(int skillId, int level, int cost) const
{
    const SkillInfo* record = skills()->getSkillCfgData(skillId);
    CHero* h = game::hero();
    if (!record || !h)
        return std::string();
    char levelText[48];
    char costText[48];
    // Only the format differs, with an unmet level written in red; both forms take the same single
    // number.
    std::snprintf(levelText, sizeof levelText, h->getLevel() < level ? "<C=255,0,0>%d</C>" : "%d", level);
    std::snprintf(costText, sizeof costText, h->canUseBindedMoney(cost) ? "%d" : "<C=255,0,0>%d</C>", cost);
    char out[2048];
    // Text beyond 2047 bytes is cut off, as the descriptions come from the table and have no
    // length limit here.
    std::snprintf(out, sizeof out, "%s\n%s\n%s: %s\n%s: %s", record->SkillName.c_str(), record->SkillDesc.c_str(),
                  text(330).c_str(), levelText, text(331).c_str(), costText);
    return out;
}

// ---- the page ---------------------------------------------------------------------------------------

void CPlayerInfoUI::buildSkillPage(UI* area)
{
    m_skillPage = playerinfo::loadPage(area, "SkillUIn.ui");
    if (!m_skillPage)
        return;
    // The panel is loaded only while the pointer is unset, so a second call does not load another
    // one.
    if (!m_skillInfo) {
        m_skillInfo = m_skillPage->loadChild("Skill_Info.ui");
        if (m_skillInfo) {
            m_skillInfo->setVisible(false);
            for (const char* name : {"Dis1", "Dis2", "Dis3", "Dis5"}) {
                if (UI* line = m_skillInfo->findUI(name)) {
                    // Copied out first, because the next call empties the element before the text
                    // is written back with its new settings.
                    const std::string text = line->getText();
                    line->setText("");
                    line->setText(text, 20, 18);
                }
            }
            playerinfo::onPress(m_skillInfo->findUI("btnQuit"), OnBtnCloseSkillInfo);
        }
    }
    // Learn-all is wired only if the study button exists. A missing learn-all button beside it
    // raises the assert box, while a missing study button passes without a message.
    if (UI* learn = m_skillPage->findUI("BtnLearnSkill")) {
        learn->setEvent(TE_CLICK, OnBtnStudySkill, nullptr);
        if (UI* all = m_skillPage->findUI("BtnLearnAll"))
            all->setEvent(TE_CLICK, OnBtnLearnAllSkill, nullptr);
        else
            playerinfo::assertBox("buildSkillPage", __LINE__);
    }
    playerinfo::onPress(m_skillPage->findUI("QuestComplete11"), OnBtnOpenSkillInfo);
    playerinfo::onClick(m_skillPage->findUI("Talent"), onClick_Talent);
}

// Refreshes the skill rows only; the branch rows are filled by updateSkillBranchUI once a skill is
// chosen or an answer arrives.
void CPlayerInfoUI::updatePlayerSkillPanelUI()
{
    setPage(1);
    if (!m_skillPage)
        return;
    m_skillPage->setVisible(true);
    updatePlayerSkillUI();
}

// Builds the row for list place n, or returns null when the record or the layout is missing. The
// caller then leaves n as it is, so the next row takes the free place.
UI* CPlayerInfoUI::addSkillRow(UI* list, int id, int n, int firstY)
{
    const SkillInfo* record = skills()->getSkillCfgData(id);
    if (!record)
        return nullptr;
    UI* row = list->loadChild("SkillHasBranch.ui");
    if (!row)
        return nullptr;
    row->setPosition(5.f, float(firstY - n * kRowStep));
    CHero* h = game::hero();
    int damage = record->DamageType;
    const SkillInfo* nameRecord = record;
    if (h) {
        // With a branch put on, the row takes the branch's icon, damage picture and name. Its
        // level, study state and tag still belong to the main skill, so a tap selects that one.
        if (const SkillInfo* bound = skills()->getSkillCfgData(h->getCurBindedBranch(id))) {
            if (UI* added = row->findUI("SkillAddedBranch")) {
                added->setSubImage(1, bound->SkillIcon);
                added->setIgnoreTouch(true);
            }
            damage = bound->DamageType;
            nameRecord = bound;
        }
    }
    const char* kind = nullptr;
    // The values are powers of two but are matched singly: a combination such as 3 gets no picture
    // and leaves the layout's own.
    switch (damage) {
    case 1: kind = "Skill_Phy.png"; break;
    case 2: kind = "Skill_Fire.png"; break;
    case 4: kind = "Skill_Ice.png"; break;
    case 8: kind = "Skill_Elc.png"; break;
    case 16: kind = "Skill_Poison.png"; break;
    default: break;
    }
    if (kind)
        if (UI* property = row->findUI("property"))
            property->setImage(kind, false);
    addStudyState(row, id);
    std::string name = nameRecord->SkillName;
    // A missing talent does not hide the skill; a second line names what is needed, with an empty
    // name if the talent is not found.
    if (!CTalentCfg::instance()->isActiveTalence(nameRecord->talance_need)) {
        const STalenceBase* base =
            h ? CTalentCfg::instance()->getTalenceBase(h->getCamp(), nameRecord->talance_need) : nullptr;
        const std::string needs = checkedFormat(text(1566).c_str(), base ? base->name : std::string());
        name = checkedFormat("<O=24>%s</O>\n%s", nameRecord->SkillName, needs);
    }
    // The layout may hold the name as a UIText or as another element; only the first kind has an
    // alignment to set.
    if (auto* label = row->find<UIText>("SkillName")) {
        label->setTextAlignType(18);
        label->setText(name);
        label->setIgnoreTouch(true);
    } else if (UI* plain = row->findUI("SkillName")) {
        plain->setText(name);
        plain->setIgnoreTouch(true);
    }
    // Both the skill and its branch icon select the same skill. chooseASkill reads the id from the
    // tag set here.
    for (const char* pick : {"SkillUIHasBranch", "SkillAddedBranch"}) {
        if (UI* button = row->findUI(pick)) {
            button->setTag(id);
            button->setEvent(TE_CLICK, chooseASkill, nullptr);
            button->setPlayEffect(true);
            button->setUIEffectType(UI_EFFECT_SELECT);
        }
    }
    return row;
}

void CPlayerInfoUI::updatePlayerSkillUI()
{
    if (!m_skillPage)
        return;
    UI* learn = m_skillPage->findUI("BtnLearnSkill");
    // The caption goes back to the unlearned wording on each refill; the selected row below
    // changes it to text 333 if that skill is learned.
    if (learn)
        learn->setText(text(332));
    auto* list = m_skillPage->find<UIScrollView>("MainSkillList");
    if (!list)
        return;
    // Frees the old rows, so a caller must not use a pointer into the list after this method.
    list->removeAllChildren();
    list->SetScrollType(4);
    const int firstY = list->getHeight() - 100;
    std::vector<int> ids;
    getStudySkillList(&ids, false);
    CHero* h = game::hero();
    int n = 0;
    for (int id : ids) {
        UI* row = addSkillRow(list, id, n, firstY);
        if (!row)
            continue;
        // The list holds the id of the level the hero has now. A selection left on a lower level
        // would match no row, leaving no frame and the old description, which is why
        // onStudySkillResult moves the selection.
        if (id == getSelectedSkillID()) {
            const SkillInfo* record = skills()->getSkillCfgData(id);
            const SkillGroup* group = record ? skills()->getSkillGroup(record->SkillGroup) : nullptr;
            const bool learned = h && record && h->isLearnedSkill(record->SkillGroup);
            if (learned && learn)
                learn->setText(text(333));
            for (const char* pick : {"SkillUIHasBranch", "SkillAddedBranch"}) {
                if (UI* button = row->findUI(pick)) {
                    // Ten larger and moved by -5 each way, the frame stands out 5 on every side: a
                    // button of 80 gets a frame of 90.
                    UI* frame = playerinfo::element(button->getWidth() + 10, button->getHeight() + 10);
                    frame->setImage("TargetLock.png", false);
                    frame->setIgnoreTouch(true);
                    frame->setPosition(-5.f, -5.f);
                    button->addChild(frame);
                }
            }
            if (auto* desc = m_skillPage->find<UIScrollView>("SkillInfoDesc")) {
                desc->removeAllChildren();
                desc->SetScrollType(4);
                // An unlearned skill shows its own requirements and a learned one those of the
                // next level; at the last level both remain 0.
                int level = 0;
                int cost = 0;
                if (!learned && record) {
                    level = record->Studylevel;
                    cost = record->CastMoney;
                } else if (record && group && record->ExtendLevel < group->count) {
                    if (const SkillInfo* next = skills()->getSkillCfgData(id + 1)) {
                        level = next->Studylevel;
                        cost = next->CastMoney;
                    }
                }
                UIText* text = UIText::initUITextWithString(
                    addSkillDesc(id, level, cost), 20.f, eng::Size(float(desc->getWidth()), float(desc->getHeight())),
                    34, true);
                text->setPosition(10.f, -10.f);
                desc->addChild(text);
            }
        }
        // Counts rows that were made, not ids, so a skipped skill leaves no gap.
        ++n;
    }
}

// ---- study -------------------------------------------------------------------------------------------

void CPlayerInfoUI::studySelectedSkill()
{
    // Runs ahead of the checks, so even a study that is then refused stops the automatic movement
    // and fighting.
    stopAutomatic();
    CHero* h = game::hero();
    if (getSelectedSkillID() == 0) {
        game::showTextTip(551);
        return;
    }
    const int id = getSelectedSkillID();
    const SkillInfo* record = skills()->getSkillCfgData(id);
    const SkillGroup* group = record ? skills()->getSkillGroup(record->SkillGroup) : nullptr;
    if (!h || !record || !group)
        return;
    const bool learned = h->isLearnedSkill(record->SkillGroup);
    // A learned skill below its last level asks for the next one: id 1002 at level 2 of 5 sends
    // 1003.
    if (learned && record->ExtendLevel < group->count) {
        const SkillInfo* next = skills()->getSkillCfgData(id + 1);
        if (!next)
            return;
        // The level is tested before the money, so a hero short of both sees only text 325. The
        // two texts are those studyResultText gives for answers -1 and -2.
        if (h->getLevel() < next->Studylevel)
            messageBox(325);
        else if (money(h) < next->CastMoney)
            messageBox(326);
        else
            sendStudy(id + 1);
        return;
    }
    // Reached by a learned skill only at its last level, where no further study exists.
    if (learned)
        messageBox(417);
    else if (h->getLevel() < record->Studylevel)
        messageBox(325);
    else if (money(h) < record->CastMoney)
        messageBox(326);
    else
        sendStudy(id);
}

// Starts a run but sends only the first study. Each following one is sent from onStudySkillResult
// through continueLearningAll, so no more than one request of the run is under way at a time.
void CPlayerInfoUI::learnAllSkills()
{
    stopAutomatic();
    // A second press during a run would send a study between the run's own requests.
    if (getIsLearningAll()) {
        messageBox(552);
        return;
    }
    CHero* h = game::hero();
    if (!h)
        return;
    const int next = getCanLearnedSkillID();
    if (next == 0) {
        messageBox(553);
        return;
    }
    const SkillInfo* record = skills()->getSkillCfgData(next);
    if (!record)
        return;
    if (money(h) < record->CastMoney) {
        messageBox(326);
        return;
    }
    // Set before sending, since the answer handler reads this mark to decide whether to go on.
    setIsLearningAll(true);
    sendStudy(next);
}

// Sends the next study of a learn-all run, or ends the run when getCanLearnedSkillID finds nothing
// more. Returns false only when it stops for lack of money, having shown text 326; the result is
// true without a run as well, so a single study carries on as usual.
bool CPlayerInfoUI::continueLearningAll(CHero* h)
{
    if (!getIsLearningAll())
        return true;
    const int next = getCanLearnedSkillID();
    const SkillInfo* nextRecord = next ? skills()->getSkillCfgData(next) : nullptr;
    if (next == 0) {
        setIsLearningAll(false);
    } else if (nextRecord) {
        if (money(h) < nextRecord->CastMoney) {
            setIsLearningAll(false);
            messageBox(326);
            return false;
        }
        sendStudy(next);
    }
    return true;
}

void CPlayerInfoUI::onStudySkillResult(int skillId, int code)
{
    // Closed before anything else, even without a hero. A learn-all run may send its next study
    // further down and open the window again, and closing later would hide the wait for that one.
    CWaitingUI::instance()->Close();
    CHero* h = game::hero();
    if (!h)
        return;
    const SkillInfo* record = skills()->getSkillCfgData(skillId);
    if (code == 0 && record && h->isLearnedSkill(record->SkillGroup)) {
        // A result for a level the hero already has (sent again, or after the
        // login's skill list) raises nothing: no branch moves up, no second tip.
        // A learn-all run still goes on with its next skill.
        const SkillInfo* current = skills()->getSkillCfgData(h->getCurSkillMaxLvl(record->SkillGroup));
        if (current && current->ExtendLevel >= record->ExtendLevel) {
            continueLearningAll(h);
            return;
        }
    }
    if (code == 0 && record) {
        if (h->isLearnedSkill(record->SkillGroup)) {
            // The hero's entry is replaced, so its branches have to be read from the old level
            // before removeLowerSkill drops it.
            const int old = h->getCurSkillMaxLvl(record->SkillGroup);
            // Branches rise together with their skill: 2101 becomes 2102. A 0 marks a branch not
            // activated and must stay 0, or it would turn into an id of 1.
            auto up = [](int v) { return v != 0 ? v + 1 : 0; };
            const int b1 = up(h->getSkillBranch1(old));
            const int b2 = up(h->getSkillBranch2(old));
            const int b3 = up(h->getSkillBranch3(old));
            const int bound = up(h->getCurBindedBranch(old));
            h->removeLowerSkill(old);
            h->addHeroSkill(skillId, 0, b1, b2, b3, bound);
            // The hang-up window is told the new id, as the old level has just been removed from
            // the hero.
            CHangUpUI::instance()->skillChange(skillId);
        } else {
            // A skill learned for the first time starts with no branch activated and none put on.
            h->addHeroSkill(skillId, 0, 0, 0, 0, 0);
        }
        // Must come after the hero's skills change and before the refill, which finds the selected
        // row by this id.
        setSelectedSkillID(skillId);
        updatePlayerSkillUI();
        updateSkillBranchUI(skillId);
        // A run that stops for money has already shown its box, so the remaining updates and the
        // success tip are left out.
        if (!continueLearningAll(h))
            return;
        if (isSevenStarSkill(skillId)) {
            h->setSevenStarSkill(skillId);
            Log::GetInstance()->info_out("Set seven star skill as %d", skillId);
        }
        CShortPage::instance()->updateShortPage();
        if (record->SkillClass == 6)
            CGuildUI::instance()->updateSkillDisp();
        // Up to and including level 30 the hang-up skills are set again after each new skill.
        if (h->getLevel() <= 30)
            CHangUpUI::instance()->autoSetHangUp();
    } else if (code != 0) {
        // A refused study ends a learn-all run: it would stay marked as running.
        setIsLearningAll(false);
    }
    // Runs for accepted and refused studies alike; a code without a text gives 0 and shows
    // nothing.
    if (const int tip = playerinfo::studyResultText(code))
        game::showTextTip(tip);
}

// ---- branches ----------------------------------------------------------------------------------------

void CPlayerInfoUI::getSkillBranchList(int skillId, std::vector<int>* out) const
{
    if (!out)
        return;
    out->clear();
    const SkillInfo* record = skills()->getSkillCfgData(skillId);
    if (!record)
        return;
    std::list<int> branches;
    skills()->getBranchSkills(record->SkillGroup, branches);
    for (int b : branches) {
        if (const SkillInfo* branch = skills()->getSkillCfgData(b))
            if (branch->ExtendLevel == record->ExtendLevel)
                out->push_back(b);
    }
}

// The slot counts from 1, leaving 0 for an unknown skill or a branch not in the list. A branch id
// of a different level than the skill also gives 0.
int CPlayerInfoUI::getWhichBranch(int skillId, int branchSkillId) const
{
    if (!skills()->getSkillCfgData(skillId) || !skills()->getSkillCfgData(branchSkillId))
        return 0;
    std::vector<int> list;
    getSkillBranchList(skillId, &list);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == branchSkillId)
            return static_cast<int>(i) + 1;
    return 0;
}

void CPlayerInfoUI::updateSkillBranchUI(int skillId)
{
    const SkillInfo* record = skills()->getSkillCfgData(skillId);
    if (!m_skillPage || !record)
        return;
    auto* list = m_skillPage->find<UIScrollView>("BranchList");
    if (!list)
        return;
    list->removeAllChildren();
    list->SetScrollType(4);
    const int firstY = list->getHeight() - 100;
    std::vector<int> branches;
    // A branch has no branches of its own to list, so the rows come from the main skill. branchof
    // holds that skill's group, looked up at level 1.
    if (record->branchof != 0) {
        if (const SkillInfo* main = skills()->getSkillCfgDataByGroupAndLevel(record->branchof, 1))
            getSkillBranchList(main->SkillID, &branches);
    } else {
        getSkillBranchList(skillId, &branches);
    }
    CHero* h = game::hero();
    const SkillInfo* bound = h ? skills()->getSkillCfgData(h->getCurBindedBranch(skillId)) : nullptr;
    int n = 0;
    for (int b : branches) {
        const SkillInfo* branch = skills()->getSkillCfgData(b);
        UI* row = branch ? list->loadChild("SkillBranch.ui") : nullptr;
        if (!row)
            continue;
        row->setPosition(5.f, float(firstY - n * kRowStep));
        UI* icon = row->findUI("SkillBranchIcon");
        UI* base = row->findUI("SkillBranchBase");
        UI* active = row->findUI("BtnActive");
        UI* remove = row->findUI("BtnRemove");
        UI* add = row->findUI("BtnAddBranch");
        auto* name = row->find<UIText>("SkillBranchName");
        auto* about = row->find<UIText>("SkillBranchInfo");
        // All rows use the same layout, so if one lacks an element the others would too, and the
        // loop ends.
        if (!icon || !base || !active || !remove || !add || !name || !about)
            break;
        // All three buttons are hidden first, and exactly one is shown again below.
        active->setVisible(false);
        add->setVisible(false);
        remove->setVisible(false);
        icon->setSubImage(1, branch->SkillIcon);
        icon->setIgnoreTouch(true);
        name->setTextAlignType(18);
        name->setText(branch->SkillName);
        name->setIgnoreTouch(true);
        about->setTextAlignType(34);
        about->setText(branch->SkillDesc);
        about->setIgnoreTouch(true);
        const int slot = getWhichBranch(skillId, b);
        // Stays at -1 without a hero or beyond slot 3. That differs from 0, which means not
        // activated, so such a row does not offer activation.
        int slotValue = -1;
        if (h && slot == 1)
            slotValue = h->getSkillBranch1(skillId);
        else if (h && slot == 2)
            slotValue = h->getSkillBranch2(skillId);
        else if (h && slot == 3)
            slotValue = h->getSkillBranch3(skillId);
        if (slotValue == 0)
            active->setVisible(true);
        else if (bound && bound->SkillGroup == branch->SkillGroup)
            remove->setVisible(true);
        else
            add->setVisible(true);
        // The handlers read the branch id from these tags; the remove button has none because its
        // handler ignores it.
        active->setTag(b);
        active->setEvent(TE_CLICK, OnBtnActiveBranch, nullptr);
        add->setTag(b);
        add->setEvent(TE_CLICK, OnBtnAddBranch, nullptr);
        remove->setEvent(TE_CLICK, OnBtnRemoveBranch, nullptr);
        ++n;
    }
}

void CPlayerInfoUI::askActiveBranch(int branchSkillId)
{
    // Cleared at the start, so a question that is refused below leaves no earlier activation
    // behind.
    m_pendingActivation.reset();
    CHero* h = game::hero();
    const int selected = getSelectedSkillID();
    const SkillInfo* record = skills()->getSkillCfgData(selected);
    if (record && h && !h->isLearnedSkill(record->SkillGroup)) {
        messageBox(398);
        return;
    }
    const int slot = getWhichBranch(selected, branchSkillId);
    const SkillInfo* branch = skills()->getSkillCfgData(branchSkillId);
    // A slot of 0 means the button's branch does not belong to the selected skill at its present
    // level.
    if (slot == 0 || !branch)
        return;
    // Activation needs at least one of the branch's item in the bag. With it the question is
    // asked, without it a tip names the item.
    const int count = ItemBag::instance()->getItemCountInBag(branch->UseItemID);
    const ItemData* item = ItemCfg::instance()->findItemDataByID(branch->UseItemID, "askActiveBranch");
    // This buffer hides the function of the same name, so the lookups below are written ::text.
    char text[512];
    if (count >= 1) {
        m_pendingActivation = {slot, selected, branchSkillId};
        // The item name is escaped because the box reads markup. Without item data both names are
        // left empty.
        checkedFormatTo(text, sizeof text, ::text(583).c_str(), item ? branch->SkillName : std::string(),
                        item ? MarkupEscape(item->name) : std::string());
        MessageBoxUI::UIMessageBox(::text(36), text, 3, confirmActiveBranchSkill,
                                   activationBoxes().put(m_pendingActivation), nullptr);
        return;
    }
    checkedFormatTo(text, sizeof text, ::text(582).c_str(), item ? MarkupEscape(item->name) : std::string());
    game::showTip(text);
}

void CPlayerInfoUI::onActiveBranchResult(int code, int skillId, int branchId)
{
    if (code != 0) {
        // Negative codes count upwards from the base: -1 shows text 585 and -2 shows 586.
        game::showTextTip(584 - code);
        return;
    }
    // Worked out from the ids in the answer, not the selection, which may have changed since the
    // question.
    const int slot = getWhichBranch(skillId, branchId);
    CHero* h = game::hero();
    // The hero has three branch slots, so another number is not stored; the page is redrawn in
    // either case.
    if (h && slot >= 1 && slot <= 3)
        h->activeSkillBranch(slot, skillId, branchId);
    updatePlayerSkillUI();
    updateSkillBranchUI(skillId);
}

void CPlayerInfoUI::askAddBranch(int branchSkillId)
{
    CHero* h = game::hero();
    const int selected = getSelectedSkillID();
    const SkillInfo* record = skills()->getSkillCfgData(selected);
    // Stricter than activation: a missing hero or record is refused here too, so both can be used
    // below.
    if (!record || !h || !h->isLearnedSkill(record->SkillGroup)) {
        messageBox(398);
        return;
    }
    // Branches are not changed while fighting or hanging up; removeBranch applies the same test
    // and tip.
    if (busyFighting(h)) {
        game::showTextTip(822);
        return;
    }
    const SkillInfo* branch = skills()->getSkillCfgData(branchSkillId);
    char text[512];
    checkedFormatTo(text, sizeof text, ::text(399).c_str(), branch ? branch->SkillName : std::string());
    // The selected skill is stored with the box, so the answer applies to it even if another is
    // chosen meanwhile.
    MessageBoxUI::UIMessageBox(::text(36), text, 3, confirmSkillBranchAdd,
                               addBoxes().put(BranchAdd{selected, branchSkillId}), nullptr);
}

void CPlayerInfoUI::onAddBranchResult(int code, int skillId, int branchId)
{
    if (code != 0)
        return;
    // The hero is changed before the refresh, as both lists read the branch put on from him.
    if (CHero* h = game::hero())
        h->addSkillBranch(skillId, branchId);
    updatePlayerSkillUI();
    updateSkillBranchUI(skillId);
}

void CPlayerInfoUI::removeBranch()
{
    CHero* h = game::hero();
    if (busyFighting(h)) {
        game::showTextTip(822);
        return;
    }
    if (!skills()->getSkillCfgData(getSelectedSkillID()))
        return;
    pk::U2GS_RemoveSkillBranch remove{};
    // The skill alone is enough, since a skill has only one branch put on at a time.
    remove.skillId = getSelectedSkillID();
    remove.Send();
    // onRemoveBranchResult closes this window, for a refusal as well.
    CWaitingUI::instance()->Open();
}

void CPlayerInfoUI::onRemoveBranchResult(int code, int skillId)
{
    CWaitingUI::instance()->Close();
    // Only negative codes are refusals here, while the answers for activation and putting on treat
    // everything but 0 as one.
    if (code < 0) {
        game::showTextTip(618);
        return;
    }
    CHero* h = game::hero();
    Skill* entry = h ? h->getHeroSkill(skillId) : nullptr;
    // Without a hero or the skill in his list there is no entry to change and nothing to redraw.
    if (!entry)
        return;
    // Cleared before the refresh, so the skill row returns to its own name and icon and the branch
    // offers to be put on again.
    entry->boundBranch = 0;
    updatePlayerSkillUI();
    updateSkillBranchUI(skillId);
}
