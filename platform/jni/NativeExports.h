/*
 * Declares the C-linkage functions through which the VM and the app's Java classes enter native
 * code. The VM finds them by symbol name, so C linkage is needed to keep the names unmangled, and
 * a renamed Java class, method or package needs the matching name here and in the definition. A
 * JNIEnv is valid only on the thread it was passed to, so bodies that hand work to the main thread
 * copy their strings first and capture plain values.
 */
#pragma once
// Every native function the app's Java part calls, under the bare name the
// JNI rule gives its Java declaration (package com.velqomart.quorvel).

#include <jni.h>

extern "C" {

// The returned number tells the VM which JNI version the library needs, and a version it does not
// support makes the load fail.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_QuorvelRenderer_nativeInit(JNIEnv*, jobject, jint, jint, jstring);

// Quorvel, the activity.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_startGame(JNIEnv*, jclass, jstring);
// Ignores the scene's platform id, which startGame uses to choose how the text is read.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_startGameZyq(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_exit(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setPercent(JNIEnv*, jclass, jint);
// Like setPercent, has no effect if the root scene or its updater is missing when the posted task
// runs.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setFailTag(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setPlatform(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setUsedMemory(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setFreeMemory(JNIEnv*, jclass, jint);

// dunmere.ThirdPartDunmere, the platform-8 SDK.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_dunmere_ThirdPartDunmere_logout(JNIEnv*, jclass);

// Java2C.
JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_Java2C_getIntegerForKey(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_setRepair(JNIEnv*, jclass, jint);
JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_Java2C_getHeroLevel(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_Java2C_getHeroName(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_Java2C_getServerName(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_ChangeState(JNIEnv*, jclass, jint);
// The Java declaration must carry this exact spelling; changing one side alone ends in an
// UnsatisfiedLinkError at the call.
JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_Java2C_getGameSverver(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_buyForAndroid(JNIEnv*, jclass, jstring);
// The symbol name does not encode the parameter types, so a Java signature that differs from this
// order is not caught when the library loads.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_OnBuyResponseForAndroid(JNIEnv*, jclass, jstring, jint,
                                                                                 jstring, jint, jint);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_setCheckBox(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_setFriendJson(JNIEnv*, jclass, jstring, jstring);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_setLeaderboardJson(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_setOnLoginSuccess(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_onInvitedResp(JNIEnv*, jclass, jstring, jint);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_onSendMsgResp(JNIEnv*, jclass, jstring, jint, jint);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C_onLogoutResp(JNIEnv*, jclass);

// Java2C2.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C2_updateBattery(JNIEnv*, jclass, jint, jint);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C2_pauseAllGameSound(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Java2C2_resumeAllGameSound(JNIEnv*, jclass);

// clipimg.ClipImg, the head-picture chooser.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_clipimg_ClipImg_clipSuccess(JNIEnv*, jclass, jstring);

}  // extern "C"
