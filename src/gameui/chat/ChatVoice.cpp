// Voice messages of the team and guild channels: the voice input mode, the
// recording from press to send, the fetched clips and the unread marks.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "common/util/Log.h"
#include "common/util/StringUtil.h"
#include "engine/FileUtils.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/chat/CChat.h"
#include "gameui/chat/ChatSupport.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "gameui/friend/VoiceBridge.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "protocol/pk_player_social.h"

namespace {

// Takes a team or guild voice message from press to send, and plays clips fetched by id.
// startChatRecord keeps the press point and records to one fixed file; stopChatRecord cancels or
// passes on to sendChatAudio, which the per-frame countdown also calls when time runs out.
// m_recordState ties them together: 1 while recording, 3 after a cancel, 4 once ended, 2 when the
// check of the recording failed. requestChatAudio and onGS2U_getChatRecordAudio are paired through
// m_voiceFetches.
eng::Point g_startPos;

constexpr const char* kRecordFile = FriendAudioTalkUI::kChatRecording;

}  // namespace

void CChat::changeVoiceStatus(bool voice)
{
    // Only switching voice on depends on the channel; switching back to the keyboard works on all
    // of them.
    if (voice && m_editChannel != CHAT_CHANNEL_TEAM && m_editChannel != CHAT_CHANNEL_GUILD) {
        game::showTextTip(1873);
        return;
    }
    for (UI* e :
         {m_pMiddleVoiceSwitch, m_pLargeVoiceSwitch, static_cast<UI*>(m_pEditMiddle), static_cast<UI*>(m_pEditLarge)})
        chat::show(e, !voice);
    for (UI* e : {m_pMiddleKeyPadSwitch, m_pLargeKeyPadSwitch, m_pMiddleVoiceButton, m_pLargeVoiceButton})
        chat::show(e, voice);
}

void CChat::showVoiceIndicator(bool show, bool recording)
{
    if (!m_pVoiceIndicatorUI)
        return;
    m_pVoiceIndicatorUI->setVisible(show);
    if (show) {
        m_pVoiceIndicatorUI->setZOrder(10000);
        m_pVoiceIndicatorUI->Top();
    }
    chat::show(m_pRecordingAnim, recording);
    chat::show(m_pVoiceTimeLabel, recording);
    chat::show(m_pBroadcastAnim, !recording);
}

void CChat::setVoiceIndicatorTimer(const std::string& text)
{
    if (!m_pVoiceTimeLabel)
        return;
    m_pVoiceTimeLabel->setText(text);
    m_pVoiceTimeLabel->setVisible(true);
}

void CChat::startChatRecord(const eng::Point& at)
{
    // State 1 is what makes onTrumpetUpdate count the time down; the full time was refilled there
    // while nothing was recording.
    m_recordState = 1;
    g_startPos = at;
    startRecord(FriendAudioTalkUI::getInstance()->getAudioPath() + kRecordFile);
}

void CChat::stopChatRecord(const eng::Point& at)
{
    // A vertical move of more than 50 either way cancels; sideways movement is ignored. Pressed at
    // y 100, a release at 150 still sends and one at 151 cancels.
    const float dy = at.y - g_startPos.y;
    if (dy > 50.f || dy < -50.f) {
        cancelChatRecord();
        return;
    }
    // If the countdown has already ended the recording, the state is no longer 1 and the release
    // does not send the clip again.
    if (m_recordState == 1)
        sendChatAudio();
}

void CChat::cancelChatRecord()
{
    m_recordState = 3;
    cancelAudio();
    game::showTextTip(1742);
}

