package com.velqomart.quorvel;

/** Stands in for the activity class: its natives and the static methods the library calls on it. */
public class Quorvel {
    public static final int PLATFORM_ID = 1651;

    static native void startGame(String loginData);
    static native void startGameZyq(String loginData);
    static native void exit();
    static native void setPercent(int percentage);
    static native void setFailTag(int tag);
    /** The build's distribution-channel id, handed to the library. */
    static native void setPlatform(int platformId);
    static native void setUsedMemory(int megabytes);
    static native void setFreeMemory(int megabytes);

    public static int getPlatformID() {
        Calls.record("getPlatformID");
        return PLATFORM_ID;
    }

    public static int getConnectedType() {
        Calls.record("getConnectedType");
        return 1;
    }

    public static void openWiFiSettingActivity() {
        Calls.record("openWiFiSettingActivity");
    }

    public static void setupAPK(String path) {
        Calls.record("setupAPK " + path);
    }

    public static void clearCoverImage() {
        Calls.record("clearCoverImage");
    }

    public static void startCopyFiles() {
        Calls.record("startCopyFiles");
    }
}
