// The seven-stars window.
#pragma once

namespace pk {
struct GS2U_DestinySetResult;
}

class CSevenStarsMainUI {
public:
    // Asks whether to open the seven-stars window.
    void openConfirm();
    // The one CSevenStarsMainUI, created on first use.
    static CSevenStarsMainUI* instance();

    // Advances the window by the frame time.
    void update(float);
    // Drops the window.
    void unInit();
    // Redraws the morph display.
    void OnGS2U_DestinySetResult(pk::GS2U_DestinySetResult*);
};

// Whether the skill is a seven-star skill.
bool isSevenStarSkill(int skillID);
