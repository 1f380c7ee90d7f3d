// The guild-war board: the two guilds' scores, the war's end time and every
// fighter's kills, deaths, damage and score; the guild war's reminder icon
// (19) and the way onto the guild-war map (136). The board's screen is not
// part of this client; the data it keeps are what that screen shows.
#pragma once

#include <vector>

#include "UI/MessageBoxUI.h"
#include "protocol/pk_player_guild.h"

class MFGangWarUI {
public:
    static constexpr int kGangWarMap = 136;
    static constexpr int kEnterFailText = 1733;
    // No text is named for the box that offers the map: a free entry among the
    // guild fight's texts holds it (1737 is the declaration box's question).
    static constexpr int kEnterOfferText = 1731;

    // The columns the board sorts by, each greatest first.
    enum SortColumn { SortGuild, SortKills, SortDeaths, SortDamage, SortScore };

    // The one MFGangWarUI, created on first use.
    static MFGangWarUI* ShareInstance();

    // Prepares the board (the HUD's set-up): no war known.
    void Init();
    // Forgets the board, the icon and the war (leaving the world).
    void UnInit();
    // On the guild-war map asks for the scores (the board opens with them);
    // elsewhere offers the map in a message box whose yes asks to enter it.
    // False closes the board.
    void ShowMainUI(bool show);
    bool isShown() const { return m_shown; }
    // The board's quit button: asks to leave the guild-war map.
    void leaveMap();
    // Sorts the fighters, greatest first, equal ones keeping their order.
    void sortBy(SortColumn column);
    // Empties the guild-war map's list of dynamic map objects (the data give
    // it no markers of its own) and refreshes the map panel.
    void AddDymageWorldMap();

    // The war's end time reset to -1 and the reminder icon shown.
    void OnGS2U_showGuildFightIcon(pk::GS2U_showGuildFightIcon*);
    // The scores, the end time (moved up to the next whole minute when
    // positive) and the fighters replaced; the board opens.
    void OnGS2U_getGuildFightScore(pk::GS2U_getGuildFightScore*);
    // -1 shows text 1733.
    void OnGS2U_enterGuildFightMapRequest(pk::GS2U_enterGuildFightMapRequest*);

    // Adds (true) the reminder icon unless one is there, keeping its id;
    // removes (false) the icon of that id, forgets it and closes the board.
    void ShowHoverBtn(bool show);

    int getOwnScore() const { return m_ownScore; }
    int getOtherScore() const { return m_otherScore; }
    int getEndTime() const { return m_endTime; }
    const std::vector<pk::playerGuildFightScore>& getFighters() const { return m_fighters; }
    // A fighter of the hero's guild (shown green; the others red).
    static bool isOwnGuild(const pk::playerGuildFightScore& fighter);
    // The kept reminder icon's id, -1 while none is kept.
    int getIconId() const { return m_iconId; }

    // The offer's answer: yes asks to enter the guild-war map.
    static void OnEnterAsk(enMSG result, void*, void*);

private:
    bool m_shown = false;
    int m_ownScore = 0;
    int m_otherScore = 0;
    int m_endTime = -1;
    static constexpr int kNoIcon = -1;
    int m_iconId = kNoIcon;  // the reminder icon's id (ids count from 0)
    std::vector<pk::playerGuildFightScore> m_fighters;
};
