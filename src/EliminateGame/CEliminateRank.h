// The tile-elimination ranking: the podium of the first three and the
// list of the rest, with game level and score.
#pragma once

#include <string>

#include "common/util/Singleton.h"
#include "gameui/jigsaw/MiniGameRank.h"
#include "protocol/pk_toplist.h"

namespace pk {
struct GS2U_LoadTopPlayerXiaoxiaole;
struct TopPlayerXiaoxiaole;
}  // namespace pk

// Thin owner of one board: the members mostly forward to m_board, so display state lives there and
// not here.
class CEliminateRank : public Singleton<CEliminateRank, Tag_Singleton_Auto> {
public:
    CEliminateRank();
    // Hides the base class's instance() and calls it, then builds the board if necessary. Going
    // through Singleton directly could return an object whose board is not built.
    static CEliminateRank* instance();

    virtual int getSelectedActivity() { return m_board.selected(); }
    virtual void setSelectedActivity(int i) { m_board.select(i); }
    virtual ~CEliminateRank() = default;

    void init();
    void unInit();
    void show(bool on) { m_board.show(on); }
    void OnGS2U_LoadTopPlayerXiaoxiaole(pk::GS2U_LoadTopPlayerXiaoxiaole* msg);
    void updateEliminate(bool resetScroll) { m_board.update(resetScroll); }
    bool isInit() const { return m_board.isBuilt(); }
    minigamerank::Board& board() { return m_board; }
    static std::string getCampName(int camp);
    // Static because the conversion depends on the record alone and touches no board.
    static minigamerank::Entry entryOf(const pk::TopPlayerXiaoxiaole& r);

private:
    minigamerank::Board m_board;
};

void OnBtnEliminateRankClose(UI*, void*);
void OnBtnEnterEliminateTopThree(UI*, void*);
void BtnOnEnterShowEliminateUserInfo(UI*, void*);
