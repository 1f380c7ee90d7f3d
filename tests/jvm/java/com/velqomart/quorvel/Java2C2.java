package com.velqomart.quorvel;

/** Natives of battery figures and game sound. */
public class Java2C2 {
    static native void updateBattery(int level, int charging);
    static native void pauseAllGameSound();
    static native void resumeAllGameSound();
}
