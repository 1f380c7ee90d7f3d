/*
 * Keeps the guild war's scores, end time and fighters as the last score message gave them, and
 * looks after the reminder icon. Asking to show the board does not open it: ShowMainUI sends a
 * request on the war map, or offers a box elsewhere, and the shown flag is set when the scores
 * arrive. Taking the icon away also closes the board. The Leaving step clears the whole state
 * through UnInit.
 */
#include "gameui/gangwar/MFGangWarUI.h"

#include <algorithm>

#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/map/Map.h"
#include "game/map/MapCfg.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/map/CWorldMiniMap.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/pk_player_guild.h"

namespace {

// An end time in seconds moved up to the next whole minute (seconds cleared,
// one minute added) when positive.
int nextWholeMinute(int time) { return time > 0 ? time - time % 60 + 60 : time; }

}  // namespace

MFGangWarUI* MFGangWarUI::ShareInstance() { return &Singleton<MFGangWarUI>::instance(); }

void MFGangWarUI::Init()
{
    // Only the shown flag and the end time are reset here; scores, fighters and the icon id are
    // cleared by UnInit.
    m_shown = false;
    m_endTime = -1;
}

void MFGangWarUI::UnInit()
{
    m_shown = false;
    m_ownScore = 0;
    m_otherScore = 0;
    m_endTime = -1;
    m_iconId = kNoIcon;
    m_fighters.clear();
}

void MFGangWarUI::ShowMainUI(bool show)
{
    if (!show) {
        m_shown = false;
        return;
    }
    const Map* map = RootScene::GetMap();
    // With no map loaded the hero counts as being elsewhere and gets the offer box.
    if (map && map->getMapID() == kGangWarMap) {
        pk::U2GS_getGuildFightingScore request{};
        request.Send();
        return;
    }
    CText* texts = CText::Instance();
    MessageBoxUI::UIMessageBox(texts->GetText(36), texts->GetText(kEnterOfferText), 3, OnEnterAsk, nullptr, nullptr);
}

void MFGangWarUI::OnEnterAsk(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    pk::U2GS_enterGuildFightMap request{};
    request.Send();
}

void MFGangWarUI::leaveMap()
{
    pk::U2GS_leaveGuildFightMap request{};
    request.Send();
}

void MFGangWarUI::sortBy(SortColumn column)
{
    // The columns are widened to long long so that guild ids and the smaller figures go through
    // one comparison.
    auto key = [column](const pk::playerGuildFightScore& f) -> long long {
        switch (column) {
        case SortGuild: return f.guildId;
        case SortKills: return f.kills;
        case SortDeaths: return f.deaths;
        case SortDamage: return f.damage;
        case SortScore: return f.score;
        }
        return 0;
    };
    // Because equal fighters keep their order, sorting by kills and then by score leaves fighters
    // of the same score ordered by kills.
    std::stable_sort(m_fighters.begin(), m_fighters.end(),
                     [&](const auto& a, const auto& b) { return key(a) > key(b); });
}

void MFGangWarUI::AddDymageWorldMap()
{
    if (MapData* map = MapCfg::instance()->getMapCfgData(kGangWarMap))
        map->dynamicObjects.clear();
    CWorldMiniMap* worldMap = CWorldMiniMap::instance();
    // The panel is refreshed for the map it has selected, which need not be the guild-war map.
    worldMap->updateObjectList(2, worldMap->getSelectedMapID());
    worldMap->updateMiniScene(2, worldMap->getSelectedMapID());
}

void MFGangWarUI::OnGS2U_showGuildFightIcon(pk::GS2U_showGuildFightIcon*)
{
    m_endTime = -1;
    ShowHoverBtn(true);
}

void MFGangWarUI::OnGS2U_getGuildFightScore(pk::GS2U_getGuildFightScore* msg)
{
    if (!msg)
        return;
    m_ownScore = msg->score;
    m_otherScore = msg->otherScore;
    // An end time of 125 becomes 180, and 120, already a whole minute, also becomes 180; zero and
    // negative times stay as they are.
    m_endTime = nextWholeMinute(msg->endTime);
    m_fighters = msg->players;
    m_shown = true;
    logAbsentScreen("MFGangWarUI");
}

void MFGangWarUI::OnGS2U_enterGuildFightMapRequest(pk::GS2U_enterGuildFightMapRequest* msg)
{
    if (msg && msg->result == -1)
        game::showTextTip(kEnterFailText);
}

void MFGangWarUI::ShowHoverBtn(bool show)
{
    CIconRemindPage* icons = CIconRemindPage::instance();
    if (show) {
        if (!icons->isHaveIcon(Icon_GangWar))
            m_iconId = icons->addIcon(Icon_GangWar, nullptr);
        return;
    }
    if (m_iconId != kNoIcon && icons->isHaveIcon(Icon_GangWar))
        icons->delIconById(m_iconId);
    m_iconId = kNoIcon;
    ShowMainUI(false);
}

bool MFGangWarUI::isOwnGuild(const pk::playerGuildFightScore& fighter)
{
    const CPlayer* hero = game::heroPlayer();
    // Id 0 stands for no guild. Without the test a hero outside a guild would match a fighter
    // whose guild id is 0.
    return hero && hero->getGuildID() != 0 && hero->getGuildID() == fighter.guildId;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "MFGangWarUI::UnInit", [] { MFGangWarUI::ShareInstance()->UnInit(); }),
};

}  // namespace
