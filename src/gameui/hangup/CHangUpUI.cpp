/*
 * Keeps the auto-play settings (skill slots, life thresholds, pick-up quality, drug order, target
 * type, auto drink) and runs the screen that edits them. The server's record is stored by SetParam
 * and copied into the working values by onlineSet; clicks change the working values and call
 * updateUI, which redraws the screen from them; saveOk packs them into a new record, keeps it and
 * sends it. In the skill slots 0 means empty. Edits that can come without the screen call
 * ensureApplied first, so that cleared slots do not replace the stored ones.
 */
#include "gameui/hangup/CHangUpUI.h"

#include <cmath>
#include <cstdio>

#include "BaseModule/Navigation/NavigationTasks.h"
#include "SevenStar/CSevenStarsMainUI.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CPet.h"
#include "gameui/hangup/CAttackTargetSelect.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/servicefight/HideFunction.h"
#include "gameui/talent/CTalentCfg.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_cultivation.h"

namespace {

// An empty slot holds 0 and so gives null here, which lets callers loop over the slots without a
// separate check.
const SkillInfo* skillRow(int id) { return id > 0 ? SkillCfg::instance()->getSkillCfgData(id) : nullptr; }

// Skills auto-play never takes: seven-stars skills, skills without a row and
// the classes 6, 8 and 9.
const SkillInfo* eligibleRow(int id)
{
    if (isSevenStarSkill(id))
        return nullptr;
    const SkillInfo* row = skillRow(id);
    if (!row || row->SkillClass == 6 || row->SkillClass == 8 || row->SkillClass == 9)
        return nullptr;
    return row;
}

bool activeTalent(const SkillInfo* row) { return CTalentCfg::instance()->isActiveTalence(row->talance_need); }

// A threshold of 0.0-1.0 as whole percent (rounded: 0.29 stays 29).
int toPercent(float share) { return int(std::lround(share * 100.f)); }

std::string number(int value) { return std::to_string(value); }

// The hero's out-fight pet record and actor, when both exist.
struct FightingPet {
    PlayerPetData* record = nullptr;
    CPet* actor = nullptr;
};

// The two lookups can fail apart from each other: the record comes from the pet list, the actor
// from the scene's actors, so a pet may have a record and no actor. An id of 0 leaves both null.
FightingPet fightingPet()
{
    FightingPet pet;
    const long long id = CHeroPet::instance()->getOutFightPetId();
    if (id == 0)
        return pet;
    pet.record = CHeroPet::instance()->FindPlayerPetData(id);
    if (ActorManager* actors = RootScene::GetActorManager())
        pet.actor = dynamic_cast<CPet*>(actors->FindActor(id));
    return pet;
}

// A 75 x 90 portrait as the only picture child of a head element.
void setPortrait(UI* head, const std::string& path)
{
    if (!head)
        return;
    head->removeAllChildren();
    UI* picture = UI::node();
    picture->setSize(75, 90);
    picture->setAlign(0);
    picture->setPosition(0.f, 0.f);
    picture->setIgnoreTouch(true);
    head->addChild(picture);
    picture->setImageByFullPath(path, false);
}

// A negative sound leaves the element's sound settings as they are. Null elements are skipped.
void bindClick(UI* element, UIEventFun fun, int sound = -1)
{
    if (!element)
        return;
    element->setEvent(TE_CLICK, fun, nullptr);
    if (sound >= 0) {
        element->setUIEffectType(UIMusicEffect_Type(sound));
        element->setPlayEffect(true);
    }
}

}  // namespace

CHangUpUI* CHangUpUI::instance() { return &Singleton<CHangUpUI>::instance(); }

CHangUpUI::CHangUpUI() { initAutoSkill(); }

CHangUpUI::~CHangUpUI() { initAutoSkill(); }

// ---- settings ------------------------------------------------------------------------------------

UI* CHangUpUI::getWindow() const { return UIManager::Instance()->findUI(kLayout); }

// Gives 0.5 when the slider is not there. The window is looked up as well, because the slider is
// its child and the pointer alone does not show that it still exists.
float CHangUpUI::getPlayerHpPercentage() const
{
    return m_playerHpSlider && getWindow() ? m_playerHpSlider->getValue() : 0.5f;
}

float CHangUpUI::getPetHpPercentage() const { return m_petHpSlider && getWindow() ? m_petHpSlider->getValue() : 0.5f; }

void CHangUpUI::initAutoSkill()
{
    for (int& slot : m_autoSkills)
        slot = 0;
}

