// The seven-stars window: the seven stars (lit once practised), the practice of
// the next star and its finishing at once (after a confirmation), the four morphs
// with the chosen one's activation mark (player variant 2: 156 + the morph), and
// the seven-star skills (the skill line 60 of the skill table).
#pragma once

#include <vector>

#include "UI/UIHandle.h"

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
    static constexpr int kFastFixText = 1666;
    static constexpr int kStars = 7;
    static constexpr int kMorphs = 4;
    static constexpr int kMorphVariant = 2;  // 156 + the chosen morph; other values: none
    static constexpr int kMorphBase = 156;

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
    // The buttons: practise the selected star (1367); finish the practice at once after
    // the confirmation box (1368 with the star being practised); choose morph n (1452
    // kind 1, value 156 + n) while its activation mark is not shown. Each opens the
    // waiting indicator when it sends.
    void onFix();
    void onFastFix();
    void onMorph(int morph);
    void sendFastFix();
    // The practice answers: the waiting indicator closes; the star being practised with
    // its time left; a completed star joins the activated ones; the activated stars anew.
    // A star id below 1 (below 0 for the star being practised) drops the message with a log line.
    void OnGS2U_FixDestinyResult(pk::GS2U_FixDestinyResult*);
    void OnGS2U_UpdateDestinyInfo(pk::GS2U_UpdateDestinyInfo*);
    void OnGS2U_ActiveDestiny(pk::GS2U_ActiveDestiny*);
    void OnGS2U_FixedDestiny(pk::GS2U_FixedDestiny*);

    UI* getWindow() const { return m_pWindow; }
    // The chosen morph (1 to 4) by player variant 2, 0 for none.
    static int getMorph();
    // The star the practise button asks for: the lowest not lit, 0 when all are.
    int getSelectedStar() const { return m_selected; }
    int getPractisedStar() const { return m_practised; }
    int getSecondsLeft() const { return m_secondsLeft; }
    const std::vector<int>& getActiveStars() const { return m_activeStars; }

private:
    void build();
    void showMorph();
    void showStars();
    void selectNext();

    UIHandle m_pWindow = nullptr;
    int m_selected = 1;
    int m_practised = 0;  // 0: none
    int m_secondsLeft = 0;
    std::vector<int> m_activeStars;  // in the order they came, each once
};

// Whether the skill is a seven-star skill.
bool isSevenStarSkill(int skillID);
