// JNI natives of the test class ChatVoiceProbe: the chat's and the private
// talk window's voice messages of the loaded libquorvel.so, driven from a
// real Java VM whose test classes stand for the app's recorder and player.

#include <jni.h>

#include <string>

#include "app/RootScene.h"
#include "engine/FileUtils.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "gameui/chat/CChat.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/bridge/MainThreadQueue.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_team.h"

namespace {

bool shown(const UI* ui) { return ui && ui->isVisible(); }

}  // namespace

extern "C" {

// The resources of the chat's and the talk window's layouts, the hero and
// the team; what is missing afterwards, "" when all is there.
JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_setUp(JNIEnv* env, jclass, jstring resources,
                                                                          jlong heroId, jstring heroName, jlong teamId)
{
    eng::FileUtils::getInstance()->addSearchPath(bridge::fromJString(env, resources) + "/", true);
    pk::PlayerBaseInfo info{};
    info.playerId = heroId;
    info.name = bridge::fromJString(env, heroName);
    info.level = 10;
    pk::OnPlayerBaseInfo(&info);
    pk::teamInfo team;
    team.teamId = teamId;
    team.leaderId = heroId;
    pk::OnteamInfo(&team);
    CChat* chat = CChat::instance();
    chat->init();
    std::string missing;
    if (!RootScene::GetScene() || !RootScene::GetActorManager() || !game::hero())
        missing += " hero";
    if (!chat->getVoiceIndicatorUI())
        missing += " indicator";
    if (!FriendAudioTalkUI::getInstance()->getButton(0))
        missing += " talk-button";
    return bridge::toJString(env, missing);
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_voiceFolder(JNIEnv* env, jclass)
{
    return bridge::toJString(env, FriendAudioTalkUI::getInstance()->getAudioPath());
}

JNIEXPORT jboolean JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_connect(JNIEnv*, jclass, jint port)
{
    return g_Net.connect("127.0.0.1", port) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_disconnect(JNIEnv*, jclass) { g_Net.closeSocket(); }

// What a frame of the root scene does for the voice: the work the Java
// threads posted, then the socket (sends and received messages). The run
// states stay where the start left them.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_pump(JNIEnv*, jclass)
{
    bridge::runMainThreadTasks();
    g_Net.update();
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_editChannel(JNIEnv*, jclass, jint channel)
{
    CChat::instance()->setEditChannel(ChatChannel(channel));
}

// The chat's talk button: the press, the countdown of `frames` frames of dt
// each (as the in-world update runs it) and the release.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_chatPress(JNIEnv*, jclass, jfloat x, jfloat y)
{
    CChat::instance()->startChatRecord(eng::Point(x, y));
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_chatFrames(JNIEnv*, jclass, jint frames, jfloat dt)
{
    for (int i = 0; i < frames; ++i)
        CChat::instance()->onTrumpetUpdate(dt);
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_chatRelease(JNIEnv*, jclass, jfloat x, jfloat y)
{
    CChat::instance()->stopChatRecord(eng::Point(x, y));
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_chatRecordState(JNIEnv*, jclass)
{
    return CChat::instance()->getRecordState();
}

// The voice indicator: "hidden", or "recording <time label>" / "playing".
JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_indicator(JNIEnv* env, jclass)
{
    CChat* chat = CChat::instance();
    if (!shown(chat->getVoiceIndicatorUI()))
        return bridge::toJString(env, "hidden");
    if (shown(chat->getVoiceTimeLabel()))
        return bridge::toJString(env, "recording " + chat->getVoiceTimeLabel()->getText());
    return bridge::toJString(env, "playing");
}

// A tap on a voice run of a chat line.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_playChatVoice(JNIEnv* env, jclass, jstring id)
{
    playChatAudio(bridge::fromJString(env, id));
}

// The private talk window on a partner: the talk button's press, the
// countdown frames and the release over the button.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_talkTo(JNIEnv* env, jclass, jstring name)
{
    FriendAudioTalkUI::getInstance()->setCurrentTarget(bridge::fromJString(env, name), 0);
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_talkPress(JNIEnv*, jclass)
{
    onBtnAudioDown(FriendAudioTalkUI::getInstance()->getButton(0), nullptr);
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_talkFrames(JNIEnv*, jclass, jint frames, jfloat dt)
{
    for (int i = 0; i < frames; ++i)
        FriendAudioTalkUI::getInstance()->onUpdate(dt);
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_talkRelease(JNIEnv*, jclass)
{
    onBtnClick_audioTalk(FriendAudioTalkUI::getInstance()->getButton(0), nullptr);
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_ChatVoiceProbe_talkRecordState(JNIEnv*, jclass)
{
    return FriendAudioTalkUI::getInstance()->getRecordState();
}

}  // extern "C"
