// Chat lines of other players, chat errors, the server's system messages in
// their five presentations, duel invitations and results, and the view of
// another player. Text from the server or other players goes into markup
// escaped; names inside text-table formats go through the checked formatter
// into bounded buffers.
#include <algorithm>

#include "UI/CSystemMessageUI.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/chat/CChat.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/playerinfo/CCheckPlayerUI.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_social.h"
#include <cstdio>
#include <string>

// Holds one invitation by value: a newer one overwrites it, so only the latest can be answered.
pk::GS2U_QieCuoInviteQuery g_GS2U_QieCuoInviteQuery;

namespace pk {

void OnChat2Player(Chat2Player* msg)
{
    // Checked before the cast to ChatChannel further down, so no line carries a channel outside
    // the enum's range. Both end values pass.
    if (msg->channel < CHAT_CHANNEL_WORLD || msg->channel > CHAT_CHANNEL_NPC) {
        handlers::dropped("OnChat2Player", "channel", msg->channel);
        return;
    }
    // The limit counts bytes, not characters, so a name in a multi-byte encoding reaches it
    // sooner. A name of exactly kMaxNameBytes passes; a longer one drops the whole message instead
    // of being cut, and the log gives the larger of the two sizes.
    if (msg->senderName.size() > CChat::kMaxNameBytes || msg->targetName.size() > CChat::kMaxNameBytes) {
        handlers::dropped("OnChat2Player", "name bytes",
                          static_cast<long long>(std::max(msg->senderName.size(), msg->targetName.size())));
        return;
    }
    ChatText line;
    line.m_type = static_cast<ChatChannel>(msg->channel);
    line.m_senderId = msg->senderId;
    line.m_receiverId = msg->targetId;
    line.m_senderName = msg->senderName;
    line.m_receiverName = msg->targetName;
    line.m_content = msg->text;
    line.m_vipLevel = msg->vipLevel;
    line.m_voiceId = msg->voiceId;
    line.m_isVoice = msg->voice;
    CChat::instance()->AddChat(line);
    const int channel = msg->channel;
    // The line is in the chat by now; what follows is only the bubble over the speaker. Sender id
    // 0, voice lines and channels other than 1, 3, 4 and 7 get none.
    if (msg->senderId == 0 || msg->voice == 1 || !(channel == 1 || channel == 3 || channel == 4 || channel == 7))
        return;
    // A speaker who is not in view gives null and a log line, and the message stays in the chat
    // without a bubble.
    if (Charactor* speaker = handlers::actorAs<Charactor>("OnChat2Player", msg->senderId))
        speaker->ShowChatDialog(MarkupEscapeChat(msg->text));
}

void OnChat_Error_Result(Chat_Error_Result* msg) { CChat::instance()->onErrorResult(msg); }

void OnSysMessage(SysMessage* msg)
{
    // Each presentation escapes the text on its own, so a new kind must do the same. Kinds 1 and 5
    // both end as tips; only kind 1 wraps the text in a markup tag.
    switch (msg->kind) {
    case 1: {
        // The text is escaped before it is formatted in, so the surrounding tag stays the only
        // live markup. The 2048 bytes have to hold the tag as well as the text.
        char text[2048];
        checkedFormatTo(text, sizeof text, "<O=8>%s</O>", MarkupEscape(msg->text));
        game::showTip(text);
        break;
    }
    case 2: {
        ChatText line;
        line.m_type = CHAT_CHANNEL_SYSTEM;
        line.m_content = MarkupEscape(msg->text);
        CChat::instance()->AddChat(line);
        break;
    }
    case 3: MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), MarkupEscape(msg->text), 1); break;
    case 4: CSystemMessageUI::instance()->addSysMsg(MarkupEscape(msg->text)); break;
    case 5: game::showTip(MarkupEscape(msg->text)); break;
    default: handlers::dropped("OnSysMessage", "presentation", msg->kind);
    }
}

void OnGS2U_QieCuoInviteQuery(GS2U_QieCuoInviteQuery* msg)
{
    // Copied before the icon is added, because the icon answers from the global and not from this
    // message.
    g_GS2U_QieCuoInviteQuery = *msg;
    CIconRemindPage::instance()->addQieCuo();
}

void OnGS2U_QieCuoInviteResult(GS2U_QieCuoInviteResult* msg)
{
    const int result = msg->result;
    // With result 0 the opponent's id stays on the hero until OnGS2U_QieCuoResult sets it back to
    // 0, and no tip is shown.
    if (result == 0) {
        if (CHero* hero = game::hero())
            hero->setQieCuoPlayerID(msg->playerId);
        return;
    }
    // Each pair maps a result code to a text id: -1 shows text 513. The ids do not run on evenly,
    // since -7 gives 519 but -8 gives 786, so they cannot be computed from the code.
    game::showCodeTip(
        "OnGS2U_QieCuoInviteResult",
        {{-1, 513}, {-2, 514}, {-3, 515}, {-4, 516}, {-5, 517}, {-6, 518}, {-7, 519}, {-8, 786}, {-9, 787}}, result);
}

void OnGS2U_QieCuoResult(GS2U_QieCuoResult* msg)
{
    // Ends what an accepted invitation began, whichever way the duel went. Without a hero only
    // this step is skipped and the tip still appears.
    if (CHero* hero = game::hero())
        hero->setQieCuoPlayerID(0);
    const std::string first = MarkupEscape(msg->firstName);
    const std::string second = MarkupEscape(msg->secondName);
    char text[1024];
    // The two texts take the names in opposite order: outcome 0 fills text 520 with first, then
    // second, and any other outcome fills text 521 with second, then first. Changing either table
    // text means checking its order here.
    if (msg->outcome != 0)
        checkedFormatTo(text, sizeof text, CText::Instance()->GetText(521).c_str(), second, first);
    else
        checkedFormatTo(text, sizeof text, CText::Instance()->GetText(520).c_str(), first, second);
    game::showTip(text);
}

void OnRequestLookPlayer_Result(RequestLookPlayer_Result* msg)
{
    // The view holds twelve pet rows and twelve equipment slots: an answer past them is
    // not one the server sends.
    if (msg->pets.size() > 12) {
        handlers::dropped("OnRequestLookPlayer_Result", "pets", static_cast<long long>(msg->pets.size()));
        return;
    }
    // All equipment is checked before the view receives anything, so one bad slot drops the
    // message and leaves the view as it was. Slots 0 to 11 pass and 12 does not.
    for (const PlayerEquipNetData& e : msg->equips) {
        if (e.enhanceType < 0 || e.enhanceType > 11) {
            handlers::dropped("OnRequestLookPlayer_Result", "equipment slot", e.enhanceType);
            return;
        }
    }
    CCheckPlayerUI* view = CCheckPlayerUI::instance();
    // The properties, pets, equipment and gems are handed over before the window opens, so it can
    // open on the new player's data.
    view->setPropertyValue(msg->properties);
    view->setPetProperty(msg->pets);
    view->setEquipProperty(msg->equips);
    view->setdiamondSlot(msg->gems);
    view->openCheckPlayerMainUI(msg);
    view->updateCheckPlayer(0);
}

void OnRequestLookPlayerFailed_Result(RequestLookPlayerFailed_Result* msg)
{
    game::showCodeTip("OnRequestLookPlayerFailed_Result", {{-1, 736}, {-2, 737}, {-3, 738}}, msg->result);
}

}  // namespace pk