// Appends to the list without clearing it and stops at the first 0: slots 5, 7, 0 add 5 and 7.
void CHangUpUI::getAutoSkillID(std::vector<int>* out) const
{
    if (!out)
        return;
    for (int slot : m_autoSkills) {
        if (slot == 0)
            break;
        out->push_back(slot);
    }
}

int CHangUpUI::getAlreadySetSkillCount() const
{
    int count = 0;
    while (count < kSkillSlots && m_autoSkills[count] != 0)
        ++count;
    return count;
}

int CHangUpUI::getHangUpDefaultSkill() const
{
    if (m_autoSkills[0] != 0)
        return m_autoSkills[0];
    CHero* h = game::hero();
    if (h && !h->getHeroSkillContainer().empty())
        return h->getCommonAttack();
    return 0;
}

// Read from the player's variant flags at each call and not part of the settings record, so saveOk
// neither stores nor sends it.
bool CHangUpUI::isAutoBianShen() { return Variant::instance().getPlayerVariantFlag(3, 9) != 0; }

// Puts a skill into a frame counted from 1, or empties the frame when the id is 0 or less, then
// closes a gap this leaves. Frames out of range change nothing.
void CHangUpUI::setIDToAutoSkill(int skillID, int frame)
{
    if (frame < 1 || frame > kSkillSlots)
        return;
    int* slots = m_autoSkills;
    const int at = frame - 1;
    if (skillID <= 0) {
        // Removal pulls the later skills forward: clearing frame 2 of 5, 7, 9 leaves 5, 9, 0.
        for (int i = at; i < kSkillSlots - 1; ++i)
            slots[i] = slots[i + 1];
        slots[kSkillSlots - 1] = 0;
    } else {
        // A skill moved to another frame swaps places with that frame's skill.
        const int displaced = slots[at];
        // With 5, 7, 9, putting 9 into frame 1 gives 9, 7, 5. A skill not in the slots yet finds
        // no match here and simply replaces the one in the frame.
        for (int i = 0; i < kSkillSlots; ++i)
            if (slots[i] == skillID)
                slots[i] = displaced;
        slots[at] = skillID;
    }
    // Swapping with an empty frame can leave a hole: with 5, 7, 0, putting 5 into frame 3 gives 0,
    // 7, 5, and this shift turns it into 7, 5, 0. One hole is closed per call.
    for (int i = 0; i < kSkillSlots - 1; ++i) {
        if (slots[i] == 0 && slots[i + 1] != 0) {
            for (int j = i; j < kSkillSlots - 1; ++j)
                slots[j] = slots[j + 1];
            slots[kSkillSlots - 1] = 0;
            break;
        }
    }
}

void CHangUpUI::autoSetHangUp()
{
    // The stored record has to be applied before the edits; otherwise the ensureApplied inside
    // saveOk would copy the old values over the new ones.
    ensureApplied();
    Initialize();
    if (m_playerHpSlider)
        m_playerHpSlider->setValue(0.6f);
    if (m_petHpSlider)
        m_petHpSlider->setValue(0.6f);
    // Walks the learned skills from the back of the container and fills the frames in order. Each
    // skill is replaced by the id getCurSkillMaxLvl gives for its group, and the talent check is
    // made on that id's row, not on the learned one. The frame number moves on only when a skill
    // is taken, so skipped skills leave no gap.
    if (CHero* h = game::hero()) {
        const std::vector<Skill*>& learned = h->getHeroSkillContainer();
        int frame = 1;
        for (auto it = learned.rbegin(); it != learned.rend() && frame <= kSkillSlots; ++it) {
            const SkillInfo* row = *it ? eligibleRow((*it)->skillID) : nullptr;
            if (!row)
                continue;
            const int best = h->getCurSkillMaxLvl(row->SkillGroup);
            const SkillInfo* level = skillRow(best);
            if (level && activeTalent(level))
                setIDToAutoSkill(best, frame++);
        }
    }
    setAutoDrink(1);
    saveOk();
}

// Swaps a held skill for another of the same group, in the same slot, and saves at once. Nothing
// is sent when no slot holds that group, and only the first matching slot changes.
void CHangUpUI::skillChange(int skillID)
{
    ensureApplied();
    const SkillInfo* row = skillRow(skillID);
    if (!row)
        return;
    for (int& slot : m_autoSkills) {
        const SkillInfo* held = skillRow(slot);
        if (held && held->SkillGroup == row->SkillGroup) {
            slot = skillID;
            saveOk();
            return;
        }
    }
}

