// The auto-play settings panel.
#pragma once

namespace pk {
struct GS2U_DestinySetResult;
}

class CHangUpUI {
public:
    // The one CHangUpUI, created on first use.
    static CHangUpUI* instance();

    // Drops the panel.
    void unInit();
    // Reports the destiny-setting result.
    void OnGS2U_DestinySetResult(pk::GS2U_DestinySetResult*);

    // The skill chosen on the panel; the hero's common attack when none is chosen.
    int getHangUpDefaultSkill() const;
    // The life thresholds of the hero and the pet (0.5 without the sliders).
    float getPlayerHpPercentage() const { return m_playerHp; }
    float getPetHpPercentage() const { return m_petHp; }
    void setHpPercentages(float player, float pet)
    {
        m_playerHp = player;
        m_petHp = pet;
    }
    bool getAutoDrink() const { return m_autoDrink; }
    void setAutoDrink(bool on) { m_autoDrink = on; }
    // 0 low-level potions first, 1 high-level first.
    int getDrugSequence() const { return m_drugSequence; }
    void setDrugSequence(int order) { m_drugSequence = order; }

private:
    float m_playerHp = 0.5f;
    float m_petHp = 0.5f;
    bool m_autoDrink = false;
    int m_drugSequence = 0;
};
