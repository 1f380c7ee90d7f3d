// The seven-stars window, as far as the other screens reach it: opening it
// (after a confirmation), the morph display redrawn on the server's destiny
// answer, and the seven-star skills (the skill line 60 of the skill table).
#pragma once

namespace pk {
struct GS2U_DestinySetResult;
}

class UI;

class CSevenStarsMainUI {
public:
    static constexpr int kSkillLine = 60;
    static constexpr int kConfirmText = 1667;

    // The one CSevenStarsMainUI, created on first use.
    static CSevenStarsMainUI* instance();

    // Asks whether to open the seven-stars window; yes opens it.
    void openConfirm();
    // Opens the seven-stars window (built on first use).
    void open();
    // Advances the window by the frame time.
    void update(float);
    // Forgets the window (the UI manager owns its elements).
    void unInit();
    // Closes the waiting indicator and redraws the morph display.
    void OnGS2U_DestinySetResult(pk::GS2U_DestinySetResult*);

    UI* getWindow() const { return m_pWindow; }
    int getMorph() const { return m_morph; }

private:
    void build();
    void showMorph();

    UI* m_pWindow = nullptr;
    int m_morph = 0;
};

// Whether the skill is a seven-star skill.
bool isSevenStarSkill(int skillID);
