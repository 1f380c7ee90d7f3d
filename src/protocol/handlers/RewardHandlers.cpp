// Rewards, lotteries, stores and the web addresses the server names: the level
// gift, surveys, lotteries, grow-up goals, offline experience, the honour and
// point stores, the money tree, the game centre, the invitation feature and
// the lottery, colour-egg, help and forum addresses.
//
// A server address replaces a stored one only when it is https on an allowed
// host, and nothing opens without the player's tap: the forum address is
// offered in a box whose "open" button opens it.
#include "CustomerCenter/CustomerCenter.h"
#include "UI/UIMarkup.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "game/HeroAndTips.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/shop/CNpcHonorAndCreditStore.h"
#include "gameui/shop/MFCreditsShop.h"
#include "gameui/spreader/spreaderUI.h"
#include "gameui/welfare/CGoldTreeUI.h"
#include "gameui/welfare/CGrowUpUI.h"
#include "gameui/welfare/COfflineExpAddUI.h"
#include "gameui/welfare/MFPrizeDrawCenter.h"
#include "gameui/welfare/OnlineLotteryUI.h"
#include "gameui/welfare/OnlineSurveyUI.h"
#include "protocol/handlers/HandlerSupport.h"

// Built-in page addresses, replaced by the server's. Their queries carry the player's
// names and ids, so they are https like every address the web view opens.
std::string g_WebGiftURL = "https://event.velqomart.com/event/20131118/index.html?";
std::string g_CommunityURL = "https://bbs.velqomart.com/forum.php?mod=forumdisplay&fid=2";
std::string g_WebEggURL = "https://event.velqomart.com/event/knockEgg/index.html?";
// The one address here that the server can also blank: its handler lets an empty answer clear it.
std::string g_helperURL = "https://activity.velqomart.com:8888/huodong/data/index.html";

namespace {

// The forum address waiting for the player's answer. It is non-empty from the time the box is put
// up until onForumBox runs, so it also serves as the "box is open" flag.
std::string g_forumUrl;

// Replaces the stored address by the server's when it may be used.
void takeUrl(const char* handler, std::string& stored, const std::string& url, bool emptyClears)
{
    // Empty is settled before the host check, so a server that names no address does not cause a
    // refusal in the log. Either the stored address is cleared or it stays as it was, depending on
    // emptyClears.
    if (url.empty()) {
        if (emptyClears)
            stored.clear();
        return;
    }
    // A refused address leaves the stored one in use. The log line names the handler but not the
    // address.
    if (!CustomerCenter::isAllowedUrl(url.c_str())) {
        Log::GetInstance()->error_out("%s address refused: not https on an allowed host", handler);
        return;
    }
    stored = url;
}

// Callback of the forum box, run with the player's answer; the two pointer arguments are unused.
void onForumBox(enMSG result, void*, void*)
{
    // The address is taken out before the answer is examined, so every answer ends the pending
    // state. A moved-from string has an unspecified value, hence the explicit clear: leftover text
    // would make the next address look as if a box were still open.
    const std::string url = std::move(g_forumUrl);
    g_forumUrl.clear();
    // Any answer other than MSG_YES drops the address without opening it.
    if (result == MSG_YES && !url.empty())
        CustomerCenter::instance()->open_url(url.c_str());
}

}  // namespace

// Returns a reference to the live string, not a copy, so its content changes when a new address
// arrives or the box is answered. A caller that wants to keep the value must copy it.
const std::string& pendingForumUrl() { return g_forumUrl; }

