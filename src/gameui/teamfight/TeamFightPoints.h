// The team-fight points window.
#pragma once

namespace pk {
struct GS2U_tianguanChallenge_Result;
struct GS2U_tianguanNum_Result;
}  // namespace pk

class TeamFightPoints {
public:
    // The one TeamFightPoints, created on first use.
    static TeamFightPoints* getInstance();

    // Advances the window by the frame time.
    void onUpdate(float);
    // Drops the window.
    void destroy();
    // The challenge count.
    void onGS2U_Result(pk::GS2U_tianguanNum_Result*);
    // The challenge result.
    void showResult(pk::GS2U_tianguanChallenge_Result*);

    // True for a gate-challenge dungeon of the table.
    bool isTFPMap(int mapSettingId) const;
};