void CHangUpUI::refreshSkillsWhileTalenceReset()
{
    ensureApplied();
    bool emptied = false;
    for (int& slot : m_autoSkills) {
        const SkillInfo* row = skillRow(slot);
        if (row && !activeTalent(row)) {
            slot = 0;
            emptied = true;
        }
    }
    if (!emptied)
        return;
    saveOk();
    updateUI();
    if (NavigationModule* navigation = RootScene::GetHeroNavigation()) {
        if (NavigationTask* task = navigation->GetCurTask()) {
            const int type = task->GetNavigationTaskType();
            // These tasks may be running with a skill that was just taken out of the slots, so
            // they are stopped; other navigation goes on.
            if (type == AutoFightTaskType || type == FixCollectTaskType || type == HangUpMonsterTaskType ||
                type == HangUpInCopyRoutTaskType)
                navigation->CancelNavigation();
        }
    }
}

// Copies the stored record into the working values once after UnInitialize has cleared them.
// Without it the first save would send empty slots in place of the player's skills. The flag is
// set even when no record has arrived, in which case the current values stand until the server's
// record calls onlineSet directly.
void CHangUpUI::ensureApplied()
{
    if (m_applied)
        return;
    m_applied = true;
    if (m_haveSetting)
        onlineSet();
}

// Sends the working values as one full record and keeps the same record as the stored one, so a
// later loadLatestSetting brings back what was saved.
void CHangUpUI::saveOk()
{
    ensureApplied();
    pk::GS2U_OnHookSet_Mess record{};
    // Without the sliders the thresholds the server keeps are sent back as
    // they are (50 before any record arrived).
    const bool sliders = m_playerHpSlider && getWindow();
    record.heroHpPercent = sliders ? toPercent(getPlayerHpPercentage()) : m_haveSetting ? m_setting.heroHpPercent : 50;
    record.petHpPercent = sliders ? toPercent(getPetHpPercentage()) : m_haveSetting ? m_setting.petHpPercent : 50;
    for (int i = 0; i < kSkillSlots; ++i)
        record.skill[i] = m_autoSkills[i];
    record.pickQuality = getItemQuality();
    record.drugOrder = getDrugSequence();
    // The chooser's type reaches the record whenever the chooser closes.
    record.targetType = m_setting.targetType;
    record.autoDrug = getAutoDrink();
    m_setting = record;
    m_haveSetting = true;
    record.Send();
}

void CHangUpUI::SetParam(const pk::GS2U_OnHookSet_Mess* record)
{
    if (!record)
        return;
    m_setting = *record;
    m_haveSetting = true;
}

// Overwrites the working values, unsaved edits included. The sliders are left alone;
// loadLatestSetting moves those.
void CHangUpUI::onlineSet()
{
    m_applied = true;
    for (int i = 0; i < kSkillSlots; ++i)
        m_autoSkills[i] = m_setting.skill[i];
    setItemQuality(m_setting.pickQuality);
    setDrugSequence(m_setting.drugOrder);
    setAutoDrink(m_setting.autoDrug);
    CAttackTargetSelect* chooser = CAttackTargetSelect::instance();
    chooser->select(m_setting.targetType);
    if (getWindow() && m_attackTypeLabel)
        m_attackTypeLabel->setText(chooser->getSelectTypeStr());
}

// Used when the screen opens: goes back to the stored record, which drops edits that were not
// saved, then sets the sliders, 60 percent becoming 0.6.
void CHangUpUI::loadLatestSetting()
{
    onlineSet();
    if (!getWindow())
        return;
    if (m_playerHpSlider)
        m_playerHpSlider->setValue(float(m_setting.heroHpPercent) / 100.f);
    if (m_petHpSlider)
        m_petHpSlider->setValue(float(m_setting.petHpPercent) / 100.f);
}

// The new type goes straight into the stored record, where saveOk picks it up. Nothing is sent
// here.
void CHangUpUI::onSelectTargetCallback()
{
    CAttackTargetSelect* chooser = CAttackTargetSelect::instance();
    m_setting.targetType = chooser->getSelectType();
    if (getWindow() && m_attackTypeLabel)
        m_attackTypeLabel->setText(chooser->getSelectTypeStr());
}

void CHangUpUI::changeAutoDrinkState()
{
    setAutoDrink(!getAutoDrink());
    updateUI();
}

// The flag is not changed here: the opposite value is requested and a waiting window opened, which
// OnGS2U_DestinySetResult closes before updateUI reads the flag again. During a service fight a
// notice is shown and no request goes out.
void CHangUpUI::changeAutoBianShenState()
{
    if (HideFunction::isServiceFight()) {
        HideFunction::noticeServiceFight();
        return;
    }
    pk::U2GS_DestinySet request{};
    request.kind = 0;
    request.value = isAutoBianShen() ? 0 : 1;
    request.Send();
    CWaitingUI::instance()->Open();
}