namespace pk {

// ---- level gift, surveys, lotteries, goals, stores ---------------------------------------

void OnGS2U_GetLevelGiftResult(GS2U_GetLevelGiftResult* msg)
{
    // Success is handled apart from the table because it also updates the gift button's animation;
    // the failure codes only show a text.
    if (msg->result == 0) {
        game::showTextTip(941);
        CGameMainUI::instance()->upateLevelGiftBtnAnimation();
        return;
    }
    game::showCodeTip("OnGS2U_GetLevelGiftResult", {{-1, 942}, {-2, 943}, {-3, 944}}, msg->result);
}

void OnU2GS_RESEARCH_QUESTION_RESULT(U2GS_RESEARCH_QUESTION_RESULT* msg)
{
    OnlineSurveyUI::instance()->receiveMessage(msg);
}
void OnGS2U_EnrollGambleResult(GS2U_EnrollGambleResult* msg)
{
    OnlineLotteryUI::shareInstance()->reseveEnrollGambleResult(msg);
}
void OnGS2U_GambleInfoResult(GS2U_GambleInfoResult* msg) { OnlineLotteryUI::shareInstance()->reseveGambleInfo(msg); }
// Only the goal list is passed on, not the message.
void OnGS2U_ReturnGrowUpWayData(GS2U_ReturnGrowUpWayData* msg) { CGrowUpUI::instance()->ReceivedStateData(msg->goals); }
void OnU2GS_RequestGUWAwardResult(U2GS_RequestGUWAwardResult* msg)
{
    CGrowUpUI::instance()->ReceivedRewardData(msg->goalId, msg->result);
}
void OnGS2U_ResultOffLineExp(GS2U_ResultOffLineExp* msg) { COfflineExpAddUI::instance()->resultOfflineExpAdd(msg); }
void OnGetNPCHonorAndCreditStoreItemListAck(GetNPCHonorAndCreditStoreItemListAck* msg)
{
    CNpcHonorAndCreditStore::instance()->OnGetNPCHonorAndCreditStoreItemListAck(msg);
}
void OnGS2U_PointShopCfgList(GS2U_PointShopCfgList* msg) { MFCreditsShop::ShareInstance()->PointShopCfgList(msg); }
void OnGS2U_BuyPointShopItemAck(GS2U_BuyPointShopItemAck* msg)
{
    MFCreditsShop::ShareInstance()->BuyPointShopItemAck(msg);
}
void OnGS2U_LotteryInfo(GS2U_LotteryInfo* msg) { MFPrizeDrawCenter::ShareInstance()->OnGS2U_LotteryInfo(msg); }
void OnGS2U_MyLotteryResult(GS2U_MyLotteryResult* msg)
{
    MFPrizeDrawCenter::ShareInstance()->OnGS2U_MyLotteryResult(msg);
}
void OnGS2U_WorldLotteryResult(GS2U_WorldLotteryResult* msg)
{
    MFPrizeDrawCenter::ShareInstance()->OnGS2U_WorldLotteryResult(msg);
}
void OnGS2U_CheckLottery_Result(GS2U_CheckLottery_Result* msg)
{
    MFPrizeDrawCenter::ShareInstance()->OnGS2U_CheckLottery_Result(msg);
}
void OnGS2U_resultPlantGoldTree(GS2U_resultPlantGoldTree* msg)
{
    CGoldTreeUI::instance()->OnGS2U_resultPlantGoldTree(msg);
}
void OnGS2U_resultGetBindedGoldFromTree(GS2U_resultGetBindedGoldFromTree* msg)
{
    CGoldTreeUI::instance()->OnGS2U_resultGetBindedGoldFromTree(msg);
}
void OnGS2U_playerGoldTreeInfo(GS2U_playerGoldTreeInfo* msg)
{
    CGoldTreeUI::instance()->OnGS2U_playerGoldTreeInfo(msg);
}
// Accepted without any effect.
void OnGS2U_GameCenterValue(GS2U_GameCenterValue*) {}

// ---- invitations -------------------------------------------------------------------------

void OnGS2U_Spreader(GS2U_Spreader* msg)
{
    // Success is 1 here, not 0 as for the level gift. The OK button is then hidden with the value
    // of player variant 40, read at this moment and widened to long long.
    if (msg->result == 1) {
        game::showTextTip(1417);
        spreaderUI::Instance()->hideOKButton(static_cast<long long>(Variant::instance().getPlayerVariant(40)));
        return;
    }
    game::showCodeTip("OnGS2U_Spreader", {{-1, 1405}, {-2, 1406}, {-3, 1407}, {-4, 1418}}, msg->result);
}

void OnGS2U_SpreaderInsertInvite(GS2U_SpreaderInsertInvite* msg)
{
    spreaderUI* window = spreaderUI::Instance();
    // One new invitation raises the stored count by one, say from 4 to 5, and the same invitation
    // is inserted next. Count and list have to move together.
    window->setInviteedCount(window->getInviteedCount() + 1);
    window->insertInvitePlayer(msg->invite);
    // Loaded after the insert, so the friend list is not built before the new invitation is there.
    window->loadSpreaderInviteFriendList();
    window->setSpreaderInviteNoGetAwardState();
}

void OnGS2U_SpreaderInviteList(GS2U_SpreaderInviteList* msg)
{
    spreaderUI* window = spreaderUI::Instance();
    // The full list sets the count outright: three entries make it 3 whatever it was before. This
    // differs from the single invitation, which adds to it.
    window->setInviteedCount(static_cast<int>(msg->invites.size()));
    for (const inviteList& invite : msg->invites)
        window->insertInvitePlayer(invite);
    // Called once after the loop, not per entry; an empty list still reloads the friend list and
    // updates the award state.
    window->loadSpreaderInviteFriendList();
    window->setSpreaderInviteNoGetAwardState();
}

void OnGS2U_SpreaderInviteAwardList(GS2U_SpreaderInviteAwardList* msg)
{
    spreaderUI* window = spreaderUI::Instance();
    // Each id is both marked as received and added to the inviter's awards, the same pair of calls
    // a successful claim makes later. An empty list changes nothing.
    for (int id : msg->awardIds) {
        window->setSpreaderInviteAwardSucc(id);
        window->insertInviteAward(id);
    }
}

void OnGS2U_SpreaderInviteedAwardList(GS2U_SpreaderInviteedAwardList* msg)
{
    // The invited player's awards are only marked; there is no insert step as there is for the
    // inviter's.
    for (int id : msg->awardIds)
        spreaderUI::Instance()->setSpreaderInviteedAwardSucc(id);
}

void OnGS2U_SpreaderOpenInviteList(GS2U_SpreaderOpenInviteList* msg)
{
    spreaderUI* window = spreaderUI::Instance();
    // The list window is opened first, then each player's state is set, and the friend list is
    // loaded once at the end with all the states in place.
    window->openSpreaderInviteListMainWindow(true);
    for (const spreaderOpenInvite& invite : msg->invites)
        window->setSpreaderInviteState(invite.state, invite.playerId);
    window->loadSpreaderInviteFriendList();
}

void OnGS2U_SpreaderInviteGetAward(GS2U_SpreaderInviteGetAward* msg)
{
    // The award is marked only when the server confirms it with 1; otherwise the window stays
    // unchanged and the code selects a tip.
    if (msg->result == 1) {
        spreaderUI::Instance()->setSpreaderInviteAwardSucc(msg->awardId);
        spreaderUI::Instance()->insertInviteAward(msg->awardId);
        return;
    }
    game::showCodeTip("OnGS2U_SpreaderInviteGetAward", {{-1, 1403}, {-2, 1402}, {-3, 1404}}, msg->result);
}

void OnGS2U_SpreaderInviteedGetAward(GS2U_SpreaderInviteedGetAward* msg)
{
    if (msg->result == 1) {
        spreaderUI::Instance()->setSpreaderInviteedAwardSucc(msg->awardId);
        return;
    }
    // The same codes mean different texts on the two sides: -2 shows 1403 here but 1402 for the
    // inviter's award, so the tables cannot be shared.
    game::showCodeTip("OnGS2U_SpreaderInviteedGetAward", {{-1, 1401}, {-2, 1403}, {-3, 1404}, {-4, 1414}}, msg->result);
}

void OnGS2U_SpreaderInviteGetAwardCondition(GS2U_SpreaderInviteGetAwardCondition* msg)
{
    // Each condition refreshes the progress of its own award; awards not in the message are left
    // alone.
    for (const SpreaderInviteCondition& condition : msg->conditions)
        spreaderUI::Instance()->refreshInviteUI(condition.awardId, condition.progress);
}

// ---- web addresses -----------------------------------------------------------------------

void OnGS2U_GetLotterAddr(GS2U_GetLotterAddr* msg) { takeUrl("OnGS2U_GetLotterAddr", g_WebGiftURL, msg->url, false); }
// Passing false keeps the present address when the server sends an empty one, so this page always
// has something to open.
void OnGS2U_GetLotterPageAddr(GS2U_GetLotterPageAddr* msg)
{
    takeUrl("OnGS2U_GetLotterPageAddr", g_CommunityURL, msg->url, false);
}
void OnGS2U_GetColorEggAddr(GS2U_GetColorEggAddr* msg)
{
    takeUrl("OnGS2U_GetColorEggAddr", g_WebEggURL, msg->url, false);
}
// Passing true lets an empty answer clear the helper address, unlike the other three pages.
void OnGS2U_HelperUrl(GS2U_HelperUrl* msg) { takeUrl("OnGS2U_HelperUrl", g_helperURL, msg->url, true); }

void OnGS2U_ResponseBBSUrl(GS2U_ResponseBBSUrl* msg)
{
    // Placed before the address check so that a refused answer also ends the waiting state.
    handlers::closeWaiting();
    // An empty address takes the same way out as a refused one. It must not get further, since an
    // empty g_forumUrl means that no box is open.
    if (msg->url.empty() || !CustomerCenter::isAllowedUrl(msg->url.c_str())) {
        Log::GetInstance()->error_out("OnGS2U_ResponseBBSUrl address refused: not https on an allowed host");
        return;
    }
    // Must be read before the assignment below, which makes g_forumUrl non-empty; taken afterwards
    // it would be true each time and the box would never appear.
    const bool boxShown = !g_forumUrl.empty();
    g_forumUrl = msg->url;
    if (!boxShown)
        MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), MarkupEscape(msg->url), 3, onForumBox, nullptr,
                                   nullptr);
}

}  // namespace pk