void CChat::sendChatAudio()
{
    endRecord();
    // Time used, cut to whole seconds: 3.7 seconds of recording count as 3. This number is also
    // sent as the message's text.
    const int seconds = int(kRecordSeconds - m_recordTimeLeft);
    m_recordState = 4;
    // Any result but ok ends here without sending; failed is told apart by state 2, the others
    // leave 4.
    const RecordCheck check = checkRecording(seconds);
    if (check == RecordCheck::failed)
        m_recordState = 2;
    if (check != RecordCheck::ok)
        return;
    CPlayer* h = game::heroPlayer();
    pk::Chat2Server msg{};
    msg.channel = int8_t(m_editChannel);
    msg.senderId = h ? h->getActorID() : 0;
    if (m_editChannel == CHAT_CHANNEL_TEAM) {
        // The id is read at send time because the hero may have left the team since choosing the
        // channel. Zero means no team, and the clip is not sent; the guild branch works the same
        // way.
        msg.targetId = CTeam_logicCfg::Instance()->GetTeamID();
        if (msg.targetId == 0) {
            game::showTextTip(225);
            return;
        }
    } else if (m_editChannel == CHAT_CHANNEL_GUILD) {
        msg.targetId = h ? h->getGuildID() : 0;
        if (msg.targetId == 0) {
            game::showTextTip(226);
            return;
        }
    }
    msg.senderName = chat::heroName();
    msg.text = std::to_string(seconds);
    msg.voice = 1;
    const std::string path = FriendAudioTalkUI::getInstance()->getAudioPath() + kRecordFile;
    Log::GetInstance()->debug_out("auido file for send %s", path.c_str());
    std::vector<char> bytes;
    if (!eng::FileUtils::getInstance()->getFileData(path, bytes)) {
        Log::GetInstance()->debug_out("onSendAudio: fail, file not found--%s", path.c_str());
        game::showTextTip(1744);
        return;
    }
    // The message points into bytes, so the vector has to live until Send returns. Size and data
    // are set before SizeOfChat2Server measures the message below.
    msg.voiceData.size = int32_t(bytes.size());
    msg.voiceData.data = bytes.data();
    // A clip the message cannot carry (its frame would not fit the send
    // buffer) is refused here, not cut.
    if (bytes.size() > size_t(INT32_MAX) || pk::kFrameHead + pk::SizeOfChat2Server(msg) > pk::kSendBufferSize) {
        Log::GetInstance()->error_out("sendChatAudio: a clip of %zu bytes is too long to send", bytes.size());
        game::showTextTip(1744);
        return;
    }
    msg.Send();
}

void CChat::requestChatAudio(const std::string& voiceId)
{
    pk::U2GS_getSuperChatMsg request{};
    request.voiceId = CharToInt64(voiceId.c_str());
    // Noted before sending, so the reply finds its id in m_voiceFetches whenever it comes.
    m_voiceFetches.insert(request.voiceId);
    request.Send();
}

void CChat::onGS2U_getChatRecordAudio(pk::GS2U_SuperChat_tips* reply)
{
    if (!reply)
        return;
    const std::string name = std::to_string(reply->voiceId);
    // Only the answer to a fetch of ours is kept: a clip nobody asked for goes.
    if (m_voiceFetches.erase(reply->voiceId) == 0) {
        Log::GetInstance()->error_out("onGS2U_getChatRecordAudio: clip %s of %d bytes was not asked for, dropped",
                                      name.c_str(), reply->voiceData.size);
        return;
    }
    // The id is already out of m_voiceFetches here, so a failed or empty answer closes the fetch
    // too and the clip can be requested afresh.
    if (reply->status == -1 || reply->voiceData.size <= 0 || !reply->voiceData.data) {
        game::showTextTip(1874);
        return;
    }
    FriendAudioTalkUI* talk = FriendAudioTalkUI::getInstance();
    const std::string path = talk->getAudioPath() + name;
    Log::GetInstance()->debug_out("receive file %s", path.c_str());
    if (!talk->storeClip(name, reply->voiceData.data, size_t(reply->voiceData.size))) {
        // Played straight from the file, never asked for again: a folder that
        // cannot be written does not make the fetch loop.
        Log::GetInstance()->error_out("onGS2U_getChatRecordAudio: cannot write %s", path.c_str());
        game::showTextTip(1874);
        return;
    }
    playRecord(path);
}

// Changes the first matching node that is still unplayed, then stops. Once a node is set to played
// it no longer matches, so a later call with true does not bring its mark back.
void CChat::showVoiceNotReadTag(long long voiceId, UI* scroll, bool show)
{
    if (!scroll)
        return;
    for (eng::Node* child : scroll->getChildren()) {
        auto* label = dynamic_cast<UITextEx*>(child);
        if (!label)
            continue;
        for (TextLineEx& line : label->getTextLines()) {
            for (TextLineEx::TextNode& node : line.nodes) {
                if (node.type != NODE_VOICE || node.voiceKey != voiceId || !node.unplayed || !node.object)
                    continue;
                node.unplayed = show;
                // The child with tag 1 is the visible mark; without it the node's flag still
                // changes.
                if (eng::Node* mark = node.object->getChildByTag(1))
                    mark->setVisible(show);
                return;
            }
        }
    }
}
