// Native functions of the Java part's bridge classes Java2C and Java2C2 and
// of the head-picture chooser. They run on the Java part's thread: the getters
// read copies that the main thread publishes, everything else that touches
// main-thread state is handed to the main thread.

#include "platform/jni/NativeExports.h"

#include "PelmoFriend/CPeLmoSDK.h"
#include "PelmoFriend/PeLmoSDK_android.h"
#include "app/GameScene.h"
#include "engine/SettingsStore.h"
#include "game/login/CLoginState.h"
#include "gameui/chat/GameSound.h"
#include "gameui/main/MFTimeAndBattery.h"
#include "gameui/playerinfo/PlayerPersonalInfoHeadSet.h"
#include "platform/bridge/GameFacts.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/bridge/MainThreadQueue.h"
#include "platform/services/CIAPGoodsManager.h"
#include "update/updateGlobal.h"

extern "C" {

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_Java2C_getIntegerForKey(JNIEnv* env, jclass, jstring key)
{
    const std::string name = bridge::fromJString(env, key);
    return eng::SettingsStore::getInstance()->getIntegerForKey(name.c_str(), 0);
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_setRepair(JNIEnv*, jclass, jint repair)
{
    updateGlobal::getInstance()->m_repairMode.store(repair == 1);
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_Java2C_getHeroLevel(JNIEnv*, jclass)
{
    const bridge::HeroFacts hero = bridge::heroFacts();
    return hero.present ? hero.level : 0;
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_Java2C_getHeroName(JNIEnv* env, jclass)
{
    const bridge::HeroFacts hero = bridge::heroFacts();
    return hero.present ? bridge::toJString(env, hero.name) : nullptr;
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_Java2C_getServerName(JNIEnv* env, jclass)
{
    return bridge::toJString(env, updateGlobal::getInstance()->getServerName());
}

// The channel's SDK logged out or switched account: the main loop's re-login step reads it.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_ChangeState(JNIEnv*, jclass, jint state)
{
    GameScene::mChangeState.store(state);
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_Java2C_getGameSverver(JNIEnv*, jclass)
{
    return bridge::gameServerFact();
}

// Only reads the text.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_buyForAndroid(JNIEnv* env, jclass, jstring product)
{
    (void)bridge::fromJString(env, product);
}

// The store SDK completed a purchase: reported to the game server.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_OnBuyResponseForAndroid(JNIEnv* env, jclass, jstring text1,
                                                                                 jint number1, jstring text2,
                                                                                 jint number2, jint number3)
{
    std::string first = bridge::fromJString(env, text1);
    std::string second = bridge::fromJString(env, text2);
    bridge::postToMainThread([first = std::move(first), number1, second = std::move(second), number2, number3] {
        CIAPGoodsManager::instance()->OnBuyResponseForAndroid(first, number1, second, number2, number3);
    });
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_setCheckBox(JNIEnv*, jclass, jint ticked)
{
    bridge::postToMainThread([ticked] { CLoginState::setCheckBox(ticked); });
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_setFriendJson(JNIEnv* env, jclass, jstring friends,
                                                                       jstring appFriends)
{
    std::string a = bridge::fromJString(env, friends);
    std::string b = bridge::fromJString(env, appFriends);
    bridge::postToMainThread(
        [a = std::move(a), b = std::move(b)] { PeLmoSDK_android::getInstance()->setFriend(a, b); });
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_setLeaderboardJson(JNIEnv* env, jclass, jstring json)
{
    std::string text = bridge::fromJString(env, json);
    bridge::postToMainThread([text = std::move(text)] { PeLmoSDK_android::getInstance()->setLeaderboardInfo(text); });
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_setOnLoginSuccess(JNIEnv* env, jclass, jstring json)
{
    std::string text = bridge::fromJString(env, json);
    bridge::postToMainThread([text = std::move(text)] { CPeLmoSDK::instance()->onLoginSuccess(text); });
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_onInvitedResp(JNIEnv* env, jclass, jstring text, jint result)
{
    std::string t = bridge::fromJString(env, text);
    bridge::postToMainThread([t = std::move(t), result] { CPeLmoSDK::instance()->onInvitedResp(t, result); });
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_onSendMsgResp(JNIEnv* env, jclass, jstring text, jint result,
                                                                       jint extra)
{
    std::string t = bridge::fromJString(env, text);
    bridge::postToMainThread(
        [t = std::move(t), result, extra] { CPeLmoSDK::instance()->onSendMsgResp(t, result, extra); });
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_onLogoutResp(JNIEnv*, jclass)
{
    bridge::postToMainThread([] { CPeLmoSDK::instance()->onLogout(); });
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C2_updateBattery(JNIEnv*, jclass, jint level, jint charging)
{
    // Reported on a Java thread: the HUD takes it on the main thread.
    const int l = level, c = charging;
    bridge::postToMainThread([l, c] { MFTimeAndBattery::ShareInstance()->setBattery(l, c); });
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C2_pauseAllGameSound(JNIEnv*, jclass)
{
    bridge::postToMainThread([] { pauseAllGameSound(); });
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C2_resumeAllGameSound(JNIEnv*, jclass)
{
    bridge::postToMainThread([] { resumeAllGameSound(); });
}

// The head-picture chooser clipped a picture.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_clipimg_ClipImg_clipSuccess(JNIEnv* env, jclass, jstring path)
{
    std::string file = bridge::fromJString(env, path);
    bridge::postToMainThread(
        [file = std::move(file)] { PlayerPersonalInfoHeadSet::getInstance()->setCustomPic(file); });
}

}  // extern "C"
