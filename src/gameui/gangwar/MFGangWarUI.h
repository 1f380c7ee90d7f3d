// The guild-war board.
#pragma once

namespace pk {
struct GS2U_enterGuildFightMapRequest;
struct GS2U_getGuildFightScore;
struct GS2U_showGuildFightIcon;
}  // namespace pk

class MFGangWarUI {
public:
    // Opens or closes the guild-war board.
    void ShowMainUI(bool show);
    // The one MFGangWarUI, created on first use.
    static MFGangWarUI* ShareInstance();

    // Drops the window.
    void UnInit();
    // Refills the dynamic objects of the guild-war map.
    void AddDymageWorldMap();
    // Shows the guild-fight icon.
    void OnGS2U_showGuildFightIcon(pk::GS2U_showGuildFightIcon*);
    // The guild-fight score.
    void OnGS2U_getGuildFightScore(pk::GS2U_getGuildFightScore*);
    // The answer to entering the guild-fight map.
    void OnGS2U_enterGuildFightMapRequest(pk::GS2U_enterGuildFightMapRequest*);

    // Adds (true) or removes (false) the guild-war reminder icon; removing also closes the window.
    void ShowHoverBtn(bool show);
};
