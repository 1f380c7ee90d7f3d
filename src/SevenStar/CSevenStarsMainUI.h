// The seven-stars window, as far as the other screens reach it: opening it
// (after a confirmation), the morph display redrawn on the server's destiny
// answer, and the seven-star skills (the skill line 60 of the skill table).
#pragma once

#include <vector>

namespace pk {
struct GS2U_ActiveDestiny;
struct GS2U_DestinySetResult;
struct GS2U_FixDestinyResult;
struct GS2U_FixedDestiny;
struct GS2U_UpdateDestinyInfo;
}  // namespace pk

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
    // The practice answers: the waiting indicator closes; the star being practised with
    // its time left; a completed star joins the activated ones; the activated stars anew.
    // A star id below 1 (below 0 for the star being practised) drops the message with a log line.
    void OnGS2U_FixDestinyResult(pk::GS2U_FixDestinyResult*);
    void OnGS2U_UpdateDestinyInfo(pk::GS2U_UpdateDestinyInfo*);
    void OnGS2U_ActiveDestiny(pk::GS2U_ActiveDestiny*);
    void OnGS2U_FixedDestiny(pk::GS2U_FixedDestiny*);

    UI* getWindow() const { return m_pWindow; }
    int getMorph() const { return m_morph; }
    int getPractisedStar() const { return m_practised; }
    int getSecondsLeft() const { return m_secondsLeft; }
    const std::vector<int>& getActiveStars() const { return m_activeStars; }

private:
    void build();
    void showMorph();
    void showStars();

    UI* m_pWindow = nullptr;
    int m_morph = 0;
    int m_practised = 0;  // 0: none
    int m_secondsLeft = 0;
    std::vector<int> m_activeStars;  // in the order they came, each once
};

// Whether the skill is a seven-star skill.
bool isSevenStarSkill(int skillID);
