package com.velqomart.quorvel;

/** Stands in for the activity class: the static methods the library calls on it. */
public class Quorvel {
    public static final int PLATFORM_ID = 1651;

    /** The build's distribution-channel id, handed to the library. */
    static native void setPlatform(int platformId);

    public static int getPlatformID() {
        Calls.record("getPlatformID");
        return PLATFORM_ID;
    }
}
