// Voice messages, profiles, channel-login account names, the login queue, the
// data-update answer, the story and the mini-games' rankings.
#include <algorithm>

#include "EliminateGame/CEliminateGame.h"
#include "EliminateGame/CEliminateRank.h"
#include "app/GameScene.h"
#include "common/net/Net.h"
#include "game/HeroAndTips.h"
#include "gameui/chat/CChat.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "gameui/jigsaw/CJigsawTopUi.h"
#include "gameui/jigsaw/CJigsawUI.h"
#include "gameui/login/MFLoginQueue.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "gameui/playerinfo/PlayerPersonalInfoCheck.h"
#include "gameui/playerinfo/PlayerPersonalInfoHeadSet.h"
#include "gameui/story/CStoryUI.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_login.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_minigames.h"
#include "protocol/pk_player_pelmo.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_quests.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_toplist.h"
#include "update/CupdateProcess.h"
#include "update/UpdateMessage.h"

namespace {

// Runs on the main loop after the read that brought the data-update answer:
// the world is torn down outside the network dispatch.
void enterResourceUpdate(int)
{
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return;
    // A scene without an updater still changes state and requests the update; just the updater's
    // own step is skipped. The updater's call comes before the state change, so the new state
    // finds that step already made.
    if (CupdateProcess* updater = scene->getUpdateProcess())
        updater->update_next_base_res();
    scene->ChangeState(GAME_STATE_UPDATE);
    UpdateMessage::instance()->RequestUpdate();
}

}  // namespace

