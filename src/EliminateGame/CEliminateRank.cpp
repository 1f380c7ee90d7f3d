/*
 * Connects the elimination game's layouts and score records to a shared minigamerank::Board, which
 * does the display work. A server list is converted row by row into entries and handed to the
 * board, while the button callbacks reach the same board through instance(). The board is built on
 * first access and forgotten by a step registered for the Leaving phase.
 */
#include "EliminateGame/CEliminateRank.h"

#include <cstdint>

#include "UI/UI.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "protocol/pk_toplist.h"

namespace {

const minigamerank::Layouts kLayouts = {
    "Rank_SmallGame1.ui",
    "Rank_SmallGame1ing.ui",
    "Rank_SmallGame1List.ui",
    {"PlayerRank", "PlayerName", "PlayerLevel", "PlayerLevel2", "JigsawScore"},
    false,
    false,
    false,
    false,
    true,
    OnBtnEliminateRankClose,
    OnBtnEnterEliminateTopThree,
    BtnOnEnterShowEliminateUserInfo,
};

}  // namespace

CEliminateRank::CEliminateRank() : m_board(kLayouts) {}

CEliminateRank* CEliminateRank::instance()
{
    CEliminateRank* ui = &Singleton<CEliminateRank>::instance();
    // Checked on every access, not just the first, so a board dropped by unInit() is built again
    // when next needed.
    if (!ui->m_board.isBuilt())
        ui->init();
    return ui;
}

void CEliminateRank::init() { m_board.build(); }

void CEliminateRank::unInit() { m_board.forget(); }

std::string CEliminateRank::getCampName(int camp)
{
    // Camps 0 to 3 map to consecutive texts, so camp 2 reads text 165; a value outside that range
    // gives an empty string.
    return camp >= 0 && camp <= 3 ? CText::Instance()->GetText(163 + camp) : std::string();
}

minigamerank::Entry CEliminateRank::entryOf(const pk::TopPlayerXiaoxiaole& r)
{
    minigamerank::Entry e = minigamerank::entryOfRecord(r);
    const int c = minigamerank::colourOf(r.faction);
    e.game[0] = minigamerank::markNumber(c, r.stage);
    // One marked score serves both the list column and the first podium field.
    e.game[1] = e.podium[0] = minigamerank::markNumber(c, r.score);
    e.podium[1] = minigamerank::markText(c, getCampName(r.job));
    return e;
}

void CEliminateRank::OnGS2U_LoadTopPlayerXiaoxiaole(pk::GS2U_LoadTopPlayerXiaoxiaole* msg)
{
    if (!msg)
        return;
    std::vector<minigamerank::Entry> entries;
    for (const pk::TopPlayerXiaoxiaole& r : msg->rows)
        entries.push_back(entryOf(r));
    // A message without rows still reaches the board, as an empty list.
    m_board.take(std::move(entries));
}

void OnBtnEliminateRankClose(UI*, void*) { CEliminateRank::instance()->show(false); }
void OnBtnEnterEliminateTopThree(UI* e, void*)
{
    if (e)
        CEliminateRank::instance()->board().onPodium(e->getTag());
}
void BtnOnEnterShowEliminateUserInfo(UI* e, void* user)
{
    // The user pointer carries an integer, not an address, so it must never be dereferenced.
    CEliminateRank::instance()->board().onRow(e, int(reinterpret_cast<intptr_t>(user)));
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CEliminateRank::unInit", [] { CEliminateRank::instance()->unInit(); }),
};

}  // namespace
