// The auto-play (hang-up) settings: the client's copy of the record the
// server keeps (message 216 both ways) and the screen "AutoPlay.ui" on which
// the player edits it: HP thresholds of the hero and the fighting pet, up to
// six skills, the drug order and automatic drinking, the item-quality
// choice, the attack-target choice and automatic transformation.
#pragma once

#include <string>
#include <vector>

#include "UI/UISlider.h"
#include "common/util/Singleton.h"
#include "protocol/pk_friend.h"

namespace pk {
struct GS2U_DestinySetResult;
}
class UI;

class CHangUpUI : public ISliderEventHandler {
public:
    static constexpr int kSkillSlots = 6;
    static constexpr int kPickerFrames = 8;
    static constexpr const char* kLayout = "AutoPlay.ui";
    static constexpr const char* kSkillLayout = "AutoPlay_Skill.ui";
    static constexpr const char* kItemLayout = "FilterPickItem.ui";
    static constexpr const char* kDrugLayout = "FilterDrugSequence.ui";

    // The one CHangUpUI, created on first use.
    static CHangUpUI* instance();

    // A value change of a slider refreshes the screen.
    void HandleSliderEvent(UI* slider, SliderEventType kind) override;
    virtual int getItemQuality() const { return m_itemQuality; }
    virtual void setItemQuality(int quality) { m_itemQuality = quality; }
    virtual int getDrugSequence() const { return m_drugSequence; }
    virtual void setDrugSequence(int order) { m_drugSequence = order; }
    virtual int getCurClickFrame() const { return m_curClickFrame; }
    virtual void setCurClickFrame(int frame) { m_curClickFrame = frame; }
    virtual int getAutoDrink() const { return m_autoDrink; }
    virtual void setAutoDrink(int on) { m_autoDrink = on; }
    ~CHangUpUI() override;

    // ---- the settings --------------------------------------------------------------
    // The thresholds 0.0-1.0: the slider's value, 0.5 without a slider.
    float getPlayerHpPercentage() const;
    float getPetHpPercentage() const;
    void initAutoSkill();
    // Appends the skills from slot 1 up to the first empty slot.
    void getAutoSkillID(std::vector<int>* out) const;
    int getAlreadySetSkillCount() const;
    // Slot 1, else the hero's common attack when the hero has skills, else 0.
    int getHangUpDefaultSkill() const;
    int getAttackSetting() const { return m_setting.targetType; }
    const int* getAutoSkills() const { return m_autoSkills; }
    const pk::GS2U_OnHookSet_Mess& getSetting() const { return m_setting; }
    bool hasSetting() const { return m_haveSetting; }
    // Bit 9 of player variant word 3, kept by the server.
    static bool isAutoBianShen();

    // Puts a skill into frame 1-6 (0 or less removes the frame's skill).
    void setIDToAutoSkill(int skillID, int frame);
    // Fills the six frames with the most recently learned skills, then saves.
    void autoSetHangUp();
    // The first slot of the new skill's group takes the new level.
    void skillChange(int skillID);
    // Empties the slots whose talent tree is no longer active.
    void refreshSkillsWhileTalenceReset();
    // Builds the record from the settings and sends it.
    void saveOk();
    void SetParam(const pk::GS2U_OnHookSet_Mess* record);
    // Applies the stored record to the settings.
    void onlineSet();
    void loadLatestSetting();
    // The attack-target chooser closed.
    void onSelectTargetCallback();
    void changeAutoDrinkState();
    void changeAutoBianShenState();
    void OnGS2U_DestinySetResult(pk::GS2U_DestinySetResult* result);
    void UnInitialize();

    // ---- the screen ----------------------------------------------------------------
    void Initialize();
    void initSet();
    void updateUI();
    void show(bool open);
    void loadPlayerSkillPanel();
    void updatePlayerSkillPanel();
    void playerSkillPanelShow(bool open);
    void loadItemFilterUI();
    void itemFilterUIShow(bool open);
    bool getItemFilterShow() const;
    void loadDrugFilterUI();
    void drugFilterUIShow(bool open);
    bool getDrugFilterShow() const;
    // A skill frame was clicked (frame 1-6).
    void clickSkillFrame(int frame);
    bool getPlayerSkillPanelShow() const;

    UI* getWindow() const;
    UISlider* getPlayerHpSlider() const { return m_playerHpSlider; }
    UISlider* getPetHpSlider() const { return m_petHpSlider; }

    // Element callbacks.
    static void OnBtnCloseHangUpUI(UI* ui, void* data);
    static void OnBtnHangUpAutoSet(UI* ui, void* data);
    static void OnBtnSaveHangUp(UI* ui, void* data);
    static void OnBtnBeginHangUp(UI* ui, void* data);
    static void OnClickSkillFrame(UI* ui, void* data);
    static void selectASkill(UI* ui, void* data);
    static void OnClickFilterItem(UI* ui, void* data);
    static void OnClickFilterDrug(UI* ui, void* data);
    static void OnBtnItemPick(UI* ui, void* data);
    static void OnBtnDrugFilter(UI* ui, void* data);
    static void onClickAutoDrink(UI* ui, void* data);
    static void onClickAutoBianShen(UI* ui, void* data);
    static void onBtnClickSelectTarget(UI* ui, void* data);

private:
    CHangUpUI();
    friend class Singleton<CHangUpUI>;
    // The stored record is applied once after a tear-down, before edits.
    void ensureApplied();
    UI* part(const char* name) const;
    UI* popup(const char* layout) const;
    void popupShow(const char* layout, bool open);
    // Starts monster hang-up as the main HUD's hang-up button does.
    static void beginHangUp();

    int m_itemQuality = 0;
    int m_drugSequence = 0;
    int m_curClickFrame = 0;
    int m_autoDrink = 1;
    UISlider* m_playerHpSlider = nullptr;
    UISlider* m_petHpSlider = nullptr;
    int m_autoSkills[kSkillSlots] = {};
    pk::GS2U_OnHookSet_Mess m_setting{};
    UI* m_autoDrinkMark = nullptr;
    UI* m_attackTypeLabel = nullptr;
    bool m_haveSetting = false;
    bool m_applied = true;
};

namespace pk {
void OnGS2U_OnHookSet_Mess(GS2U_OnHookSet_Mess* record);
}