void CHangUpUI::OnGS2U_DestinySetResult(pk::GS2U_DestinySetResult* result)
{
    if (!result || result->kind != 0)
        return;
    // The waiting window is closed for every result code, also those that show no tip; answers of
    // another kind leave it open.
    CWaitingUI::instance()->Close();
    if (result->result == 1) {
        game::showTextTip(1921);
        updateUI();
    } else if (result->result == -1 || result->result == -2) {
        game::showTextTip(1922);
    }
}

// Forgets the pointers into the window, without deleting anything, and clears the slots. The
// stored record and its m_haveSetting flag stay, which is what lets ensureApplied restore the
// slots.
void CHangUpUI::UnInitialize()
{
    m_playerHpSlider = nullptr;
    m_petHpSlider = nullptr;
    m_autoDrinkMark = nullptr;
    m_attackTypeLabel = nullptr;
    initAutoSkill();
    setItemQuality(0);
    setDrugSequence(0);
    CAttackTargetSelect::instance()->uninit();
    // The record the server keeps is applied again before the next edit or save.
    m_applied = false;
}

// ---- the screen ----------------------------------------------------------------------------------

UI* CHangUpUI::part(const char* name) const
{
    UI* window = getWindow();
    return uiparts::part(window, name);
}

// Builds the window when it is missing and otherwise just refreshes it. The sliders have to exist
// before initSet places them and adds them to the window, and initSet has to add their labels
// before updateUI looks for those.
void CHangUpUI::Initialize()
{
    UIManager* manager = UIManager::Instance();
    if (!manager->findUI(kLayout)) {
        // The chooser is built first so that the target text updateUI shows below is already
        // there.
        CAttackTargetSelect::instance()->init();
        if (!loadPanelWindow(kLayout, {.exclusive = true}))
            return;
        m_playerHpSlider = UISlider::createSlider("Slot1.png", "HpNow.png", "Bar11.png", eng::Size(194.f, 25.f),
                                                  eng::Size(180.f, 12.f), this);
        m_petHpSlider = UISlider::createSlider("Slot1.png", "HpNow.png", "Bar11.png", eng::Size(194.f, 25.f),
                                               eng::Size(180.f, 12.f), this);
        bindClick(part("BtnHangUpClose"), OnBtnCloseHangUpUI, UI_EFFECT_CLOSE);
        bindClick(part("BtnHangUpAutoSet"), OnBtnHangUpAutoSet);
        bindClick(part("BtnSaveHangUp"), OnBtnSaveHangUp);
        bindClick(part("BtnBeginHangUp"), OnBtnBeginHangUp);
        for (int n = 1; n <= kSkillSlots; ++n) {
            if (UI* frame = part(("AutoSkillFrame" + number(n)).c_str())) {
                // The tag is the frame number from 1, which clickSkillFrame and setIDToAutoSkill
                // expect.
                frame->setTag(n);
                bindClick(frame, OnClickSkillFrame, UI_EFFECT_SELECT);
            }
        }
        bindClick(part("ChooseUI1"), onClickAutoDrink);
        bindClick(part("auto_drink_Text"), onClickAutoDrink);
        bindClick(part("ChooseUI2"), onClickAutoBianShen);
        bindClick(part("auto_Change_Text"), onClickAutoBianShen);
        bindClick(part("AttackTarget"), onBtnClickSelectTarget);
        m_autoDrinkMark = part("AutoDrink");
        if (m_autoDrinkMark)
            m_autoDrinkMark->setIgnoreTouch(true);
        if (UI* change = part("AutoChange")) {
            change->setIgnoreTouch(true);
            change->setVisible(false);
        }
        m_attackTypeLabel = part("PanelType22");
        if (UI* save = part("BtnSaveHangUp"))
            save->setVisible(false);
        initSet();
        // Hidden but still needed: updateUI writes the filter texts only when all four filter
        // elements are found.
        for (const char* name : {"FilterItemButton", "FilterItemLabel"}) {
            if (UI* element = part(name)) {
                bindClick(element, OnClickFilterItem);
                element->setVisible(false);
            }
        }
        bindClick(part("FilterDrugButton"), OnClickFilterDrug);
        bindClick(part("FilterDrugLabel"), OnClickFilterDrug);
        if (m_autoDrinkMark && getAutoDrink() == 1)
            m_autoDrinkMark->setVisible(true);
    }
    updateUI();
}

