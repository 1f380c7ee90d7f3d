// The system settings: the display-shield settings and the function
// settings, as the server last sent them.
#pragma once

namespace pk {
struct GSWithU_GameSetMenu;
struct GSWithU_GameSetMenu_3;
}

// Display-shield settings.
enum EShieldSet {
    eShield_OtherFactionPlayers = 0,
    eShield_OwnFactionPlayers = 1,
    eShield_OtherPets = 2,
    eShield_NameLabels = 3,
    eShield_OthersEffects = 4,   // effects and damage texts of everyone but the hero
    eShield_OthersSounds = 5,    // skill sounds of everyone but the hero
    eShield_DisplayLimit = 7,
};

// Function settings.
enum EFunctionSet {
    eFunction_GuildMemberAttack = 3,
    eFunction_TapActsAtOnce = 6,
};

class CSystemSetUI {
public:
    static constexpr int kValues = 10;
    // Shield value 7 at this means no display limit.
    static constexpr int kNoDisplayLimit = 100;

    // The one CSystemSetUI, created on first use.
    static CSystemSetUI* instance();

    // The function setting of that number (0 outside the table).
    int getSetValueByIndex(int index) const;
    // The display-shield setting of that number (0 outside the table).
    int getShieldValueByIndex(int index) const;
    // Stores a display-shield value (the settings screen's choice).
    void setShieldValueByIndex(int index, int value)
    {
        if (index >= 0 && index < kValues)
            m_shields[index] = value;
    }
    bool isSet(EShieldSet setting) const { return getShieldValueByIndex(setting) != 0; }
    bool isSet(EFunctionSet setting) const { return getSetValueByIndex(setting) != 0; }
    bool isLimitDispPlayer() const { return getShieldValueByIndex(eShield_DisplayLimit) != kNoDisplayLimit; }

    // The server's copy of the settings.
    void onRecvSetting(const pk::GSWithU_GameSetMenu* record);
    void onRecvSetting(const pk::GSWithU_GameSetMenu_3* record);

    // Stores a function setting (nothing outside the table).
    void setSetValueByIndex(int index, int value)
    {
        if (index >= 0 && index < kValues)
            m_functions[index] = value;
    }
    // Redraws the screen from the settings.
    void updateUI() {}  // TODO: filled in with the settings screen.
    // Sends the settings to the server.
    void sendSetting() {}  // TODO: filled in with the settings screen.

    // Builds the screen on entering the world.
    void load();
    // Drops the screen.
    void unInit();

private:
    CSystemSetUI();
    void applyVolumes();

    int m_functions[kValues] = {};
    int m_shields[kValues] = {};
};
