// What the two mini-game rankings share: a podium of the first three with
// dressed models, a scrolling list of the rest, one selected index for both,
// a second tap on the selected entry opening the player menu, and the
// hero's own place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UI/UIHandle.h"

class UI;
class UIScrollView;
class QVUIAnimation;

namespace minigamerank {

// Names and behaviour that differ between the two windows.
struct Layouts {
    const char* root;
    const char* list;
    const char* row;
    const char* rowTexts[5];  // rank, name, level, then the game's two
    bool monopolize;          // the root takes all touches
    bool exclusive;           // opening closes the other exclusive panels
    bool closeOnClick;        // else on press
    bool closesMenu;          // closing also closes the player menu
    bool rebuildOnRootNull;   // show builds when the root (else the list window) is null
    void (*onClose)(UI*, void*);
    void (*onPodium)(UI*, void*);
    void (*onRow)(UI*, void*);
};

// The fields a ranking record shows and dresses with.
struct Entry {
    int32_t rank = 0;
    int64_t playerId = 0;
    std::string name;
    int32_t camp = 0;
    int32_t level = 0;
    int32_t sex = 0;
    int32_t weapon = 0;
    int32_t armour = 0;
    int32_t wing = 0;
    int32_t colour = 0;
    int32_t fashion = 0;
    std::string game[2];    // the two row texts of the game, marked up
    std::string podium[2];  // "null%d" and "TextJob%d"
};

// An entry with the fields every ranking record carries (place, player, look); the
// game's texts are the caller's.
template <class Record>
Entry entryOfRecord(const Record& r)
{
    Entry e;
    e.rank = r.place;
    e.playerId = r.playerId;
    e.name = r.name;
    e.camp = r.job;
    e.level = r.level;
    e.sex = r.sex;
    e.weapon = r.weaponId;
    e.armour = r.clothesId;
    e.wing = r.wingId;
    e.colour = r.faction;
    e.fashion = r.fashionId;
    return e;
}

// Colour id of a record's colour flag.
int colourOf(int flag);
// "<O=c>text</O>" with the text escaped.
std::string markText(int colour, const std::string& text);
std::string markNumber(int colour, int value);

class Board {
public:
    static constexpr int kMenuMask = 1763;
    static constexpr int kPodium = 3;

    explicit Board(const Layouts& l) : m_l(l) {}
    virtual ~Board() = default;

    void build();
    void forget();
    void show(bool on);
    void take(std::vector<Entry> entries);
    void update(bool resetScroll);
    void onRow(UI* touch, int index);
    void onPodium(int tag);
    bool isSelectOrNot(int place);
    void showselectTopThreeOff();
    void updateSelectUI(bool on);
    void showRankMenu(bool on);
    void showPlayerMenu(bool on, int place);

    bool isBuilt() const { return m_built; }
    UI* getRoot() const { return m_root; }
    UI* getListWindow() const { return m_listWindow; }
    UIScrollView* getList() const { return m_list; }
    UI* getHighlight() const { return m_highlight; }
    int getOwnPlace() const { return m_ownPlace; }
    int selected() const { return m_selected; }
    void select(int i) { m_selected = i; }
    const std::vector<Entry>& rows() const { return m_rows; }
    const std::vector<Entry>& podium() const { return m_podium; }
    QVUIAnimation* model(int place) const { return place >= 0 && place < kPodium ? m_models[place] : nullptr; }

private:
    void dress(QVUIAnimation* view, const Entry& e);

    Layouts m_l;
    int m_selected = 0;
    UIHandle m_root = nullptr;
    UIHandle m_listWindow = nullptr;
    UI* m_highlight = nullptr;
    UIScrollView* m_list = nullptr;
    std::vector<Entry> m_rows;
    std::vector<Entry> m_podium;
    bool m_built = false;
    QVUIAnimation* m_models[kPodium] = {};
    int m_ownPlace = 0;
};

}  // namespace minigamerank