void CHangUpUI::initSet()
{
    UI* window = getWindow();
    if (!window)
        return;
    struct Placing {
        UISlider* slider;
        const char* caption;
        const char* label;
        int percent;
    };
    const Placing placings[] = {
        {m_playerHpSlider, "PlayerHpDesc", "SliderPlayerHpLabel", m_setting.heroHpPercent},
        {m_petHpSlider, "PetHpDesc", "SliderPetHpLabel", m_setting.petHpPercent},
    };
    // The range 0 to 1 matches the stored percent divided by 100. The slider sits 5 to the right
    // of its caption: a caption at x 40 with width 100 puts it at 145.
    for (const Placing& p : placings) {
        if (!p.slider)
            continue;
        p.slider->setMinimumValue(0.f);
        p.slider->setMaximumValue(1.f);
        if (UI* caption = part(p.caption))
            p.slider->setPosition(caption->getPositionX() + float(caption->getWidth()) + 5.f,
                                  caption->getPositionY() + 10.f);
        p.slider->setValue(m_haveSetting ? float(p.percent) / 100.f : 0.5f);
        window->addChild(p.slider);
    }
    const char* heads[] = {"PlayerName",   "PetName",          "PlayerHpPercent",
                           "PetHpPercent", "PlayerHpBagCount", "PetHpBagCount"};
    bool all = true;
    for (const char* name : heads)
        all = all && part(name);
    if (all) {
        for (const char* name : heads)
            part(name)->setText(part(name)->getText(), 24, 17);
        if (CHero* h = game::hero())
            part("PlayerName")->setText(MarkupEscape(h->GetName()));
    }
    // These labels become children of the sliders, so updateUI finds them through the slider and
    // not through the window.
    for (const Placing& p : placings) {
        if (!p.slider)
            continue;
        UI* label = UI::node();
        label->setName(p.label);
        label->setSize(194, 25);
        label->setAlign(0);
        label->setIgnoreTouch(true);
        label->setPosition(0.f, 0.f);
        p.slider->addChild(label);
    }
    // Camp and sex give the picture number: camp 1 and sex 0 make 1 * 2 + 0 + 1, so ph3.png.
    if (CHero* h = game::hero())
        setPortrait(part("PlayerHead"), "Icon/PlayerIcon/ph" + number(h->getCamp() * 2 + h->getSex() + 1) + ".png");
}

void CHangUpUI::updateUI()
{
    UI* window = getWindow();
    if (!window)
        return;
    CHero* h = game::hero();
    if (UI* level = part("PlayerLevel")) {
        level->setText(number(h ? h->getLevel() : 0));
        if (UI* pool = part("PlayerHpBagCount"))
            pool->setText(number(h ? h->getbloodpool() : 0));
    }
    if (m_playerHpSlider) {
        // The label shows the threshold as life points, cut to a whole number: 0.5 of 1001 gives
        // 500/1001.
        const int lifeMax = h ? h->getLifeMax() : 0;
        if (UI* label = m_playerHpSlider->findUI("SliderPlayerHpLabel"))
            label->setText(number(int(getPlayerHpPercentage() * float(lifeMax))) + "/" + number(lifeMax));
        if (UI* percent = part("PlayerHpPercent"))
            percent->setText(number(int(m_playerHpSlider->getValue() * 100.f)) + "%");
    }
    const FightingPet pet = fightingPet();
    const PetData* row = nullptr;
    if (pet.record && pet.actor) {
        // Form 0 uses the pet's own table row and form 1 the alternative one; another value gives
        // no row, so the portrait is cleared and an unnamed pet shows an empty name.
        const int form = pet.record->useAltModel;
        row = form == 0   ? PetCfg::instance()->getPetCfgData(pet.record->petCfgId)
              : form == 1 ? PetCfg::instance()->getPetCfgData(pet.record->altPetCfgId)
                          : nullptr;
    }
    UI* petLabel = uiparts::part(m_petHpSlider, "SliderPetHpLabel");
    if (pet.record && pet.actor) {
        if (PetCfg::instance()->getPetCfgData(pet.record->petCfgId)) {
            const int lifeMax = pet.actor->getLifeMax();
            if (petLabel)
                petLabel->setText(number(int(getPetHpPercentage() * float(lifeMax))) + "/" + number(lifeMax));
            if (UI* level = part("PetLevel"))
                level->setText(number(pet.actor->getLevel()));
            if (UI* pool = part("PetHpBagCount"))
                pool->setText(number(h ? h->getPetBoolPoll() : 0));
        }
    } else {
        if (petLabel)
            petLabel->setText("");
        if (UI* level = part("PetLevel"))
            level->setText("");
    }
    if (m_petHpSlider)
        if (UI* percent = part("PetHpPercent"))
            percent->setText(number(int(m_petHpSlider->getValue() * 100.f)) + "%");
    if (pet.record && pet.actor) {
        if (UI* name = part("PetName")) {
            name->setText(MarkupEscape(!pet.record->name.empty() ? pet.record->name
                                       : row                     ? row->PetName
                                                                 : std::string()));
        }
        if (row)
            setPortrait(part("PetHead"), "Icon/MonsterIcon/mh" + number(row->PetHeadIco) + ".png");
        else if (UI* head = part("PetHead"))
            head->removeAllChildren();
    } else if (UI* head = part("PetHead")) {
        head->removeAllChildren();
    }
    // Depends on the record alone, so a pet without an actor keeps its widgets shown, with the
    // life and level texts blanked above.
    const bool hasPet = pet.record != nullptr;
    for (const char* name : {"PetLevel", "PetHead", "HeadBase2", "SliderPetHpLabel", "PetHpPercent", "PetHpBagCount",
                             "PetName", "PetHpDesc", "Text3"})
        if (UI* element = name == std::string("SliderPetHpLabel") ? petLabel : part(name))
            element->setVisible(hasPet);
    if (m_petHpSlider)
        m_petHpSlider->setVisible(hasPet);
    for (int n = 1; n <= kSkillSlots; ++n) {
        UI* frame = part(("AutoSkillFrame" + number(n)).c_str());
        if (!frame)
            continue;
        frame->removeAllChildren();
        bindClick(frame, OnClickSkillFrame, UI_EFFECT_SELECT);
        frame->setTag(n);
        if (const SkillInfo* skill = skillRow(m_autoSkills[n - 1]))
            frame->setSubImage(1, skill->SkillIcon);
    }
    UI* itemButton = part("FilterItemButton");
    UI* itemLabel = part("FilterItemLabel");
    UI* drugButton = part("FilterDrugButton");
    UI* drugLabel = part("FilterDrugLabel");
    // Quality 0 to 5 reads texts 423 to 428 and drug order 0 to 1 reads 429 and 430. The two
    // ranges touch, so a quality of 6 would show the first drug text.
    if (itemButton && itemLabel && drugButton && drugLabel) {
        itemLabel->setText(CText::Instance()->GetText(423 + getItemQuality()), 24, 17);
        drugLabel->setText(CText::Instance()->GetText(429 + getDrugSequence()), 24, 17);
        itemLabel->setIgnoreTouch(false);
        drugLabel->setIgnoreTouch(false);
    }
    if (m_autoDrinkMark)
        m_autoDrinkMark->setVisible(getAutoDrink() != 0);
    if (m_attackTypeLabel)
        m_attackTypeLabel->setText(CAttackTargetSelect::instance()->getSelectTypeStr());
    if (UI* change = part("AutoChange"))
        change->setVisible(isAutoBianShen());
}

