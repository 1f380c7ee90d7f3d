// The player's game settings and the settings window: nine function values
// (seven switches and two volumes) and eight display ("shield") values, as
// the server stores them for the account.
#pragma once

#include "UI/UISlider.h"
#include "common/util/Singleton.h"

class UI;

namespace pk {
struct GSWithU_GameSetMenu;
struct GSWithU_GameSetMenu_3;
}  // namespace pk

// Display-shield settings.
enum EShieldSet {
    eShield_OtherFactionPlayers = 0,
    eShield_OwnFactionPlayers = 1,
    eShield_OtherPets = 2,
    eShield_NameLabels = 3,
    eShield_OthersEffects = 4,  // effects and damage texts of everyone but the hero
    eShield_OthersSounds = 5,   // skill sounds of everyone but the hero
    eShield_Unused6 = 6,
    eShield_DisplayLimit = 7,
    eShield_Count = 8,
};

// Function settings.
enum EFunctionSet {
    eFunction_TeamInvite = 0,
    eFunction_Unused1 = 1,
    eFunction_Trade = 2,
    eFunction_GuildMemberAttack = 3,
    eFunction_HandleMode = 4,
    eFunction_SkipCG = 5,
    eFunction_TapActsAtOnce = 6,
    eFunction_MusicVolume = 7,
    eFunction_EffectVolume = 8,
    eFunction_Count = 9,
};

class CSystemSetUI : public Singleton<CSystemSetUI, Tag_Singleton_Auto>, public ISliderEventHandler {
public:
    // Shield value 7 at this means no display limit.
    static constexpr int kNoDisplayLimit = 100;
    static constexpr const char* kWindow = "OptionUIBase.ui";
    static constexpr const char* kLanguageDialog = "ChooseLanguage2.ui";

    // The one CSystemSetUI, created on first use.
    static CSystemSetUI* instance();

    void HandleSliderEvent(UI* slider, SliderEventType kind) override;
    virtual int getCurPanelType() const { return m_curPanel; }
    virtual void setCurPanelType(int panel) { m_curPanel = panel; }
    ~CSystemSetUI() override = default;

    // The function setting of that number (0 outside the table).
    int getSetValueByIndex(int index) const;
    // Stores a function setting (nothing outside the table).
    void setSetValueByIndex(int index, int value);
    // The display-shield setting of that number (0 outside the table).
    int getShieldValueByIndex(int index) const;
    void setShieldValueByIndex(int index, int value);
    bool isSet(EShieldSet setting) const { return getShieldValueByIndex(setting) != 0; }
    bool isSet(EFunctionSet setting) const { return getSetValueByIndex(setting) != 0; }
    bool isLimitDispPlayer() const { return getShieldValueByIndex(eShield_DisplayLimit) != kNoDisplayLimit; }
    // Whether the values arrived in the 17-byte form (then saved in it too).
    int getExtendedFormat() const { return m_extended; }

    // Builds the window once; on entering the world.
    void load();
    // Opens or closes the window; unsaved changes are dropped either way.
    void show(bool on);
    // Builds the panel on first use, refreshes it and shows only the current one.
    void updateBasePanel(int panel);
    void updateUI();
    void updateFunUI();
    void updateShieldUI();
    void updateWeiBoUI() {}

    // The server's copy of the settings.
    void onRecvSetting(const pk::GSWithU_GameSetMenu* record);
    void onRecvSetting(const pk::GSWithU_GameSetMenu_3* record);
    // Sends the values and keeps them as the last saved ones.
    void sendSetting();
    void restoreLatestSetting();
    void restoreDefault();
    void cancel();
    void showChangeLanguage(bool on);

    // Zeroes the values and forgets the panels; on leaving the world.
    void Uninitialize();
    void unInit() { Uninitialize(); }

    UI* getPanel(int panel) const { return panel >= 0 && panel < 3 ? m_panels[panel] : nullptr; }
    UISlider* getMusicSlider() const { return m_musicSlider; }
    UISlider* getEffectSlider() const { return m_effectSlider; }
    UISlider* getLimitSlider() const { return m_limitSlider; }
    UI* getLimitLabel() const { return m_limitLabel; }

private:
    friend class Singleton<CSystemSetUI, Tag_Singleton_Auto>;
    CSystemSetUI();
    template <class Record>
    void takeCommon(const Record& r);
    template <class Record>
    void fillCommon(Record& r) const;
    void received();
    void keepAsBackup();
    void applyVolumes();
    UI* buildPanel(int panel, const char* layout);
    UISlider* addSlider(UI* panel, const char* name, UI* at);
    void showLimit();

    int m_curPanel = 0;
    int m_functions[eFunction_Count] = {};
    int m_functionBackup[eFunction_Count] = {};
    int m_shields[eShield_Count] = {};
    int m_shieldBackup[eShield_Count] = {};
    UI* m_panels[3] = {};
    UISlider* m_musicSlider = nullptr;
    UISlider* m_effectSlider = nullptr;
    UISlider* m_limitSlider = nullptr;
    UI* m_limitLabel = nullptr;
    UI* m_languageDialog = nullptr;
    int m_extended = 0;
    bool m_refreshing = false;
};

void OnBtnSystemSetQuit(UI* ui, void* data);
void selectSetPanelType(UI* ui, void* data);
void clickAFunSet(UI* ui, void* data);
void clickAShieldSet(UI* ui, void* data);
void onBtnRestoreDefaultClick(UI* ui, void* data);
void onBtnSaveSetttingClick(UI* ui, void* data);
void onBtnCancelClick(UI* ui, void* data);
void onBtnLanguageChange(UI* ui, void* data);
void onBtnWeiBoSet(UI* ui, void* data);
void OnSystemSelectLanguageBtnUP(UI* ui, void* data);
void OnCloseSelectLanguageBtnUP(UI* ui, void* data);
