// Marriage: the record, proposals and their answers, the ring, the flight to
// the spouse, gifts, love values and the wedding effects. Names from other
// players reach markup escaped; text-table formats go through the checked
// formatter into bounded buffers.
#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/map/CRouting.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_social.h"

namespace {

CPlayerInfoUI* info() { return CPlayerInfoUI::instance(); }

// Called after the marriage record has been changed, so that the spouse panel and the ring
// progress are redrawn from the new values.
void refreshLover()
{
    info()->updatePlayerVirtualSpouseUI();
    info()->updateRingUpProcess();
}

void showMarriageErr(int code)
{
    // A code without a text maps to 0 and shows nothing, so callers may pass success codes too.
    if (const int text = playerinfo::marriageErrText(code))
        game::showTextTip(text);
}

// Each proposal's box answers that proposal.
playerinfo::BoxValues<pk::GS2U_RequestMarriage>& proposals()
{
    // Static, because the values must outlive the handler that opened the box and still be there
    // when the player answers.
    static playerinfo::BoxValues<pk::GS2U_RequestMarriage> boxes;
    return boxes;
}

void confirmMarriage(enMSG answer, void* token, void*)
{
    pk::GS2U_RequestMarriage proposal{};
    // The token finds the proposal stored for this very box. If nothing is stored under it, no
    // reply is sent.
    if (!proposals().take(token, proposal))
        return;
    pk::U2GS_MarriageEroll reply{};
    // Only a yes counts as 1; any other way of answering the box sends 0. The type and both ids go
    // back as they came in the proposal.
    reply.answer = answer == MSG_YES ? 1 : 0;
    reply.marriageType = proposal.marriageType;
    reply.firstId = proposal.firstId;
    reply.secondId = proposal.secondId;
    reply.Send();
}

}  // namespace

