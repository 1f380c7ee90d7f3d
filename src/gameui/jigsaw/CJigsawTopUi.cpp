#include "gameui/jigsaw/CJigsawTopUi.h"

#include <cstdint>

#include "UI/UI.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "protocol/pk_toplist.h"

namespace {

const minigamerank::Layouts kLayouts = {
    "RankJigsaw.ui",
    "RankJigsawing.ui",
    "RankJigsawList.ui",
    {"PlayerRank", "PlayerName", "PlayerLevel", "JigsawMove", "JigsawTime"},
    true,
    true,
    true,
    true,
    false,
    BtnOnEnterCloseTopJigsawMainUI,
    BtnOnEnterJigsawTopThree,
    BtnOnEnterShowJigsawUserInfo,
};

}  // namespace

CJigsawTopUi::CJigsawTopUi() : m_board(kLayouts) {}

CJigsawTopUi* CJigsawTopUi::instance()
{
    CJigsawTopUi* ui = &Singleton<CJigsawTopUi>::instance();
    if (!ui->m_board.isBuilt())
        ui->init();
    return ui;
}

void CJigsawTopUi::init() { m_board.build(); }

void CJigsawTopUi::uninit() { m_board.forget(); }

minigamerank::Entry CJigsawTopUi::entryOf(const pk::TopPlayerJigsaw& r)
{
    minigamerank::Entry e = minigamerank::entryOfRecord(r);
    const int c = minigamerank::colourOf(r.faction);
    const std::string time = checkedFormat("<O=%d>%d%s</O>", c, r.time, CText::Instance()->GetText(1580));
    e.game[0] = e.podium[0] = minigamerank::markNumber(c, r.moves);
    e.game[1] = e.podium[1] = time;
    return e;
}

void CJigsawTopUi::OnGS2U_LoadTopPlayerJigsaw(pk::GS2U_LoadTopPlayerJigsaw* msg)
{
    if (!msg)
        return;
    std::vector<minigamerank::Entry> entries;
    for (const pk::TopPlayerJigsaw& r : msg->rows)
        entries.push_back(entryOf(r));
    m_board.take(std::move(entries));
}

void BtnOnEnterCloseTopJigsawMainUI(UI*, void*) { CJigsawTopUi::instance()->show(false); }
void BtnOnEnterJigsawTopThree(UI* e, void*)
{
    if (e)
        CJigsawTopUi::instance()->board().onPodium(e->getTag());
}
void BtnOnEnterShowJigsawUserInfo(UI* e, void* user)
{
    CJigsawTopUi::instance()->board().onRow(e, int(reinterpret_cast<intptr_t>(user)));
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CJigsawTopUi::uninit", [] { CJigsawTopUi::instance()->uninit(); }),
};

}  // namespace