// Opening hides the popups and reloads the stored record before drawing, so the screen starts from
// the saved state. Closing also closes the target chooser, which hands its type back if it was
// open.
void CHangUpUI::show(bool open)
{
    Initialize();
    UI* window = getWindow();
    if (!window)
        return;
    if (open) {
        playerSkillPanelShow(false);
        itemFilterUIShow(false);
        drugFilterUIShow(false);
        loadLatestSetting();
        updateUI();
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
    } else {
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
        CAttackTargetSelect::instance()->close();
    }
}

UI* CHangUpUI::popup(const char* layout) const
{
    UI* window = getWindow();
    return uiparts::part(window, layout);
}

// Loads a missing popup only when opening; closing one that was not loaded does nothing. The name
// given here is the key popup() finds it by.
void CHangUpUI::popupShow(const char* layout, bool open)
{
    UI* window = getWindow();
    if (!window)
        return;
    UI* child = popup(layout);
    if (!child && open) {
        child = window->loadChild(layout);
        if (!child)
            return;
        child->setName(layout);
    }
    if (child)
        child->setVisible(open);
}

// Only the clicks are bound here; the tags that say which skill a frame holds are set by
// updatePlayerSkillPanel at each opening.
void CHangUpUI::loadPlayerSkillPanel()
{
    if (popup(kSkillLayout) || !getWindow())
        return;
    UI* picker = getWindow()->loadChild(kSkillLayout);
    if (!picker)
        return;
    picker->setName(kSkillLayout);
    picker->setMonopolizeTouch(true);
    picker->setPosition(0.f, 0.f);
    for (int k = 1; k <= kPickerFrames; ++k)
        bindClick(picker->findUI("PlayerSkillFrame" + number(k)), selectASkill, UI_EFFECT_SELECT);
    picker->setVisible(false);
}