namespace pk {

void OnGS2U_superChatMsg(GS2U_superChatMsg* msg)
{
    // A private voice message needs both names (within what a name holds) and a clip.
    const size_t longest = std::max(msg->senderName.size(), msg->receiverName.size());
    // The logged number is the longer of the two lengths, so a message dropped for an empty name
    // can still show an ordinary value: an empty sender and a 6-byte receiver log 6.
    if (msg->senderName.empty() || msg->receiverName.empty() || longest > CChat::kMaxNameBytes) {
        handlers::dropped("OnGS2U_superChatMsg", "name bytes", static_cast<long long>(longest));
        return;
    }
    // A null pointer with a positive size is dropped too, and the log then shows that positive
    // size.
    if (msg->voiceData.size <= 0 || !msg->voiceData.data) {
        handlers::dropped("OnGS2U_superChatMsg", "clip bytes", msg->voiceData.size);
        return;
    }
    FriendAudioTalkUI::getInstance()->onGS2U_AudioSuccessResult(msg);
}
void OnSuperChat_Error_Result(SuperChat_Error_Result* msg)
{
    FriendAudioTalkUI::getInstance()->onGS2U_AudioErrorResult(msg);
}
// This voice answer goes to CChat, unlike its neighbours, which go to FriendAudioTalkUI.
void OnGS2U_SuperChat_tips(GS2U_SuperChat_tips* msg) { CChat::instance()->onGS2U_getChatRecordAudio(msg); }
void OnGS2U_returnPlayerID(GS2U_returnPlayerID* msg) { FriendAudioTalkUI::getInstance()->onGS2U_returnPlayerID(msg); }
void OnGS2U_ChatMsgOutOfTime(GS2U_ChatMsgOutOfTime*) {}
void OnGS2U_OpenJigsaw(GS2U_OpenJigsaw*) { CJigsawUI::instance()->Open(0); }
void OnGS2U_LoadTopPlayerJigsaw(GS2U_LoadTopPlayerJigsaw* msg)
{
    CJigsawTopUi::instance()->OnGS2U_LoadTopPlayerJigsaw(msg);
}
void OnGS2U_RequestXiaoXiaoLeMaxScore(GS2U_RequestXiaoXiaoLeMaxScore* msg)
{
    CEliminateGame::instance()->setTopScore(msg->score);
}
void OnGS2U_LoadTopPlayerXiaoxiaole(GS2U_LoadTopPlayerXiaoxiaole* msg)
{
    CEliminateRank::instance()->OnGS2U_LoadTopPlayerXiaoxiaole(msg);
}

// The same message goes to three screens in turn, with no test here of which one asked for it.
void OnGS2U_SendSpecialData(GS2U_SendSpecialData* msg)
{
    PlayerPersonalInfoBase::getInstance()->onGS2U_PersonalBaseInfo(msg);
    PlayerPersonalInfoCheck::getInstance()->onGS2U_PersonalBaseInfo(msg);
    CPlayerInfoUI::instance()->onRequestBaseInfo(msg);
}

// Takes the same route as OnGS2U_SendSpecialData, with the head-picture screen as a fourth
// receiver.
void OnGS2U_SendSpecialDataPic(GS2U_SendSpecialDataPic* msg)
{
    PlayerPersonalInfoBase::getInstance()->onGS2U_PersonalPicInfo(msg);
    PlayerPersonalInfoCheck::getInstance()->onGS2U_PersonalPicInfo(msg);
    PlayerPersonalInfoHeadSet::getInstance()->onGS2U_PersonalPicInfo(msg);
    CPlayerInfoUI::instance()->onPicDataReturn(msg);
}

void OnGS2U_SpecialDataResult(GS2U_SpecialDataResult* msg)
{
    // The waiting sign is closed before the result is looked at, so a refusal cannot leave it on
    // the screen.
    handlers::closeWaiting();
    // After a successful save the player is taken back from the head-picture screen to the base
    // screen, and the unsaved hint is cleared along with it.
    if (msg->result == 1) {
        game::showTextTip(1801);
        PlayerPersonalInfoBase::getInstance()->show(true);
        PlayerPersonalInfoHeadSet::getInstance()->show(false);
        PlayerPersonalInfoHeadSet::getInstance()->showOrHideUnSaveTip(false);
        return;
    }
    // A code without an entry gives 0, which the next statement turns into the general text 1817.
    // Result 3 shows 1814; result 9 shows 1817, the same as result 0.
    const int text =
        textOfCode({{0, 1817}, {2, 1812}, {3, 1814}, {4, 1816}, {5, 1811}, {6, 1813}, {7, 1815}}, msg->result);
    game::showTextTip(text != 0 ? text : 1817);
}

void OnGS2U_UpdatePackageResult(GS2U_UpdatePackageResult*)
{
    // Closing drops the frames still buffered with the old world; the state
    // changes after this read, never inside the dispatch.
    if (Net* net = GameScene::getNetInstance())
        net->closeSocket();
    // The callback is queued even when there was no connection to close. Without a scene nothing
    // is queued, and the update state is not entered.
    if (GameScene* scene = GameScene::GetScene())
        scene->addMainCallBack(enterResourceUpdate, 0);
}

// Sets the account name alone, while the Facebook answer below uses its one account string as both
// name and ID.
void OnLS2U_Login_Jorv(LS2U_Login_Jorv* msg)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->setAccountName(msg->accountName);
}

void OnLS2U_Login_Facebook_result(LS2U_Login_Facebook_result* msg)
{
    if (GameScene* scene = GameScene::GetScene()) {
        scene->setAccountName(msg->account);
        scene->setAccountID(msg->account);
    }
}

void OnGS2U_ResStory(GS2U_ResStory* msg)
{
    // A null message or a non-zero result leaves the book on the page it had.
    if (!msg || msg->result != 0)
        return;
    CStoryUI* book = CStoryUI::instance();
    // setShowPage takes no page, so the first and the current page have to be set before it is
    // called.
    book->setStoryFirstPage(msg->page);
    book->setCurPage(msg->page);
    book->setShowPage();
}
}  // namespace pk

// Defined by its qualified name outside the namespace block, which compiles only while a header
// declares it inside pk.
void pk::OnGS2U_LoginQueueResult(pk::GS2U_LoginQueueResult* msg)
{
    MFLoginQueue::shareInstance()->reseveQueueMessage(msg);
}
