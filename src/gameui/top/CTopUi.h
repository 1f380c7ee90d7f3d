// The rank-list window: seven player rankings (level, fighting capacity,
// money, battlefield, the tower, charm and pets), each asked for once and
// kept until the world is left. Its screen is not part of this client; the
// rows it keeps are what that screen draws: the first three places as
// models, the others as the scrolled list, and the hero's own place.
#pragma once

#include "protocol/pk_toplist.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class UI;
namespace pk {
struct GS2U_LoadTopPlayerBattleList;
struct GS2U_LoadTopPlayerFightingCapacityList;
struct GS2U_LoadTopPlayerLevelList;
struct GS2U_LoadTopPlayerLoveValueList;
struct GS2U_LoadTopPlayerMoneyList;
struct GS2U_LoadTopPlayerPetList;
struct GS2U_LoadTopPlayerZXTList;
}  // namespace pk

// The rankings, in the order of their messages; the tab numbers of the window.
enum eTopKind {
    TopKind_Level = 0,
    TopKind_FightingCapacity = 1,
    TopKind_Money = 2,
    TopKind_Battle = 3,
    TopKind_ZXT = 4,  // the tower
    TopKind_LoveValue = 5,
    TopKind_Pet = 6,
    TopKind_Count = 7,
};

// One row of a ranking, whatever its record: the shared head, the ranked
// values and the appearance of the player the models draw.
struct TopRow {
    int place = 0;  // as the server numbers it
    long long playerId = 0;
    std::string name;  // the player's (the owner's for a pet)
    int job = 0;
    int level = 0;
    int value = 0;                          // fighting capacity, money, battlefield points, love value or pet points
    int storey = 0, pass = 0, seconds = 0;  // the tower
    int petDataId = 0, petLevel = 0;
    std::string petName;
    int sex = 0, weaponId = 0, clothesId = 0, wingId = 0, faction = 0, fashionId = 0;
};

class CTopUi {
public:
    // The one CTopUi, created on first use (by the HUD's set-up).
    static CTopUi* instance();

    // Opens (true) the window on the level ranking, asked for behind the
    // waiting indicator while it is not loaded; false closes it.
    void show(bool open);
    bool isShown() const { return m_shown; }
    // The window's tab of a ranking: shown from what is kept, or asked for
    // while not loaded.
    void showTab(eTopKind kind);
    eTopKind getCurrentTab() const { return m_tab; }
    // The battlefield ranking panel: opened (its ranking asked for while not
    // loaded) or closed.
    void showBattleMainUI(bool show);
    bool isBattleShown() const { return m_battleShown; }

    // Forgets every ranking and closes the window (leaving the world).
    void uninit();

    // The answers: rows kept in place order, the ranking marked loaded.
    void OnGS2U_LoadTopPlayerLevelList(pk::GS2U_LoadTopPlayerLevelList*);
    void OnGS2U_LoadTopPlayerFightingCapacityList(pk::GS2U_LoadTopPlayerFightingCapacityList*);
    void OnGS2U_LoadTopPlayerMoneyList(pk::GS2U_LoadTopPlayerMoneyList*);
    void OnGS2U_LoadTopPlayerBattleList(pk::GS2U_LoadTopPlayerBattleList*);
    void OnGS2U_LoadTopPlayerZXTList(pk::GS2U_LoadTopPlayerZXTList*);
    void OnGS2U_LoadTopPlayerLoveValueList(pk::GS2U_LoadTopPlayerLoveValueList*);
    void OnGS2U_LoadTopPlayerPetList(pk::GS2U_LoadTopPlayerPetList*);

    bool isLoaded(eTopKind kind) const;
    const std::vector<TopRow>& getRows(eTopKind kind) const;
    // The rows drawn as models (the first three) and the rows of the list.
    std::vector<TopRow> getTopThree(eTopKind kind) const;
    std::vector<TopRow> getListed(eTopKind kind) const;
    // The hero's place: the position (from 1) of the row bearing the hero's
    // name, 0 when none does or there is no hero.
    int getHeroPlace(eTopKind kind) const;
    // Text 1514 with that place, or text 1515 when the hero is not listed.
    std::string getHeroPlaceText(eTopKind kind) const;

private:
    struct Ranking {
        bool loaded = false;
        std::vector<TopRow> rows;
    };
    // Sends the ranking's request unless it is loaded; true when it went out.
    bool request(eTopKind kind);
    void keep(eTopKind kind, std::vector<TopRow> rows);
    static bool valid(eTopKind kind) { return kind >= 0 && kind < TopKind_Count; }

    std::array<Ranking, TopKind_Count> m_rankings;
    eTopKind m_tab = TopKind_Level;
    bool m_shown = false;
    bool m_battleShown = false;
};

// The window's tower tab: shows the tower ranking, from what is kept or by
// asking for it (the tower window calls it with no element and user data 4).
void BtnOnEnterZXTTop(UI* element, void* userData);