void CHangUpUI::updatePlayerSkillPanel()
{
    UI* picker = popup(kSkillLayout);
    if (!picker)
        return;
    int k = 1;
    if (CHero* h = game::hero()) {
        const std::vector<Skill*>& learned = h->getHeroSkillContainer();
        for (auto it = learned.rbegin(); it != learned.rend() && k <= kPickerFrames; ++it) {
            const SkillInfo* row = *it ? eligibleRow((*it)->skillID) : nullptr;
            if (!row || !activeTalent(row))
                continue;
            if (UI* frame = picker->findUI("PlayerSkillFrame" + number(k))) {
                frame->setSubImage(1, row->SkillIcon);
                frame->setTag(row->SkillID);
            }
            ++k;
        }
    }
    // Unused frames get tag 0. selectASkill passes it on as the skill id, so clicking an empty
    // picker frame removes the skill from the slot being edited.
    for (; k <= kPickerFrames; ++k) {
        if (UI* frame = picker->findUI("PlayerSkillFrame" + number(k))) {
            frame->setSubImage(1, "");
            frame->setTag(0);
        }
    }
}

void CHangUpUI::playerSkillPanelShow(bool open)
{
    if (open) {
        loadPlayerSkillPanel();
        updatePlayerSkillPanel();
    }
    if (UI* picker = popup(kSkillLayout))
        picker->setVisible(open);
}

bool CHangUpUI::getPlayerSkillPanelShow() const
{
    UI* picker = popup(kSkillLayout);
    return picker && picker->isVisible();
}

void CHangUpUI::loadItemFilterUI()
{
    if (popup(kItemLayout) || !getWindow())
        return;
    UI* chooser = getWindow()->loadChild(kItemLayout);
    if (!chooser)
        return;
    chooser->setName(kItemLayout);
    if (UI* label = part("FilterItemLabel")) {
        UI* frame = chooser->findUI("FilterBaseFrame");
        const eng::Point at = label->getRealPos();
        chooser->setPosition(at.x, at.y - float(frame ? frame->getHeight() : 0));
    }
    for (int q = 0; q <= 5; ++q) {
        if (UI* button = chooser->findUI("BtnQuality" + number(q))) {
            button->setTag(q);
            bindClick(button, OnBtnItemPick, UI_EFFECT_SELECT);
        }
    }
    chooser->setVisible(false);
}

void CHangUpUI::itemFilterUIShow(bool open)
{
    // The loader comes first, as it sets the position, tags and clicks; popupShow alone would load
    // a bare layout.
    if (open)
        loadItemFilterUI();
    popupShow(kItemLayout, open);
}

bool CHangUpUI::getItemFilterShow() const
{
    UI* chooser = popup(kItemLayout);
    return chooser && chooser->isVisible();
}

void CHangUpUI::loadDrugFilterUI()
{
    if (popup(kDrugLayout) || !getWindow())
        return;
    UI* chooser = getWindow()->loadChild(kDrugLayout);
    if (!chooser)
        return;
    chooser->setName(kDrugLayout);
    if (UI* label = part("FilterDrugLabel")) {
        UI* frame = chooser->findUI("FilterBaseFrame");
        UI* button = part("FilterDrugButton");
        const eng::Point at = label->getRealPos();
        // Half the frame's width is taken off the label's x and the button's width added: label x
        // 300, frame width 120 and button width 30 give 300 - 60 + 30 = 270.
        const int half = frame ? frame->getWidth() / 2 : 0;
        chooser->setPosition(at.x - float(half) + float(button ? button->getWidth() : 0),
                             at.y - float(frame ? frame->getHeight() : 0));
    }
    for (int q = 0; q <= 1; ++q) {
        if (UI* button = chooser->findUI("BtnQuality" + number(q))) {
            button->setTag(q);
            bindClick(button, OnBtnDrugFilter, UI_EFFECT_SELECT);
        }
    }
    chooser->setVisible(false);
}

void CHangUpUI::drugFilterUIShow(bool open)
{
    if (open)
        loadDrugFilterUI();
    popupShow(kDrugLayout, open);
}

bool CHangUpUI::getDrugFilterShow() const
{
    UI* chooser = popup(kDrugLayout);
    return chooser && chooser->isVisible();
}

// Frames can be filled only in order: with two skills set, frames 1 to 3 open the picker, while
// frame 4 shows a tip with the number 3. The frame is remembered first because selectASkill reads
// it later.
void CHangUpUI::clickSkillFrame(int frame)
{
    setCurClickFrame(frame);
    if (frame > getAlreadySetSkillCount() + 1) {
        game::showTip(checkedFormat(CText::Instance()->GetText(422).c_str(), frame - 1));
        return;
    }
    playerSkillPanelShow(true);
}

void CHangUpUI::HandleSliderEvent(UI*, SliderEventType kind)
{
    if (kind == SLIDER_VALUE_CHANGED)
        updateUI();
}

