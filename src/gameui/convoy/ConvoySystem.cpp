/*
 * Holds the hero's escort state and tests it before a request goes out. ConvoyUI writes the
 * server's answers into it, and its buttons call the checks and requests here. A refresh takes two
 * steps: canRefreshConvoy looks at counts and means, then refreshConvoy sends. The requests don't
 * apply the outcome themselves; that comes with the answer. An open request stays pending until
 * ConvoyUI clears the flag or the waiting time runs out.
 */
#include "gameui/convoy/ConvoySystem.h"

#include "UI/CWaitingUI.h"
#include "app/RootScene.h"
#include "common/tables/ColorCfg.h"
#include "common/tables/GlobalSetup.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/convoy/ConvoyCfg.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "protocol/pk_player_convoy.h"

namespace {

constexpr int kTopQuality = 5;

// Adds free and bound gold in 64 bits, as the sum of two large amounts could overflow an int.
// Without a hero it is 0.
long long heroGold()
{
    CHero* hero = game::hero();
    return hero ? static_cast<long long>(hero->getgold()) + hero->getgoldBinded() : 0;
}

int bagCount(int itemId)
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    return bag ? bag->getItemCount(itemId) : 0;
}

}  // namespace

ConvoySystem* ConvoySystem::Instance() { return &Singleton<ConvoySystem>::instance(); }

// Writes the raised value back, so after clearEscort has set 0, the next check or request turns it
// into 2.
int ConvoySystem::raisedQuality()
{
    if (m_quality <= 1)
        m_quality = 2;
    return m_quality;
}

// Refusals come first, then the means: a free refresh, the item, gold. One of them is enough, and
// nothing is deducted here.
bool ConvoySystem::canRefreshConvoy(int kind, bool buyOption)
{
    if (kind == 1 && m_lowCnt <= 0) {
        game::showTextTip(696);
        return false;
    }
    if (kind == 2 && m_highCnt <= 0) {
        game::showTextTip(697);
        return false;
    }
    if (m_convoyFlag) {
        game::showTextTip(711);
        return false;
    }
    if (raisedQuality() == kTopQuality) {
        game::showTextTip(695);
        return false;
    }
    // Decided before the table is read, so a free refresh needs no carriage row.
    if (m_freeCnt > 0)
        return true;
    const std::vector<ST_CONVOY_BASE_INFO>* rows = ConvoyCfg::Instance()->getConvoyOfType(kind);
    if (!rows)
        return false;
    const ST_CONVOY_BASE_INFO* next = nullptr;
    for (const ST_CONVOY_BASE_INFO& row : *rows) {
        // Relies on raisedQuality having run above: a stored 0 has become 2 by now, so the row of
        // quality 3 is sought and not that of 1.
        if (row.Quality == m_quality + 1) {
            next = &row;
            break;
        }
    }
    if (!next)
        return false;
    if (bagCount(next->RefreshConsumeID) >= next->RefreshConsumeCnt)
        return true;
    const long long gold = heroGold();
    if (gold >= next->RefreshMoney)
        return true;
    if (buyOption && gold >= GlobalSetup::instance()->ConvoyGold)
        return true;
    game::showTextTip(699);
    return false;
}

void ConvoySystem::refreshConvoy(int kind, bool topQualityOption, bool buyOption)
{
    if (m_taskId <= 0)
        return;
    if (m_convoyFlag) {
        game::showTextTip(711);
        return;
    }
    if (m_quality >= kTopQuality) {
        game::showTextTip(695);
        return;
    }
    pk::U2GS_CarriageQualityRefresh request{};
    request.option1 = topQualityOption ? 1 : 0;
    request.option2 = buyOption ? 1 : 0;
    request.convoyKind = kind;
    request.quality = raisedQuality();
    request.questId = m_taskId;
    request.Send();
}

void ConvoySystem::startConvoy(int kind)
{
    if (m_taskId == 0)
        return;
    if (m_convoyFlag) {
        game::showTextTip(710);
        return;
    }
    if (kind == 1 && m_lowCnt <= 0) {
        game::showTextTip(705);
        return;
    }
    if (kind == 2 && m_highCnt <= 0) {
        game::showTextTip(706);
        return;
    }
    pk::U2GS_BeginConvoy request{};
    request.questId = m_taskId;
    request.convoyKind = kind;
    request.quality = raisedQuality();
    request.npcActorId = CNPCMissionUI::Instance()->getNpcActorID();
    request.Send();
}

void ConvoySystem::sendOpenConvoyUIMsg()
{
    // A request whose waiting indicator has timed out is no longer waited for.
    const long long now = static_cast<long long>(eng::Time::currentMillis());
    // kTimeout counts seconds and the clock milliseconds, hence the factor of 1000.
    if (m_openPending && now - m_openSentAt < static_cast<long long>(CWaitingUI::kTimeout * 1000.f))
        return;
    m_openSentAt = now;
    pk::U2GS_ConvoyCDRequst request{};
    request.Send();
    CWaitingUI::instance()->Open();
    m_openPending = true;
}

// Ends the carriage only; the day's remaining escorts, the free refreshes and the task id stay.
void ConvoySystem::clearEscort()
{
    m_convoyFlag = false;
    m_remainTime = 0;
    m_convoyType = 0;
    m_quality = 0;
    m_refreshFlag = false;
}

std::string ConvoySystem::getConvoyName(int quality) const
{
    const ST_CONVOY_BASE_INFO* row = ConvoyCfg::Instance()->getConvoyNameOfQuality(quality);
    return row ? row->Name : std::string();
}

// The result points into m_color, which the next call overwrites, so a caller that needs two
// colours must copy the first.
const char* ConvoySystem::getColorByQuality(int quality)
{
    // Qualities 2 to 5 use colour records 4 to 7; other qualities and a missing record give white.
    const ColorData* colour =
        quality >= 2 && quality <= kTopQuality ? ColorCfg::instance()->getColorCfgData(quality + 2) : nullptr;
    if (colour)
        checkedFormatTo(m_color, sizeof m_color, "%d,%d,%d", int(colour->red), int(colour->green), int(colour->blue));
    else
        checkedFormatTo(m_color, sizeof m_color, "%s", "255,255,255");
    return m_color;
}
