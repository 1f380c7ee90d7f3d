package com.velqomart.quorvel;

/** Natives the app's Java part calls into the library. */
public class Java2C {
    static native int getIntegerForKey(String key);
    static native void setRepair(int repair);
    static native int getHeroLevel();
    static native String getHeroName();
    static native String getServerName();
    /** The channel's SDK logged out or switched account. */
    static native void ChangeState(int state);
    static native int getGameSverver();
    static native void buyForAndroid(String product);
    static native void OnBuyResponseForAndroid(String text1, int number1, String text2, int number2, int number3);
    static native void setCheckBox(int ticked);
    static native void setFriendJson(String friends, String appFriends);
    static native void setLeaderboardJson(String json);
    static native void setOnLoginSuccess(String json);
    static native void onInvitedResp(String text, int result);
    static native void onSendMsgResp(String text, int result, int extra);
    static native void onLogoutResp();
}