namespace pk {

void OnGS2U_MarriageChangeLoveValue(GS2U_MarriageChangeLoveValue* msg)
{
    handlers::closeWaiting();
    // The record is written before refreshLover(), which would otherwise redraw the old values.
    info()->getMarriageInfo().loveLevel = msg->loveLevel;
    info()->getMarriageInfo().lovePoints = msg->lovePoints;
    refreshLover();
}

void OnGS2U_MarriageEffect(GS2U_MarriageEffect* msg)
{
    // The flags are independent bits: 1 starts the star particles, 2 the wedding bursts, and 3
    // both.
    if (msg->flags & 1) {
        const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
        // On a visible area of 960 by 640 the particles are placed at 480, 640.
        playerinfo::screenParticles("Particle/expstar.plist", int(screen.width * 0.5f), int(screen.height));
    }
    if (msg->flags & 2)
        info()->startWeddingBursts();
}

void OnGS2U_MarriageEnterMapResult(GS2U_MarriageEnterMapResult* msg)
{
    handlers::closeWaiting();
    if (msg->result == 1) {
        CopyMapUI::instance()->show(false, 0);
        return;
    }
    // Maps each failure code to its text number; the handler's name is passed along with the code.
    game::showCodeTip("OnGS2U_MarriageEnterMapResult", {{-1, 1447}, {-2, 1420}, {-3, 1421}, {-4, 1465}}, msg->result);
}

void OnGS2U_MarriageErollResult(GS2U_MarriageErollResult* msg)
{
    handlers::closeWaiting();
    // Runs for every result; the cases for 1 and 0 below add their own steps.
    showMarriageErr(msg->result);
    if (msg->result == 1)
        info()->onMarriaged(0);
    else if (msg->result == 0)
        game::showTextTip(1483);
}

void OnGS2U_MarriageFashionEffect(GS2U_MarriageFashionEffect* msg)
{
    // The cast also gives null for an actor that is not a player, so that case is dropped as well.
    auto* player = dynamic_cast<CPlayer*>(handlers::findActor(msg->playerId));
    if (!player) {
        handlers::dropped("OnGS2U_MarriageFashionEffect", "player not in view", msg->playerId);
        return;
    }
    // Only the low byte counts, read as signed: 0x1FF becomes -1 and shows the dress, while 0x100
    // becomes 0 and hides it.
    const auto flag = static_cast<signed char>(msg->dress & 0xff);
    player->setpartnerFashionFlag(flag);
    player->setIsShowWeddingDress(flag != 0);
}

void OnGS2U_MarriageGiveResult(GS2U_MarriageGiveResult* msg)
{
    handlers::closeWaiting();
    switch (msg->result) {
    case 1:
        game::showTextTip(1458);
        info()->getMarriageInfo().loveLevel = msg->loveLevel;
        info()->getMarriageInfo().lovePoints = msg->lovePoints;
        refreshLover();
        info()->onGiveGiftSuccessed();
        break;
    // Takes the same closing step as a success, but leaves the love level and points unchanged.
    case -5:
        game::showTextTip(1460);
        info()->onGiveGiftSuccessed();
        break;
    default:
        game::showCodeTip("OnGS2U_MarriageGiveResult",
                          {{-1, 1454}, {-2, 1455}, {-3, 1456}, {-4, 1457}, {-6, 1459}, {-7, 143}}, msg->result);
        break;
    }
}

void OnGS2U_MarriageInMapEffect(GS2U_MarriageInMapEffect* msg)
{
    // Only a sameMap of exactly 1 means the spouse is on this map; effectMode is passed on
    // unchanged.
    if (auto* player = dynamic_cast<CPlayer*>(handlers::findActor(msg->playerId)))
        player->onSpouseInSameMap(msg->sameMap == 1, msg->effectMode);
    else
        handlers::dropped("OnGS2U_MarriageInMapEffect", "player not in view", msg->playerId);
}

void OnGS2U_MarriageInfo(GS2U_MarriageInfo* msg)
{
    if (!msg)
        return;
    // Replaces the whole record, unlike the result handlers, which change only the fields they
    // carry.
    info()->getMarriageInfo() = *msg;
    refreshLover();
}

void OnGS2U_MarriageLoginOrOut(GS2U_MarriageLoginOrOut* msg)
{
    info()->setSpouseOnline(msg->online != 0);
    info()->updateVirtualSpouseState();
}

void OnGS2U_MarriageTransResult(GS2U_MarriageTransResult* msg)
{
    handlers::closeWaiting();
    if (msg->result == 1) {
        // The destination comes from the message, not from any position known locally.
        CRouting::instance().flyTo(msg->mapId, msg->x, msg->y);
        return;
    }
    game::showCodeTip("OnGS2U_MarriageTransResult",
                      {{-1, 1447},
                       {-2, 1448},
                       {-3, 1453},
                       {-4, 1452},
                       {-5, 1450},
                       {-6, 1449},
                       {-7, 1451},
                       {-8, 1809},
                       {-9, 1905},
                       {-10, 1906}},
                      msg->result);
}

void OnGS2U_RequestMarriage(GS2U_RequestMarriage* msg)
{
    // The same message also reports failures; only result 1 carries a proposal to be asked about.
    if (msg->result != 1) {
        showMarriageErr(msg->result);
        return;
    }
    info()->setMarriageRequest(*msg);
    // Escaped before formatting, since the question is markup and the name could hold tags. It is
    // passed twice because the format takes two names.
    const std::string proposer = MarkupEscape(msg->name);
    char question[512];
    checkedFormatTo(question, sizeof question, CText::Instance()->GetText(1482).c_str(), proposer, proposer);
    // put() stores the proposal and its token travels with the box to confirmMarriage(), so
    // several open boxes do not mix up their answers.
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), question, 3, confirmMarriage,
                               CText::Instance()->GetText(661), CText::Instance()->GetText(662), proposals().put(*msg),
                               nullptr);
}

void OnGS2U_UnmarryResult(GS2U_UnmarryResult* msg)
{
    handlers::closeWaiting();
    if (const int tip = textOfCode({{1, 1440}, {-1, 1438}, {-2, 1439}}, msg->result))
        game::showTextTip(tip);
    // Clears only the spouse's id and name; ring and love values stay in the record. The refresh
    // follows so that it sees no spouse.
    if (msg->result == 1) {
        info()->getMarriageInfo().spouseId = 0;
        info()->getMarriageInfo().spouseName.clear();
        refreshLover();
        CNPCMissionUI::Instance()->Show(false);
    }
}

void OnGS2U_UpgradeWeddingRingResult(GS2U_UpgradeWeddingRingResult* msg)
{
    handlers::closeWaiting();
    if (msg->result == 1) {
        game::showTextTip(1446);
        // Level and experience are set together before the refresh, because the bar's ratio
        // depends on both.
        info()->getMarriageInfo().ringLevel = msg->ringLevel;
        info()->getMarriageInfo().ringExp = msg->ringExp;
        refreshLover();
        return;
    }
    game::showCodeTip("OnGS2U_UpgradeWeddingRingResult", {{-1, 1441}, {-2, 1442}, {-3, 1443}, {-4, 1445}, {-5, 1444}},
                      msg->result);
}

}  // namespace pk
