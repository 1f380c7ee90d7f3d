// The jigsaw ranking: the podium of the first three and the list of the
// rest, with moves and time.
#pragma once

#include "common/util/Singleton.h"
#include "gameui/jigsaw/MiniGameRank.h"
#include "protocol/pk_toplist.h"

namespace pk {
struct GS2U_LoadTopPlayerJigsaw;
struct TopPlayerJigsaw;
}  // namespace pk

class CJigsawTopUi : public Singleton<CJigsawTopUi, Tag_Singleton_Auto> {
public:
    CJigsawTopUi();
    static CJigsawTopUi* instance();

    virtual int getSelectedActivity() { return m_board.selected(); }
    virtual void setSelectedActivity(int i) { m_board.select(i); }

    void init();
    void uninit();
    void show(bool on) { m_board.show(on); }
    void OnGS2U_LoadTopPlayerJigsaw(pk::GS2U_LoadTopPlayerJigsaw* msg);
    void updateJigsaw(bool resetScroll) { m_board.update(resetScroll); }
    bool isInit() const { return m_board.isBuilt(); }
    minigamerank::Board& board() { return m_board; }
    // The entry a record shows.
    static minigamerank::Entry entryOf(const pk::TopPlayerJigsaw& r);

private:
    minigamerank::Board m_board;
};

void BtnOnEnterCloseTopJigsawMainUI(UI*, void*);
void BtnOnEnterJigsawTopThree(UI*, void*);
void BtnOnEnterShowJigsawUserInfo(UI*, void*);