// ---- callbacks -----------------------------------------------------------------------------------

void CHangUpUI::beginHangUp()
{
    NavigationModule* navigation = RootScene::GetHeroNavigation();
    if (!navigation)
        return;
    // The running task is cancelled before the hunt is added, so that the cancel cannot hit the
    // new one. The start position is the hero's place at this moment.
    navigation->CancelNavigation();
    if (CHero* h = game::hero())
        h->setHangUpStartPos(h->getPosition());
    addMonsterHunt(navigation, instance()->getHangUpDefaultSkill());
    CGameMainUI::instance()->showHangUping();
}

// Saves, hides the screen and, if the hero is hunting already, starts the hunt anew, since the
// default skill is handed over when the hunt is added and the first slot may have changed.
void CHangUpUI::OnBtnCloseHangUpUI(UI*, void*)
{
    CHangUpUI* self = instance();
    self->saveOk();
    self->show(false);
    if (NavigationModule* navigation = RootScene::GetHeroNavigation()) {
        if (NavigationTask* task = navigation->GetCurTask();
            task && task->GetNavigationTaskType() == HangUpMonsterTaskType)
            beginHangUp();
    }
}

void CHangUpUI::OnBtnHangUpAutoSet(UI*, void*)
{
    instance()->autoSetHangUp();
    instance()->updateUI();
}

void CHangUpUI::OnBtnSaveHangUp(UI*, void*) { instance()->saveOk(); }

void CHangUpUI::OnBtnBeginHangUp(UI*, void*)
{
    CHangUpUI* self = instance();
    self->show(false);
    self->playerSkillPanelShow(false);
    beginHangUp();
    if (UI* map = UIManager::Instance()->findUI("Main_Map.ui")) {
        UI* hanging = map->findUI("HangUping1");
        UI* button = map->findUI("BtnHangUp");
        if (hanging && button) {
            hanging->setVisible(true);
            button->setVisible(false);
        }
    }
    // Saved after show(false), which closes the chooser, so a type handed back there is in the
    // record.
    self->saveOk();
}

void CHangUpUI::OnClickSkillFrame(UI* ui, void*)
{
    if (ui)
        instance()->clickSkillFrame(ui->getTag());
}

// The picker frame's tag is the skill id and the slot is the one clickSkillFrame remembered. The
// change stays local until saveOk.
void CHangUpUI::selectASkill(UI* ui, void*)
{
    if (!ui)
        return;
    CHangUpUI* self = instance();
    self->setIDToAutoSkill(ui->getTag(), self->getCurClickFrame());
    self->playerSkillPanelShow(false);
    self->updateUI();
}

void CHangUpUI::OnClickFilterItem(UI*, void*)
{
    CHangUpUI* self = instance();
    if (self->getDrugFilterShow())
        self->drugFilterUIShow(false);
    self->itemFilterUIShow(!self->getItemFilterShow());
}

void CHangUpUI::OnClickFilterDrug(UI*, void*)
{
    CHangUpUI* self = instance();
    if (self->getItemFilterShow())
        self->itemFilterUIShow(false);
    self->drugFilterUIShow(!self->getDrugFilterShow());
}

void CHangUpUI::OnBtnItemPick(UI* ui, void*)
{
    if (!ui)
        return;
    CHangUpUI* self = instance();
    self->setItemQuality(ui->getTag());
    self->itemFilterUIShow(false);
    self->updateUI();
}

void CHangUpUI::OnBtnDrugFilter(UI* ui, void*)
{
    if (!ui)
        return;
    CHangUpUI* self = instance();
    self->setDrugSequence(ui->getTag());
    self->drugFilterUIShow(false);
    self->updateUI();
}

void CHangUpUI::onClickAutoDrink(UI*, void*) { instance()->changeAutoDrinkState(); }

void CHangUpUI::onClickAutoBianShen(UI*, void*) { instance()->changeAutoBianShenState(); }

void CHangUpUI::onBtnClickSelectTarget(UI*, void*) { CAttackTargetSelect::instance()->open(); }

void pk::OnGS2U_OnHookSet_Mess(GS2U_OnHookSet_Mess* record)
{
    if (!record)
        return;
    // Stored first, since onlineSet copies from the stored record. The sliders of an open screen
    // are not moved by this; loadLatestSetting does that.
    CHangUpUI::instance()->SetParam(record);
    CHangUpUI::instance()->onlineSet();
}

namespace {

// Clears the slots and window pointers in the Leaving phase, so they are not carried on into what
// follows.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CHangUpUI::UnInitialize", [] { CHangUpUI::instance()->UnInitialize(); }),
};

}  // namespace
